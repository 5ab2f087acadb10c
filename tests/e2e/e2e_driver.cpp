// Plays the stand-in game with the game link and the player, as the main window's timers
// would, then checks the game's own log against the player's decisions ("check"), or
// times the link's work on a live game window ("measure").
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "gamelink/game_link.h"
#include "gamelink/win32_window_system.h"
#include "player/turn.h"
#include "tests/e2e/game_log_check.h"
#include "tests/e2e/process.h"

namespace tessolan {
namespace {

using TClock = std::chrono::steady_clock;

constexpr DWORD StartTimeoutMs = 10000;
constexpr auto SearchInterval = std::chrono::milliseconds(1000);

std::string StandinPath()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string directory(path);
    directory.erase(directory.find_last_of("\\/") + 1);
    return "\"" + directory + "vorlax-standin.exe\"";
}

double MicrosecondsSince(TClock::time_point start)
{
    return std::chrono::duration<double, std::micro>(TClock::now() - start).count();
}

// Search ticks until the link is active; false when the game never shows up.
bool Link(TGameLink& link, const TProcess& game)
{
    game.WaitUntilIdle(StartTimeoutMs);
    const auto deadline = TClock::now() + std::chrono::milliseconds(StartTimeoutMs);
    while (!link.GameActive()) {
        if (!game.Running() || TClock::now() > deadline)
            return false;
        link.SearchTick();
        if (!link.GameActive())
            Sleep(20);
    }
    return true;
}

// The play timer and the search timer, until the game ends or time runs out.
// Returns the number of turns that sent keys.
int Play(TGameLink& link, const TProcess& game, std::chrono::seconds timeout)
{
    int played = 0;
    const auto deadline = TClock::now() + timeout;
    auto lastSearch = TClock::now();
    while (game.Running() && TClock::now() < deadline) {
        if (PlayTurn(true, link, link).Played)
            ++played;
        if (TClock::now() - lastSearch >= SearchInterval) {
            link.SearchTick();
            lastSearch = TClock::now();
        }
        Sleep(1);
    }
    return played;
}

struct TCheckOptions {
    std::string Log = "e2e.log";
    int Pieces = 200;
    int TimeoutSeconds = 300;
    bool Floor = false;
    std::string StandinArguments;
};

int Check(const TCheckOptions& options)
{
    DeleteFileA(options.Log.c_str());
    const TProcess game(StandinPath() + " --exit-at-end --log " + options.Log + " --pieces " +
                        std::to_string(options.Pieces) + options.StandinArguments);
    if (!game.Started()) {
        std::printf("e2e: the stand-in game did not start\n");
        return 1;
    }
    TWin32WindowSystem windows;
    TGameLink link(windows);
    if (!Link(link, game)) {
        std::printf("e2e: the game window was not found and calibrated\n");
        game.Terminate();
        return 1;
    }
    std::printf("e2e: linked, board at (%d, %d), cells %d x %d\n", link.BoardLeft(), link.BoardTop(), link.CellWidth(),
                link.CellHeight());

    const auto started = TClock::now();
    const int played = Play(link, game, std::chrono::seconds(options.TimeoutSeconds));
    const double seconds = MicrosecondsSince(started) / 1e6;
    if (!game.WaitForExit(5000)) {
        std::printf("e2e: the game did not end within %d s\n", options.TimeoutSeconds);
        game.Terminate();
        return 1;
    }

    std::ifstream log(options.Log);
    const TLogCheck check = CheckGameLog(log, options.Floor);
    std::printf("e2e: %d turns played in %.1f s; log: %d pieces, summary pieces=%d over=%s, %zu problems\n", played,
                seconds, check.Pieces, check.SummaryPieces, check.SummaryOver ? "yes" : "no", check.Problems.size());
    for (std::size_t i = 0; i < check.Problems.size() && i < 10; ++i)
        std::printf("  %s\n", check.Problems[i].c_str());
    const bool complete = check.Pieces == options.Pieces && check.SummaryPieces == options.Pieces;
    if (!complete)
        std::printf("e2e: expected %d pieces in the log\n", options.Pieces);
    return complete && check.Problems.empty() ? 0 : 1;
}

int Measure()
{
    constexpr int Repeats = 100;
    TWin32WindowSystem windows;
    {
        const TProcess game(StandinPath() + " --gravity 0 --seed 1");
        TGameLink link(windows);
        if (!Link(link, game)) {
            std::printf("measure: the game window was not found and calibrated\n");
            game.Terminate();
            return 1;
        }

        auto start = TClock::now();
        for (int i = 0; i < Repeats; ++i)
            link.CalibrateBoard();
        std::printf("measure: CalibrateBoard %.0f us\n", MicrosecondsSince(start) / Repeats);

        TBoard board;
        start = TClock::now();
        for (int i = 0; i < Repeats; ++i)
            link.CaptureBoard(board);
        std::printf("measure: CaptureBoard %.0f us\n", MicrosecondsSince(start) / Repeats);

        int played = 0;
        double playedMicroseconds = 0;
        while (played < Repeats && game.Running()) {
            start = TClock::now();
            if (!PlayTurn(true, link, link).Played)
                break;
            playedMicroseconds += MicrosecondsSince(start);
            ++played;
        }
        std::printf("measure: play tick that plays a turn %.0f us (%d turns)\n", playedMicroseconds / played, played);
        game.Terminate();
    }
    // The stand-in's timers tick at most every 10 ms; 30 ms is the fastest gravity at
    // which a capture of about 20 ms still finds every piece at its spawn position.
    for (int gravity : {10, 30}) {
        constexpr int Pieces = 300;
        const std::string log = "measure-" + std::to_string(gravity) + ".log";
        DeleteFileA(log.c_str());
        const TProcess game(StandinPath() + " --seed 2 --start-delay 1000 --exit-at-end --gravity " + std::to_string(gravity) +
                            " --log " + log + " --pieces " + std::to_string(Pieces));
        TGameLink link(windows);
        if (!Link(link, game)) {
            game.Terminate();
            return 1;
        }
        const auto started = TClock::now();
        Play(link, game, std::chrono::seconds(120));
        const double seconds = MicrosecondsSince(started) / 1e6;
        game.WaitForExit(5000);
        std::ifstream in(log);
        const TLogCheck check = CheckGameLog(in, false);
        std::printf("measure: gravity %d ms: %d pieces in %.1f s, %.1f pieces/s, %zu not as the player decided\n",
                    gravity, check.Pieces, seconds, check.Pieces / seconds, check.Problems.size());
    }
    return 0;
}

int Usage()
{
    std::printf("usage: tessolan-e2e check [--log FILE] [--pieces N] [--timeout S] [--floor] "
                "[other stand-in options]\n"
                "       tessolan-e2e measure\n");
    return 2;
}

} // namespace
} // namespace tessolan

int main(int argc, char** argv)
{
    using namespace tessolan;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "measure")
        return Measure();
    if (args.empty() || args[0] != "check")
        return Usage();

    TCheckOptions options;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--log" && hasValue) {
            options.Log = args[++i];
        } else if (args[i] == "--pieces" && hasValue) {
            options.Pieces = std::stoi(args[++i]);
        } else if (args[i] == "--timeout" && hasValue) {
            options.TimeoutSeconds = std::stoi(args[++i]);
        } else {
            options.Floor |= args[i] == "--floor";
            options.StandinArguments += " " + args[i];
        }
    }
    return Check(options);
}
