#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "gamelink/game_window_class.h"
#include "rules/board.h"
#include "standin/standin_layout.h"
#include "standin/standin_options.h"
#include "standin/standin_picture.h"
#include "standin/standin_session.h"
#include "tests/e2e/process.h"
#include "win32/gdi_handles.h"

namespace tessolan {
namespace {

constexpr DWORD StartTimeoutMs = 10000;
// The window may show, and reach the display, a little after its process first waits for input.
constexpr int Looks = 20;
constexpr DWORD LookIntervalMs = 100;

// Name becomes the suffix of the test's name; Args go both to the option parser in this process
// and to the command line of the program.
struct TPictureCase {
    const char* Name;
    std::vector<std::string> Args;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TPictureCase; without it a failing case would be printed as raw bytes.
void PrintTo(const TPictureCase& test, std::ostream* out)
{
    *out << test.Name;
}

std::string StandinCommand(const std::vector<std::string>& args)
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string command(path);
    command.erase(command.find_last_of("\\/") + 1);
    command = "\"" + command + "vorlax-standin.exe\"";
    for (const std::string& arg : args)
        command += " " + arg;
    return command;
}

// Where the link reads: every cell's sample pixel, and the calibration's walk down the
// diagonal, along the rows it scans for the board's left edge and width and down the
// column it scans for the top edge and height. All left of the score text.
std::vector<TPoint> ReadPoints(const TStandinLayout& layout)
{
    std::vector<TPoint> points;
    for (int row = 0; row < BoardRows; ++row) {
        for (int column = 0; column < BoardColumns; ++column) {
            const TRect cell = layout.CellArea(column, row);
            // The middle of the cell, rounded down: (6, 8) within a cell of 12 x 16, (4, 4) within
            // one of 9 x 9.
            points.push_back({cell.Left + layout.CellWidth / 2, cell.Top + layout.CellHeight / 2});
        }
    }
    // The first diagonal point that is past both the left and the top edge: with left 20 and top
    // 13 it is (20, 20).
    const int entry = std::max(layout.Board.Left, layout.Board.Top);
    for (int n = 0; n < std::min(layout.TextLeft, layout.ClientHeight); ++n)
        points.push_back({n, n});
    // Where the top is not less than the left, both rows are the same and a differing point on
    // them counts twice.
    for (const int y : {layout.Board.Top, entry})
        for (int x = 0; x < layout.TextLeft; ++x)
            points.push_back({x, y});
    for (int y = 0; y < layout.ClientHeight; ++y)
        points.push_back({layout.Board.Left, y});
    return points;
}

class StandinWindowPicture : public testing::TestWithParam<TPictureCase> {};

// Gravity off, so the first piece stays where it came in while the window is read.
TEST_P(StandinWindowPicture, ShowsWhatThePictureDescribesWhereverTheLinkReads)
{
    std::vector<std::string> args = GetParam().Args;
    args.insert(args.end(), {"--gravity", "0", "--seed", "5"});
    const TParsedOptions parsed = ParseStandinOptions(args);
    ASSERT_EQ(parsed.Outcome, TParseOutcome::Run) << parsed.Error;
    const TStandinOptions& options = parsed.Options;
    // Seed can be dereferenced because --seed was appended to the arguments above.
    TStandinSession session(options.Floor, *options.Seed, options.Bag, options.PieceLimit, nullptr);
    ASSERT_TRUE(session.Start());
    const TStandinLayout layout = LayOut(options);
    TPictureRaster expected(layout.ClientWidth, layout.ClientHeight);
    expected.Paint(DescribePicture(layout, options, session.Game(), false));

    const TProcess game(StandinCommand(args));
    ASSERT_TRUE(game.Started());
    game.WaitUntilIdle(StartTimeoutMs);
    HWND window = FindWindowA(GameWindowClass, nullptr);
    // Up to 100 more looks, 100 ms apart, so about ten seconds for the window to appear.
    for (int look = 0; look < Looks * 5 && window == nullptr; ++look) {
        Sleep(LookIntervalMs);
        window = FindWindowA(GameWindowClass, nullptr);
    }
    // The assertion below leaves the test at once, so the process has to be ended before it.
    if (window == nullptr) {
        game.Terminate();
        game.WaitForExit(StartTimeoutMs);
    }
    ASSERT_NE(window, nullptr);
    int differing = 0;
    std::ostringstream first;
    for (int look = 0; look < Looks && (look == 0 || differing > 0); ++look) {
        if (look > 0)
            Sleep(LookIntervalMs);
        // Count and text start afresh on each look, so a failure reports the last look alone.
        differing = 0;
        first.str({});
        const TWindowDC dc(window);
        for (const TPoint point : ReadPoints(layout)) {
            const COLORREF shown = GetPixel(dc.Get(), point.X, point.Y);
            const std::uint32_t described = ScreenColor(expected.ColorAt(point));
            if (shown == described)
                continue;
            // Every difference is counted, but only the first five are written out.
            if (++differing <= 5)
                first << " (" << point.X << ", " << point.Y << ") shows " << std::hex << shown << " not " << described
                      << std::dec;
        }
    }
    // Gone before the next case looks for its window.
    game.Terminate();
    game.WaitForExit(StartTimeoutMs);
    EXPECT_EQ(differing, 0) << first.str();
}

INSTANTIATE_TEST_SUITE_P(Pictures, StandinWindowPicture,
                         testing::Values(TPictureCase{"Default", {}},
                                         TPictureCase{"TallCellsWithFloor",
                                                      {"--cell-width", "12", "--cell-height", "16", "--board-left",
                                                       "20", "--board-top", "13", "--frame", "3", "--gap", "4",
                                                       "--floor"}},
                                         TPictureCase{"SmallCellsLightBoardNoFrame",
                                                      {"--cell-width", "9", "--cell-height", "9", "--board-left", "5",
                                                       "--board-top", "5", "--frame", "0", "--gap", "1", "--background",
                                                       "204060", "--empty-color", "F0F0F0", "--bag"}}),
                         [](const testing::TestParamInfo<TPictureCase>& test) { return test.param.Name; });

} // namespace
} // namespace tessolan
