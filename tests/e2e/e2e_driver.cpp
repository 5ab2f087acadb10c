// Plays the stand-in game through the main window's core, ticked as the main window's
// timers tick it, then checks the game's own log against the player's decisions ("check"), or
// times the link's work on a live game window and the play timer ("measure"). Logs written
// elsewhere are checked and queried natively, by tessolan-lab verify and log.
#include <windows.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/number_text.h"
#include "gamelink/win32_window_system.h"
#include "logcheck/game_log_check.h"
#include "tests/e2e/process.h"
#include "ui/main_window_core.h"
#include "win32/system_handles.h"

namespace tessolan {
namespace {

using TClock = std::chrono::steady_clock;

constexpr DWORD StartTimeoutMs = 10000;

std::string StandinPath()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string directory(path);
    directory.erase(directory.find_last_of("\\/") + 1);
    return "\"" + directory + "vorlax-standin.exe\"";
}

// One of the main window's timer intervals, as the system takes it.
UINT Milliseconds(std::chrono::milliseconds interval)
{
    return static_cast<UINT>(interval.count());
}

double MicrosecondsSince(TClock::time_point start)
{
    return std::chrono::duration<double, std::micro>(TClock::now() - start).count();
}

// Waits up to timeoutMs and then handles whatever reached this thread, as the main
// window's message loop would: the reports of keys the game has handled come that way.
void WaitAndPump(DWORD timeoutMs)
{
    MsgWaitForMultipleObjects(0, nullptr, FALSE, timeoutMs, QS_ALLINPUT);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
}

// Search ticks until the play timer would run; false when the game never shows up.
bool Link(TMainWindowCore& core, const TProcess& game)
{
    game.WaitUntilIdle(StartTimeoutMs);
    const auto deadline = TClock::now() + std::chrono::milliseconds(StartTimeoutMs);
    while (!core.PlayTimerRuns()) {
        if (!game.Running() || TClock::now() > deadline)
            return false;
        core.SearchTick();
        if (!core.PlayTimerRuns())
            Sleep(20);
    }
    return true;
}

// A hidden window of this thread to set timers on, as the main window's are set on it.
TOwnedWindow MakeTimerWindow()
{
    return TOwnedWindow(
        CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr));
}

