// Prints another process's GDI and USER object counts, handle count and private memory
// on one line of name=value fields, for scripts/soak to follow over a long run:
//
//   pid=200 gdi=85 window_dcs=7 user=n/a handles=40 private_kib=9228 gdi_source=gdi-handle-table ...
//
// A count that cannot be measured is n/a and its source none. Exit status 1 when the
// process cannot be found or opened, 2 on bad usage.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "tests/soak/process_counts.h"
#include "win32/system_handles.h"

namespace {

constexpr int NotFoundExitCode = 1;
constexpr int BadUsageExitCode = 2;

int Usage()
{
    std::fputs("usage: tessolan-procstat PID | --window-title TITLE\n", stderr);
    return BadUsageExitCode;
}

std::optional<DWORD> ParseProcessId(const std::string& text)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 10)
        return std::nullopt;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (value == 0 || value > MAXDWORD)
        return std::nullopt;
    return static_cast<DWORD>(value);
}

std::optional<DWORD> ProcessOfWindow(const std::string& title)
{
    const HWND window = FindWindowA(nullptr, title.c_str());
    if (window == nullptr)
        return std::nullopt;
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId == 0)
        return std::nullopt;
    return processId;
}

template <typename TValue>
std::string Field(const std::optional<TValue>& value)
{
    return value ? std::to_string(*value) : "n/a";
}

} // namespace

int main(int argc, char* argv[])
{
    using namespace tessolan;

    std::optional<DWORD> processId;
    if (argc == 2 && argv[1][0] != '-') {
        processId = ParseProcessId(argv[1]);
        if (!processId)
            return Usage();
    } else if (argc == 3 && std::string(argv[1]) == "--window-title") {
        processId = ProcessOfWindow(argv[2]);
        if (!processId) {
            std::fprintf(stderr, "tessolan-procstat: no window titled \"%s\"\n", argv[2]);
            return NotFoundExitCode;
        }
    } else {
        return Usage();
    }

    const TKernelHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, *processId));
    if (process.Get() == nullptr) {
        std::fprintf(stderr, "tessolan-procstat: cannot open process %lu (error %lu)\n", *processId, GetLastError());
        return NotFoundExitCode;
    }

    const TProcessCounts counts = MeasureProcess(process.Get(), *processId);
    std::optional<std::uint64_t> privateKib;
    if (counts.PrivateBytes)
        privateKib = *counts.PrivateBytes / 1024;
    std::printf("pid=%lu gdi=%s window_dcs=%s user=%s handles=%s private_kib=%s gdi_source=%s user_source=%s "
                "handles_source=%s private_source=%s\n",
                *processId, Field(counts.GdiObjects).c_str(), Field(counts.WindowDCs).c_str(),
                Field(counts.UserObjects).c_str(), Field(counts.Handles).c_str(), Field(privateKib).c_str(),
                counts.GdiSource.c_str(), counts.UserSource.c_str(), counts.HandlesSource.c_str(),
                counts.PrivateSource.c_str());
    return 0;
}
