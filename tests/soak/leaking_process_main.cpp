// A process that leaks on purpose, for checking that tessolan-procstat sees leaks where
// the documented counts are stubs. It prints "ready", waits for a line on its standard
// input so it can be measured before it leaks, then leaks ROUNDS rounds of 5 bitmaps,
// 3 event handles and 1 MiB of touched memory at once, prints "leaked", and waits to be
// measured again until it is killed or 60 seconds have passed.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int BitmapsPerRound = 5;
constexpr int EventsPerRound = 3;
constexpr SIZE_T BytesPerRound = 1 << 20;
constexpr DWORD WaitMs = 60000;
constexpr int MaxRounds = 1000;

// Nothing is released: each object stays for the life of the process.
void LeakOneRound()
{
    for (int i = 0; i < BitmapsPerRound; ++i)
        CreateBitmap(8, 8, 1, 32, nullptr);
    for (int i = 0; i < EventsPerRound; ++i)
        CreateEventA(nullptr, TRUE, FALSE, nullptr);
    void* memory = VirtualAlloc(nullptr, BytesPerRound, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (memory != nullptr)
        std::memset(memory, 1, BytesPerRound);
}

} // namespace

int main(int argc, char* argv[])
{
    const std::string text = argc == 2 ? argv[1] : "";
    char* end = nullptr;
    const long rounds = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || rounds < 0 || rounds > MaxRounds) {
        std::fprintf(stderr, "usage: tessolan-leaking-process ROUNDS (0 to %d)\n", MaxRounds);
        return 2;
    }
    std::printf("ready pid=%lu\n", GetCurrentProcessId());
    std::fflush(stdout);
    char line[16];
    if (std::fgets(line, sizeof line, stdin) == nullptr)
        return 1;
    for (long i = 0; i < rounds; ++i)
        LeakOneRound();
    std::printf("leaked pid=%lu rounds=%ld\n", GetCurrentProcessId(), rounds);
    std::fflush(stdout);
    Sleep(WaitMs);
    return 0;
}