// The play timer and the search timer, set and switched as the main window sets and switches
// them, until the game ends or time runs out: the core is ticked only when the system delivers
// a WM_TIMER, so the game is played no faster than the program plays it. Returns the number of
// turns that sent keys, or nothing when the timers could not be set.
std::optional<int> Play(TMainWindowCore& core, const TProcess& game, std::chrono::seconds timeout)
{
    constexpr UINT_PTR PlayTimerId = 1;
    constexpr UINT_PTR SearchTimerId = 2;
    const TOwnedWindow window = MakeTimerWindow();
    if (window.Get() == nullptr ||
        SetTimer(window.Get(), SearchTimerId, Milliseconds(TMainWindowCore::SearchInterval), nullptr) == 0)
        return std::nullopt;
    bool playTimerOn = false;
    const auto followPlayTimer = [&] {
        const bool enabled = core.PlayTimerRuns();
        if (enabled == playTimerOn)
            return true;
        playTimerOn = enabled;
        return enabled ? SetTimer(window.Get(), PlayTimerId, Milliseconds(TMainWindowCore::PlayInterval), nullptr) != 0
                       : KillTimer(window.Get(), PlayTimerId) != 0;
    };
    if (!followPlayTimer())
        return std::nullopt;

    int played = 0;
    const auto deadline = TClock::now() + timeout;
    MSG message;
    // The search timer wakes the loop at least once a second to see whether the game has ended.
    while (game.Running() && TClock::now() < deadline && GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (message.message != WM_TIMER || message.hwnd != window.Get()) {
            DispatchMessageA(&message);
            continue;
        }
        if (message.wParam == PlayTimerId && core.PlayTick().Played)
            ++played;
        if (message.wParam == SearchTimerId) {
            core.SearchTick();
            if (!followPlayTimer())
                return std::nullopt;
        }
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
    TSteadyClock clock;
    TWin32WindowSystem windows(clock);
    TMainWindowCore core(windows, clock);
    if (!Link(core, game)) {
        std::printf("e2e: the game window was not found and calibrated\n");
        game.Terminate();
        return 1;
    }
    const TGameLink& link = core.GameLink();
    std::printf("e2e: linked, board at (%d, %d), cells %d x %d\n", link.BoardLeft(), link.BoardTop(), link.CellWidth(),
                link.CellHeight());

    const auto started = TClock::now();
    const std::optional<int> played = Play(core, game, std::chrono::seconds(options.TimeoutSeconds));
    const double seconds = MicrosecondsSince(started) / 1e6;
    if (!played) {
        std::printf("e2e: the play and search timers could not be set\n");
        game.Terminate();
        return 1;
    }
    if (!game.WaitForExit(5000)) {
        std::printf("e2e: the game did not end within %d s\n", options.TimeoutSeconds);
        game.Terminate();
        return 1;
    }

    std::ifstream log(options.Log);
    const TLogCheck check = CheckGameLog(log, {options.Floor, false});
    std::printf("e2e: %d turns played in %.1f s, over=%s\n", *played, seconds, check.SummaryOver ? "yes" : "no");
    std::printf("e2e: %s\n", FormatLogCounts(CountsOf(check)).c_str());
    for (std::size_t i = 0; i < check.Problems.size() && i < 10; ++i)
        std::printf("  %s\n", check.Problems[i].c_str());
    const bool complete = check.Pieces == options.Pieces && check.SummaryPieces == options.Pieces;
    if (!complete)
        std::printf("e2e: expected %d pieces in the log\n", options.Pieces);
    return complete && check.Problems.empty() ? 0 : 1;
}

// Forwards to the real window system, counting and timing the pixel reads and the transfers
// into memory, so a look's time can be split into them and the rest, and timing the game's
// handling of a turn's keys, from the first key's sending to the report of the last. Copies
// into memory can be refused, so that the link reads pixel by pixel.
class TTimedWindowSystem final : public IWindowSystem {
public:
    explicit TTimedWindowSystem(IWindowSystem& inner) : FInner(inner) {}

    TWindowHandle FindTopLevelWindow(const char* className) override { return FInner.FindTopLevelWindow(className); }
    bool IsWindowOfClass(TWindowHandle window, const char* className) override
    {
        return FInner.IsWindowOfClass(window, className);
    }
    TDeviceContext GetClientDC(TWindowHandle window) override { return FInner.GetClientDC(window); }
    void ReleaseClientDC(TWindowHandle window, TDeviceContext dc) override { FInner.ReleaseClientDC(window, dc); }
    TColor ReadPixel(TDeviceContext dc, int x, int y) override
    {
        const auto start = TClock::now();
        const TColor color = FInner.ReadPixel(dc, x, y);
        FReadMicroseconds += MicrosecondsSince(start);
        ++FReads;
        return color;
    }
    std::optional<TSize> ClientSize(TWindowHandle window) override { return FInner.ClientSize(window); }
    TSurface CreateSurface(TSize size) override { return FCopies ? FInner.CreateSurface(size) : nullptr; }
    void DestroySurface(TSurface surface) override { FInner.DestroySurface(surface); }
    bool CopyToSurface(TSurface surface, TWindowHandle window, TDeviceContext dc, TPoint origin) override
    {
        const auto start = TClock::now();
        const bool copied = FInner.CopyToSurface(surface, window, dc, origin);
        FTransferMicroseconds += MicrosecondsSince(start);
        ++FTransfers;
        return copied;
    }
    TColor SurfacePixel(TSurface surface, int x, int y) override { return FInner.SurfacePixel(surface, x, y); }
    bool IsMinimised(TWindowHandle window) override { return FInner.IsMinimised(window); }
    bool IsClientAreaHidden(TWindowHandle window, TRect area) override
    {
        return FInner.IsClientAreaHidden(window, area);
    }
    bool SendKeyDown(TWindowHandle window, std::uint8_t key) override
    {
        if (!FFirstKeySent)
            FFirstKeySent = TClock::now();
        ++FTurnKeys;
        return FInner.SendKeyDown(window, key);
    }
    int KeysInFlight(TWindowHandle window) override { return FInner.KeysInFlight(window); }
    std::optional<TDuration> KeysHandledAt(TWindowHandle window) override { return FInner.KeysHandledAt(window); }
    int WaitForKeys(TWindowHandle window, int timeoutMs) override
    {
        const auto start = TClock::now();
        const int left = FInner.WaitForKeys(window, timeoutMs);
        FWaitMicroseconds += MicrosecondsSince(start);
        if (left == 0 && FFirstKeySent) {
            FKeyMicroseconds += MicrosecondsSince(*FFirstKeySent);
            FKeys += FTurnKeys;
            ++FTurns;
        }
        FFirstKeySent.reset();
        FTurnKeys = 0;
        return left;
    }

    // Whether pictures in memory are made for the link to copy into.
    void AllowCopies(bool allow) { FCopies = allow; }
    void Restart()
    {
        FReads = FTransfers = 0;
        FReadMicroseconds = FTransferMicroseconds = 0;
    }
    long long Reads() const { return FReads; }
    double ReadMicroseconds() const { return FReadMicroseconds; }
    long long Transfers() const { return FTransfers; }
    double TransferMicroseconds() const { return FTransferMicroseconds; }
    // Turns whose keys the game handled within the wait, their keys and the time it took.
    int Turns() const { return FTurns; }
    int Keys() const { return FKeys; }
    double KeyMicroseconds() const { return FKeyMicroseconds; }
    double WaitMicroseconds() const { return FWaitMicroseconds; }

private:
    IWindowSystem& FInner;
    bool FCopies = true;
    long long FReads = 0;
    double FReadMicroseconds = 0;
    long long FTransfers = 0;
    double FTransferMicroseconds = 0;
    std::optional<TClock::time_point> FFirstKeySent;
    int FTurnKeys = 0;
    int FTurns = 0;
    int FKeys = 0;
    double FKeyMicroseconds = 0;
    double FWaitMicroseconds = 0;
};

// How many WM_TIMER messages a plain window's timer delivers to a message loop, set and
// served the way the main window's play timer is.
bool MeasureTimer()
{
    constexpr UINT_PTR TimerId = 1;
    constexpr auto Duration = std::chrono::seconds(3);
    const TOwnedWindow window = MakeTimerWindow();
    if (window.Get() == nullptr ||
        SetTimer(window.Get(), TimerId, Milliseconds(TMainWindowCore::PlayInterval), nullptr) == 0) {
        std::printf("measure: the timer window could not be made\n");
        return false;
    }
    int ticks = 0;
    const auto started = TClock::now();
    MSG message;
    while (TClock::now() - started < Duration && GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER && message.hwnd == window.Get())
            ++ticks;
        DispatchMessageA(&message);
    }
    KillTimer(window.Get(), TimerId);
    const double seconds = MicrosecondsSince(started) / 1e6;
    std::printf("measure: %u ms timer of a plain window: timer-ticks=%d timer-seconds=%.1f timer-rate=%.0f "
                "timer-ms=%.2f\n",
                Milliseconds(TMainWindowCore::PlayInterval), ticks, seconds, ticks / seconds,
                ticks > 0 ? 1000 * seconds / ticks : 0.0);
    return true;
}

