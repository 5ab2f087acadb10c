/*
 * Starts the program: it reads the options, opens the log if one is asked for, then builds the
 * session and the window that works on it and runs the window until it returns. The exit code is 0
 * after a run or the help text, 2 for bad options or a log that cannot be opened, and 1 when the
 * window cannot be created.
 */
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "standin/standin_options.h"
#include "standin/standin_session.h"
#include "standin/standin_window.h"

namespace {

constexpr int BadUsageExitCode = 2;

// To the standard stream when there is one (started from a shell), else in a message box.
void ShowText(const std::string& text, bool error)
{
    const HANDLE stream = GetStdHandle(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    // A program without a console may get a null handle or one of unknown type; writing there
    // would lose the text, so the message box takes over.
    if (stream != nullptr && stream != INVALID_HANDLE_VALUE && GetFileType(stream) != FILE_TYPE_UNKNOWN) {
        DWORD written = 0;
        WriteFile(stream, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        return;
    }
    MessageBoxA(nullptr, text.c_str(), "Vorlax 2000 stand-in", error ? MB_ICONERROR : MB_ICONINFORMATION);
}

std::uint64_t SeedFromClock()
{
    // The clock's tick count serves as the seed, so runs without a given seed normally differ.
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

} // namespace

int main(int argc, char* argv[])
{
    using namespace tessolan;

    const TParsedOptions parsed = ParseStandinOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.Outcome == TParseOutcome::Help) {
        ShowText(StandinUsage(), false);
        return 0;
    }
    if (parsed.Outcome == TParseOutcome::Error) {
        ShowText("vorlax-standin: " + parsed.Error + " (see --help)\n", true);
        return BadUsageExitCode;
    }
    const TStandinOptions& options = parsed.Options;

    std::ofstream log;
    if (!options.LogPath.empty()) {
        // Appending keeps the lines of earlier games.
        log.open(options.LogPath, std::ios::app);
        if (!log.is_open()) {
            ShowText("vorlax-standin: cannot open the log file " + options.LogPath + "\n", true);
            return BadUsageExitCode;
        }
    }

    // Log, session and window are declared in this order so that they are destroyed in reverse,
    // the window before the session it uses and the session before its log.
    TStandinSession session(options.Floor, options.Seed.value_or(SeedFromClock()), options.Bag, options.PieceLimit,
                            log.is_open() ? &log : nullptr, options.Faults);
    TStandinWindow window(options, session);
    if (!window.Create(GetModuleHandleA(nullptr))) {
        ShowText("vorlax-standin: the window could not be created\n", true);
        return 1;
    }
    window.Run();
    session.Finish();
    return 0;
}
