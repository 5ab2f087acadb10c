/*
 * Plays the simulated game on an event queue and checks when keys, gravity, faults and habits take
 * effect. Keys go in with SendAt at exact moments, RunThrough moves the clock on, and the results
 * are read from the count of answered keys, the colours of PixelAt or the game's log, parsed back
 * by PieceLines and EventNames. SendAt stops short of the events due at its moment, while
 * RunThrough includes them, so many checks sit at an event's time or 1 ns before it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "lab/event_queue.h"
#include "lab/race_game.h"
#include "rules/board.h"
#include "rules/keys.h"
#include "rules/pieces.h"
#include "standin/game_log_line.h"
#include "standin/standin_layout.h"
#include "standin/standin_palette.h"
#include "standin/standin_picture.h"
#include "tests/standin/log_text.h"

namespace tessolan {
namespace {

using namespace std::chrono_literals;

constexpr TDuration Ms = std::chrono::milliseconds(1);

TStandinOptions GameOptions(int gravityMs)
{
    // The seed is fixed, so a run has the same pieces each time; the tests vary only the gravity
    // and the faults.
    TStandinOptions options;
    options.GravityMs = gravityMs;
    options.Seed = 1;
    return options;
}

// The program's thread sends the key at that moment: before any tick of the game's then.
void SendAt(TEventQueue& queue, TRaceGame& game, std::uint8_t key, TDuration at)
{
    // Calls must come in time order, as the queue's clock only moves forward. Two keys sent at the
    // same moment are handled in the order sent.
    queue.RunUntil(at);
    game.KeySent(key);
}

std::vector<TPieceLine> PieceLines(const std::string& log)
{
    // Keeps the lines that parse as a piece and skips events and the rest. A piece is logged when
    // it has landed, so the number of entries is the number of landed pieces.
    std::vector<TPieceLine> pieces;
    for (const std::string& line : test::LogLines(log))
        if (const std::optional<TGameLogLine> read = ParseGameLogLine(line))
            if (const TPieceLine* piece = std::get_if<TPieceLine>(&*read))
                pieces.push_back(*piece);
    return pieces;
}

std::vector<std::string> EventNames(const std::string& log)
{
    std::vector<std::string> names;
    for (const std::string& line : test::LogLines(log))
        if (const std::optional<TGameLogLine> read = ParseGameLogLine(line))
            if (const TEventLine* event = std::get_if<TEventLine>(&*read))
                names.push_back(event->Name);
    return names;
}

// Why also becomes the last part of the test's name, so it may hold only letters, digits and
// underscores and must differ between cases.
struct TClockCase {
    const char* Why;
    TGravityClock Clock;
    bool SecondPieceSteppedBeforeItsKey;
};

class RaceGameGravityClock : public testing::TestWithParam<TClockCase> {};

// Gravity every 100 ms from the first piece at 0; the first piece is dropped at 150 ms, so
// the second appears there, and it is dropped at 210 ms.
TEST_P(RaceGameGravityClock, DecidesWhetherANewPieceGetsAWholeInterval)
{
    TStandinOptions options = GameOptions(100);
    options.GravityClock = GetParam().Clock;
    std::ostringstream log;
    TEventQueue queue;
    TRaceGame game(queue, options, 0ns, 0ns, &log);
    // With no key latency, the drop takes effect at the very moment it is sent.
    SendAt(queue, game, KeyDown, 150 * Ms);
    SendAt(queue, game, KeyDown, 210 * Ms);
    queue.RunThrough(300 * Ms);

    const std::vector<TPieceLine> pieces = PieceLines(log.str());
    // A third piece is falling by 300 ms, but it has not landed and so has no line.
    ASSERT_EQ(pieces.size(), 2u) << log.str();
    EXPECT_TRUE(pieces[0].GravityBeforeKeys);
    // The steady clock ticks at 100, 200 and 300 ms, so the second piece, there from 150 ms, is
    // stepped at 200, before its drop at 210. The piece clock starts again at 150, which puts the
    // first step at 250, too late for that drop.
    EXPECT_EQ(pieces[1].GravityBeforeKeys, GetParam().SecondPieceSteppedBeforeItsKey);
}

INSTANTIATE_TEST_SUITE_P(Clocks, RaceGameGravityClock,
                         testing::Values(TClockCase{"piece", TGravityClock::Piece, false},
                                         TClockCase{"steady", TGravityClock::Steady, true}),
                         [](const testing::TestParamInfo<TClockCase>& test) { return std::string(test.param.Why); });

TEST(RaceGame, HandlesKeysOneAtATimeAfterTheirLatency)
{
    TEventQueue queue;
    TRaceGame game(queue, GameOptions(1000), 0ns, 2 * Ms, nullptr);
    // All three are sent at 1 ms, but each takes 2 ms after the one before: they are answered at
    // 3, 5 and 7 ms.
    for (const std::uint8_t key : {KeyLeft, KeyLeft, KeyDown})
        SendAt(queue, game, key, 1 * Ms);

    // A key sent at 20 ms, long after the others were handled, waits only for its own latency.
    const struct {
        TDuration Time;
        int Answered;
    } answeredBy[] = {{3 * Ms - 1ns, 0}, {3 * Ms, 1},  {5 * Ms - 1ns, 1},  {5 * Ms, 2},
                      {7 * Ms, 3},       {20 * Ms, 3}, {22 * Ms - 1ns, 3}, {22 * Ms, 4}};
    for (const auto& [time, answered] : answeredBy) {
        queue.RunThrough(time);
        EXPECT_EQ(game.KeysAnswered(), answered) << time;
        // The fourth key is sent from inside the loop, so the row for 20 ms must stay in the
        // table. The key is answered at 22 ms.
        if (time == 20 * Ms)
            game.KeySent(KeyUp);
    }
}

TEST(RaceGame, AGravityTickThatFallsDueWhileKeysAreQueuedWaitsForTheLastOfThem)
{
    // Gravity falls due at 10 ms, while the keys sent at 9.5 ms take until 12.5 ms.
    std::ostringstream log;
    TEventQueue queue;
    TRaceGame game(queue, GameOptions(10), 0ns, 1 * Ms, &log);
    // The keys are handled at 10.5, 11.5 and 12.5 ms. The last one drops the piece, so the tick
    // due at 10 ms comes too late to step it.
    for (const std::uint8_t key : {KeyLeft, KeyLeft, KeyDown})
        SendAt(queue, game, key, 9 * Ms + Ms / 2);
    queue.RunThrough(13 * Ms);

    const std::vector<TPieceLine> pieces = PieceLines(log.str());
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(KeyNames(pieces[0].Keys), "LEFT,LEFT,DOWN");
    EXPECT_FALSE(pieces[0].GravityBeforeKeys);
    // Both lefts took effect before the drop.
    EXPECT_EQ(pieces[0].Column, SpawnColumn - 2);
}

TEST(RaceGame, AHungGameTakesItsKeysInOrderWhenItWakes)
{
    TStandinOptions options = GameOptions(1000);
    options.Faults.HangAtPiece = 1;
    options.Faults.HangMs = 50;
    std::ostringstream log;
    TEventQueue queue;
    TRaceGame game(queue, options, 0ns, 1 * Ms, &log);
    SendAt(queue, game, KeyLeft, 10 * Ms);
    SendAt(queue, game, KeyDown, 10 * Ms);

    // Without the hang the first key would be answered at 11 ms; the 50 ms hang puts that off to
    // 61. The second still takes its own 1 ms after the first and is answered at 62.
    queue.RunThrough(61 * Ms - 1ns);
    EXPECT_EQ(game.KeysAnswered(), 0);
    queue.RunThrough(61 * Ms);
    EXPECT_EQ(game.KeysAnswered(), 1);
    queue.RunThrough(62 * Ms);
    EXPECT_EQ(game.KeysAnswered(), 2);

    EXPECT_EQ(EventNames(log.str()), (std::vector<std::string>{"hang", "awake"}));
    const std::vector<TPieceLine> pieces = PieceLines(log.str());
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(KeyNames(pieces[0].Keys), "LEFT,DOWN");
}

TEST(RaceGame, ShowsTheStandInsPicture)
{
    const TStandinOptions options = GameOptions(1000);
    const TStandinLayout layout = LayOut(options);
    TEventQueue queue;
    // The queue is never run here, so the picture is the one the constructor leaves, with the
    // first piece already in place.
    const TRaceGame game(queue, options, 0ns, 0ns, nullptr);

    EXPECT_EQ(ScreenColor(game.PixelAt(0, 0)), options.Background);
    EXPECT_EQ(ScreenColor(game.PixelAt(layout.FrameOuter.Left, layout.FrameOuter.Top)), options.FrameColor);
    EXPECT_EQ(ScreenColor(game.PixelAt(layout.FrameInner.Left, layout.FrameInner.Top)), options.Background);
    // The bottom left cell is still empty while the first piece is at the top.
    const TRect corner = layout.CellArea(0, BoardRows - 1);
    EXPECT_EQ(ScreenColor(game.PixelAt(corner.Left, corner.Top)), options.EmptyColor);
    EXPECT_EQ(game.PixelAt(-1, 0), InvalidColor);
    // The client area ends before ClientWidth: the last column that can be read is ClientWidth -
    // 1.
    EXPECT_EQ(game.PixelAt(layout.ClientWidth, 0), InvalidColor);

    // The new piece fills row 0 somewhere in the spawn box, drawn as a block of its colour.
    int blocks = 0;
    for (int column = SpawnColumn; column < BoardColumns; ++column) {
        const TRect cell = layout.CellArea(column, 0);
        // Samples the middle of the cell, away from the light and dark edges checked below.
        const std::uint32_t face =
            ScreenColor(game.PixelAt((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2));
        if (face == options.EmptyColor)
            continue;
        ++blocks;
        // Stops here on an unknown colour; otherwise the search through the kinds would match
        // nothing and check no edges.
        ASSERT_TRUE(PaletteHasFace(face)) << std::hex << face;
        for (std::uint8_t kind = 1; kind <= 7; ++kind) {
            const TCellColors colors = CellColors(kind);
            if (colors.Face != face)
                continue;
            // The left edge is light from the second pixel down, while the top right and bottom
            // left corners, where light and dark edges meet, are dark. Right and Bottom lie just
            // outside the cell, hence the - 1.
            EXPECT_EQ(ScreenColor(game.PixelAt(cell.Left, cell.Top + 1)), colors.Light);
            EXPECT_EQ(ScreenColor(game.PixelAt(cell.Right - 1, cell.Top)), colors.Dark);
            EXPECT_EQ(ScreenColor(game.PixelAt(cell.Left, cell.Bottom - 1)), colors.Dark);
        }
    }
    // Without this, a picture with no piece at all would pass the loop.
    EXPECT_GT(blocks, 0);
}

// Readable tells whether a pixel gives a colour, Open whether the window still exists. They differ
// for a minimised window, which is open but gives none.
struct TFaultPictureCase {
    const char* Why;
    TFaultRequests Faults;
    bool Readable;
    bool Open;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const TFaultPictureCase& test, std::ostream* out)
{
    *out << test.Why;
}

class RaceGameFaultPicture : public testing::TestWithParam<TFaultPictureCase> {};

TEST_P(RaceGameFaultPicture, ChangesWhatAReadFinds)
{
    TStandinOptions options = GameOptions(1000);
    options.Faults = GetParam().Faults;
    TEventQueue queue;
    // A fault at the first piece must already be in force when the constructor returns, as no
    // event is run afterwards.
    const TRaceGame game(queue, options, 0ns, 0ns, nullptr);
    const TColor corner = game.PixelAt(0, 0);
    EXPECT_EQ(corner != InvalidColor, GetParam().Readable);
    EXPECT_EQ(game.WindowOpen(), GetParam().Open);
    // A paused game covers its picture, so even the corner that is normally background shows the
    // pause colour.
    if (GetParam().Faults.PauseAtPiece > 0) {
        EXPECT_EQ(ScreenColor(corner), options.PauseColor);
    }
}

INSTANTIATE_TEST_SUITE_P(
    AtTheFirstPiece, RaceGameFaultPicture,
    testing::Values(TFaultPictureCase{"minimised", {.MinimiseAtPiece = 1, .MinimiseMs = 100}, false, true},
                    TFaultPictureCase{"paused", {.PauseAtPiece = 1, .PauseMs = 100}, true, true},
                    TFaultPictureCase{"closed", {.CloseAtPiece = 1}, false, false}),
    [](const testing::TestParamInfo<TFaultPictureCase>& test) { return std::string(test.param.Why); });

TEST(RaceGame, AMinimisedWindowShowsItsPictureAgainWhenRestored)
{
    TStandinOptions options = GameOptions(1000);
    options.Faults = {.MinimiseAtPiece = 1, .MinimiseMs = 100};
    TEventQueue queue;
    TRaceGame game(queue, options, 0ns, 0ns, nullptr);
    EXPECT_TRUE(game.Minimised());
    // The restore falls due at exactly 100 ms, which RunThrough includes.
    queue.RunThrough(100 * Ms);
    EXPECT_FALSE(game.Minimised());
    EXPECT_EQ(ScreenColor(game.PixelAt(0, 0)), options.Background);
}

} // namespace
} // namespace tessolan

namespace tessolan {
namespace {

// The game's own habits beyond the stand-in window's rules, each against the plain game with
// gravity every 100 ms from the first piece at 0, down keys sent at 150 and 180 ms and each
// taking 10 ms to handle: how many pieces have landed at 170 and at 250 ms.
TEST(RaceGameHabits, ChangeWhenKeysAndNewPiecesTakeEffect)
{
    // In the plain game the keys are handled at 160 and 190 ms, and each lands a piece. With the
    // deal delay, the landing at 160 puts the next piece off to 210, after the second key was
    // handled. The busy game leaves the first key until 165 and finishes it at 175, too late for
    // the first count, but both keys are done by 250.
    const struct {
        const char* Name;
        TGameHabits Habits;
        std::size_t LandedAt170Ms;
        std::size_t LandedAt250Ms;
    } cases[] = {
        {"the plain game", {}, 1, 2},
        // The second key finds no piece yet.
        {"a deal 50 ms after a landing", {.DealDelay = 50 * Ms}, 1, 1},
        {"busy for the first 165 ms of every second", {.BusyEvery = 1000 * Ms, .BusyLength = 165 * Ms}, 0, 2},
    };
    for (const auto& c : cases) {
        std::ostringstream log;
        TEventQueue queue;
        TRaceGame game(queue, GameOptions(100), 0ns, 10 * Ms, &log, c.Habits);
        SendAt(queue, game, KeyDown, 150 * Ms);
        // The first count has to be taken before the second key moves the clock on to 180 ms.
        queue.RunThrough(170 * Ms);
        EXPECT_EQ(PieceLines(log.str()).size(), c.LandedAt170Ms) << c.Name;
        SendAt(queue, game, KeyDown, 180 * Ms);
        queue.RunThrough(250 * Ms);
        EXPECT_EQ(PieceLines(log.str()).size(), c.LandedAt250Ms) << c.Name;
    }
}

// A game whose gravity keeps its own clock steps the piece while it handles the keys queued
// before the step fell due; the stand-in takes them all first.
TEST(RaceGameHabits, GravityBetweenKeysStepsThePieceWhileQueuedKeysWait)
{
    for (const bool between : {false, true}) {
        std::ostringstream log;
        TEventQueue queue;
        TRaceGame game(queue, GameOptions(100), 0ns, 10 * Ms, &log, {.GravityBetweenKeys = between});
        // The keys sent at 95 ms are handled at 105 and 115, with a gravity step due at 100. With
        // the habit on, the piece is stepped before the drop; with it off, the step waits and the
        // drop at 115 comes first.
        SendAt(queue, game, KeyLeft, 95 * Ms);
        SendAt(queue, game, KeyDown, 95 * Ms);
        queue.RunThrough(300 * Ms);
        const std::vector<TPieceLine> pieces = PieceLines(log.str());
        ASSERT_FALSE(pieces.empty());
        EXPECT_EQ(pieces[0].GravityBeforeKeys, between) << "between keys: " << between << "\n" << log.str();
    }
}

// A piece that can fall no further locks only once the lock delay has passed.
TEST(RaceGameHabits, ARestingPieceLocksAfterTheLockDelay)
{
    std::ostringstream log;
    TStandinOptions options = GameOptions(10);
    TEventQueue queue;
    TRaceGame game(queue, options, 0ns, 0ns, &log, {.LockDelay = 500 * Ms});
    // No keys are sent, so gravity alone brings the piece down, a row every 10 ms.
    queue.RunThrough(300 * Ms);
    EXPECT_TRUE(PieceLines(log.str()).empty()) << "the first piece has reached the floor but not locked";
    // A piece at rest by 300 ms locks by 300 + 500 = 800 ms at the latest, so its line must be in
    // the log by 900.
    queue.RunThrough(900 * Ms);
    EXPECT_FALSE(PieceLines(log.str()).empty());
}

} // namespace
} // namespace tessolan