// The link's calibration and capture, timed over many repeats: the calls they make, and the
// transfers and pixel reads among them.
struct TLookTimes {
    double CalibrationMicroseconds = 0;
    double CalibrationReads = 0;
    double CalibrationTransfers = 0;
    double CaptureMicroseconds = 0;
    double CaptureReads = 0;
    double CaptureTransfers = 0;
    double ReadMicroseconds = 0;
    double TransferMicroseconds = 0;
};

TLookTimes TimeLooks(TGameLink& link, TTimedWindowSystem& windows, int repeats)
{
    TLookTimes times;
    windows.Restart();
    auto start = TClock::now();
    for (int i = 0; i < repeats; ++i)
        link.CalibrateBoard();
    times.CalibrationMicroseconds = MicrosecondsSince(start) / repeats;
    times.CalibrationReads = static_cast<double>(windows.Reads()) / repeats;
    times.CalibrationTransfers = static_cast<double>(windows.Transfers()) / repeats;

    TBoard board;
    TCaptureTimes captured;
    windows.Restart();
    start = TClock::now();
    for (int i = 0; i < repeats; ++i)
        link.CaptureBoard(board, captured);
    times.CaptureMicroseconds = MicrosecondsSince(start) / repeats;
    times.CaptureReads = static_cast<double>(windows.Reads()) / repeats;
    times.CaptureTransfers = static_cast<double>(windows.Transfers()) / repeats;
    times.ReadMicroseconds =
        windows.Reads() > 0 ? windows.ReadMicroseconds() / static_cast<double>(windows.Reads()) : 0;
    times.TransferMicroseconds =
        windows.Transfers() > 0 ? windows.TransferMicroseconds() / static_cast<double>(windows.Transfers()) : 0;
    return times;
}

// Prints its figures as name=value words, one line for each thing measured.
int Measure()
{
    constexpr int Repeats = 100;
    TSteadyClock clock;
    TWin32WindowSystem win32(clock);
    TTimedWindowSystem windows(win32);
    const TProcess game(StandinPath() + " --gravity 0 --seed 1");
    TMainWindowCore core(windows, clock);
    if (!Link(core, game)) {
        std::printf("measure: the game window was not found and calibrated\n");
        game.Terminate();
        return 1;
    }
    TGameLink& link = core.GameLink();

    const TLookTimes copied = TimeLooks(link, windows, Repeats);
    windows.AllowCopies(false);
    const TLookTimes read = TimeLooks(link, windows, Repeats);
    windows.AllowCopies(true);
    link.CalibrateBoard();
    std::printf("measure: calibration in one transfer: calibration-us=%.0f calibration-transfers=%.0f "
                "calibration-copied-reads=%.0f\n",
                copied.CalibrationMicroseconds, copied.CalibrationTransfers, copied.CalibrationReads);
    std::printf("measure: calibration pixel by pixel: calibration-pixel-us=%.0f calibration-reads=%.0f\n",
                read.CalibrationMicroseconds, read.CalibrationReads);
    std::printf("measure: capture in one transfer: capture-us=%.0f capture-transfers=%.0f capture-copied-reads=%.0f "
                "transfer-us=%.1f\n",
                copied.CaptureMicroseconds, copied.CaptureTransfers, copied.CaptureReads, copied.TransferMicroseconds);
    std::printf("measure: capture pixel by pixel: capture-pixel-us=%.0f capture-reads=%.0f read-us=%.1f\n",
                read.CaptureMicroseconds, read.CaptureReads, read.ReadMicroseconds);

    // Ticks that play nothing (the game has not yet handled the last keys) are not
    // timed; a second without a turn means the game is over. A tick that plays a turn ends
    // by waiting for the game to handle its keys, which is timed apart.
    int played = 0;
    double playedMicroseconds = 0;
    auto lastTurn = TClock::now();
    while (played < Repeats && game.Running() && TClock::now() - lastTurn < std::chrono::seconds(1)) {
        const auto start = TClock::now();
        const double waitedBefore = windows.WaitMicroseconds();
        const TTurnResult turn = core.PlayTick();
        if (turn.Played) {
            playedMicroseconds += MicrosecondsSince(start) - (windows.WaitMicroseconds() - waitedBefore);
            ++played;
            lastTurn = TClock::now();
        }
        WaitAndPump(Milliseconds(TMainWindowCore::PlayInterval));
    }
    const TLookCounts& looks = link.Looks();
    std::printf("measure: play ticks that play a turn, not counting their wait for the keys: tick-us=%.0f turns=%d "
                "looks-transfer=%lld looks-pixel=%lld\n",
                playedMicroseconds / played, played, looks.Transfers, looks.PixelByPixel);
    std::printf("measure: keys handled by the game: key-us=%.0f turn-keys-us=%.0f key-turns=%d\n",
                windows.KeyMicroseconds() / windows.Keys(), windows.KeyMicroseconds() / windows.Turns(),
                windows.Turns());
    game.Terminate();
    return MeasureTimer() ? 0 : 1;
}

// The link reading the game window in one transfer against the link reading it pixel by pixel:
// whether each calibrates, and what it measures, and whether each captures, and what board.
struct TLookComparison {
    bool CalibrationsAgree = true;
    bool CapturesAgree = true;
    bool Captured = false;
};

void PrintCalibration(const char* way, const TGameLink& link)
{
    std::printf("compare:   %s: board (%d, %d) %d x %d, outer %06X, frame %06X, empty %06X\n", way, link.BoardLeft(),
                link.BoardTop(), link.BoardWidth(), link.BoardHeight(), link.OuterColor(), link.FrameColor(),
                link.EmptyColor());
}

bool SameCalibration(const TGameLink& a, const TGameLink& b)
{
    if (a.BoardLeft() != b.BoardLeft() || a.BoardTop() != b.BoardTop() || a.BoardWidth() != b.BoardWidth() ||
        a.BoardHeight() != b.BoardHeight() || a.OuterColor() != b.OuterColor() || a.FrameColor() != b.FrameColor() ||
        a.EmptyColor() != b.EmptyColor()) {
        PrintCalibration("in one transfer", a);
        PrintCalibration("pixel by pixel", b);
    }
    return a.BoardLeft() == b.BoardLeft() && a.BoardTop() == b.BoardTop() && a.BoardWidth() == b.BoardWidth() &&
           a.BoardHeight() == b.BoardHeight() && a.OuterColor() == b.OuterColor() && a.FrameColor() == b.FrameColor() &&
           a.EmptyColor() == b.EmptyColor();
}

TLookComparison CompareCaptures(TGameLink& byCopy, TGameLink& byPixel)
{
    TBoard copied;
    TBoard read;
    TCaptureTimes times;
    const bool byCopyCaptured = byCopy.CaptureBoard(copied, times);
    const bool byPixelCaptured = byPixel.CaptureBoard(read, times);
    return {true, byCopyCaptured == byPixelCaptured && (!byCopyCaptured || copied == read), byCopyCaptured};
}

// The game window compared, and another window laid over it while one lives here.
struct TComparedWindows {
    HWND Game = nullptr;
    TOwnedWindow Cover;
};

// A way the game window is shown, and how to show it so and back.
struct TShowing {
    const char* Name;
    void (*Show)(TComparedWindows& windows);
    void (*Restore)(TComparedWindows& windows);
};

void MoveWindowTo(HWND window, int x, int y)
{
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Where the game window is shown at the start; each way puts it back there.
constexpr POINT Home{40, 40};

void MoveHome(TComparedWindows& windows)
{
    MoveWindowTo(windows.Game, Home.x, Home.y);
}

const TShowing Showings[] = {
    {"as shown", [](TComparedWindows&) {}, [](TComparedWindows&) {}},
    {"partly off the screen's left edge", [](TComparedWindows& w) { MoveWindowTo(w.Game, -120, Home.y); }, MoveHome},
    {"partly off the screen's bottom edge",
     [](TComparedWindows& w) { MoveWindowTo(w.Game, Home.x, GetSystemMetrics(SM_CYSCREEN) - 150); }, MoveHome},
    {"covered in part by another window",
     [](TComparedWindows& w) {
         w.Cover.Reset(CreateWindowExA(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE, Home.x + 40, Home.y + 150,
                                       80, 80, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr));
     },
     [](TComparedWindows& w) { w.Cover.Reset(); }},
    {"minimised", [](TComparedWindows& w) { ShowWindowAsync(w.Game, SW_MINIMIZE); },
     [](TComparedWindows& w) { ShowWindowAsync(w.Game, SW_RESTORE); }},
    {"on the second monitor",
     [](TComparedWindows& w) {
         RECT second{};
         EnumDisplayMonitors(
             nullptr, nullptr,
             [](HMONITOR monitor, HDC, LPRECT, LPARAM found) {
                 MONITORINFO info{};
                 info.cbSize = sizeof(info);
                 if (GetMonitorInfoA(monitor, &info) != FALSE && (info.dwFlags & MONITORINFOF_PRIMARY) == 0)
                     *reinterpret_cast<RECT*>(found) = info.rcMonitor;
                 return TRUE;
             },
             reinterpret_cast<LPARAM>(&second));
         MoveWindowTo(w.Game, second.left + 20, second.top + 20);
     },
     MoveHome},
};

// Lets the windows settle: the game repaints and Wine brings the moves to the screen.
void Settle()
{
    for (int pump = 0; pump < 30; ++pump)
        WaitAndPump(10);
}

// The game played for a few pieces so that its board shows a stack, then shown each way in
// turn: a link that read the board in one transfer and one that read it pixel by pixel must
// agree, whether they measured it before it was shown so (capturing through the device context
// they kept) or while it was. Then the game closes under them.
int Compare(const std::string& standinArguments)
{
    const TProcess game(StandinPath() + " --gravity 0 --seed 5 --start-delay 0" + standinArguments);
    TSteadyClock clock;
    TWin32WindowSystem win32(clock);
    TTimedWindowSystem readOnly(win32);
    readOnly.AllowCopies(false);
    TMainWindowCore core(win32, clock);
    if (!Link(core, game)) {
        std::printf("compare: the game window was not found and calibrated\n");
        game.Terminate();
        return 1;
    }
    TComparedWindows windows{static_cast<HWND>(core.GameLink().GameWnd().Value()), TOwnedWindow()};
    MoveHome(windows);
    Settle();
    for (int turn = 0; turn < 12; ++turn) {
        core.PlayTick();
        Settle();
    }
    const bool secondMonitor = GetSystemMetrics(SM_CMONITORS) >= 2;

    TGameLink byCopy(win32, clock);
    TGameLink byPixel(readOnly, clock);
    int disagreements = 0;
    const auto report = [&disagreements](const char* name, const char* when, bool measured,
                                         const TLookComparison& compared) {
        disagreements += compared.CalibrationsAgree && compared.CapturesAgree ? 0 : 1;
        std::printf("compare: %s, %s: calibrations %s (%s), captures %s (%s)\n", name, when,
                    compared.CalibrationsAgree ? "agree" : "DIFFER", measured ? "measured" : "no measurement",
                    compared.CapturesAgree ? "agree" : "DIFFER", compared.Captured ? "a board" : "no board");
    };
    for (const TShowing& showing : Showings) {
        if (std::string_view(showing.Name) == "on the second monitor" && !secondMonitor) {
            std::printf("compare: %s: one monitor only\n", showing.Name);
            continue;
        }
        const bool measured = byCopy.CalibrateBoard();
        const bool agreed = measured == byPixel.CalibrateBoard() && SameCalibration(byCopy, byPixel);
        showing.Show(windows);
        Settle();
        const TLookComparison kept = CompareCaptures(byCopy, byPixel);
        report(showing.Name, "measured before", measured, {agreed, kept.CapturesAgree, kept.Captured});
        const bool remeasured = byCopy.CalibrateBoard();
        const bool agreedAgain = remeasured == byPixel.CalibrateBoard() && SameCalibration(byCopy, byPixel);
        const TLookComparison fresh = remeasured ? CompareCaptures(byCopy, byPixel) : TLookComparison{};
        report(showing.Name, "measured so", remeasured, {agreedAgain, fresh.CapturesAgree, fresh.Captured});
        showing.Restore(windows);
        Settle();
    }
    const bool measured = byCopy.CalibrateBoard();
    byPixel.CalibrateBoard();
    game.Terminate();
    game.WaitForExit(StartTimeoutMs);
    report("closed", "measured before", measured, CompareCaptures(byCopy, byPixel));
    std::printf("compare: %d disagreements\n", disagreements);
    return disagreements == 0 ? 0 : 1;
}

constexpr int BadUsage = 2;

int Usage()
{
    std::printf("usage: tessolan-e2e check [--log FILE] [--pieces N] [--timeout S] [--floor] "
                "[other stand-in options]\n"
                "       tessolan-e2e compare [stand-in options of the picture]\n"
                "       tessolan-e2e measure\n");
    return BadUsage;
}

// Options of its own; all others go to the stand-in.
std::optional<TCheckOptions> ParseCheck(const std::vector<std::string>& args)
{
    TCheckOptions options;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& name = args[i];
        const bool ours = name == "--log" || name == "--pieces" || name == "--timeout";
        if (ours && i + 1 == args.size())
            return std::nullopt;
        if (name == "--log") {
            options.Log = args[++i];
        } else if (ours) {
            const std::optional<int> count = ParseDigits<int>(args[++i]);
            if (!count || *count < 1)
                return std::nullopt;
            (name == "--pieces" ? options.Pieces : options.TimeoutSeconds) = *count;
        } else {
            options.Floor |= name == "--floor";
            options.StandinArguments += " " + name;
        }
    }
    return options;
}

} // namespace
} // namespace tessolan

int main(int argc, char** argv)
{
    using namespace tessolan;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "measure")
        return Measure();
    if (!args.empty() && args[0] == "compare") {
        std::string standinArguments;
        for (std::size_t i = 1; i < args.size(); ++i)
            standinArguments += " " + args[i];
        return Compare(standinArguments);
    }
    if (!args.empty() && args[0] == "check") {
        const std::optional<TCheckOptions> options = ParseCheck(args);
        return options ? Check(*options) : Usage();
    }
    return Usage();
}
