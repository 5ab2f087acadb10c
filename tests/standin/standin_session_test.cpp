/*
 * Plays games through TStandinSession without a window and checks both the state of the game and
 * the log it writes. Start brings the first piece, Key and Gravity move it, and a landing writes
 * its line and brings the next piece unless the game ends. Expected pieces come from a second
 * TPieceSource with the same seed, and expected fields from replaying moves on a bare TGame. The
 * later tests cover hangs, pauses, minimising and closing, whose event lines stand in the log
 * among the piece lines.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "rules/keys.h"
#include "rules/pieces.h"
#include "standin/game_log_line.h"
#include "standin/standin_session.h"
#include "tests/standin/log_text.h"

namespace tessolan {
namespace {

// One fixed seed makes every run deal the same pieces, and lets a test predict them with a source
// of its own.
constexpr std::uint64_t Seed = 20261213;

// A piece line of the log, read as the log's readers read it.
TPieceLine PieceLine(const std::string& text)
{
    const std::optional<TGameLogLine> line = ParseGameLogLine(text);
    if (!line || !std::holds_alternative<TPieceLine>(*line)) {
        // The ASSERT macros need a function that returns void, so this records the failure and
        // hands back an empty line; the caller goes on and may fail again on its fields.
        ADD_FAILURE() << "not a piece line: " << text;
        return {};
    }
    return std::get<TPieceLine>(*line);
}

TEST(StandinSession, TheFirstPieceComesIntoPlayAtTheSpawnPositionWhenTheGameStarts)
{
    TStandinSession session(false, Seed, false, 0, nullptr);
    EXPECT_FALSE(session.Game().HasPiece());
    EXPECT_TRUE(session.Start());
    TPieceSource source(Seed, false);
    EXPECT_EQ(session.Game().Piece(), source.Next());
    EXPECT_EQ(session.Game().Slot(), 0);
    EXPECT_EQ(session.Game().Row(), 0);
    EXPECT_EQ(session.Game().Column(), SpawnColumn);
    EXPECT_FALSE(session.Ended());
}

TEST(StandinSession, EveryArrowKeyIsLoggedInOrderEvenWhenItCannotMoveThePiece)
{
    std::ostringstream out;
    TStandinSession session(false, Seed, false, 0, &out);
    session.Start();
    TPieceSource source(Seed, false);
    const int first = source.Next();
    const int second = source.Next();

    // Seven presses are more than the way to column 0 needs, so the last ones cannot move the
    // piece but must still be logged. Key returns true only when a new piece comes into play, so
    // false here says nothing about whether the piece moved.
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(session.Key(KeyLeft));
    EXPECT_FALSE(session.Key(KeyUp));
    EXPECT_TRUE(session.Key(KeyDown)) << "a drop brings the next piece";
    EXPECT_EQ(session.Game().Piece(), second);
    EXPECT_EQ(session.Game().Row(), 0);
    EXPECT_TRUE(session.Key(KeyDown));

    // The same moves on the rules alone give the field the second piece entered.
    TGame replay;
    replay.SpawnPiece(first);
    // Stops at the first refused move, which gives the same column as the seven presses.
    while (replay.MoveLeft()) {
    }
    replay.Rotate();
    const TLanding landing = replay.Drop();

    const std::vector<std::string> lines = test::LogLines(out.str());
    ASSERT_EQ(lines.size(), 2u);
    const TPieceLine firstLine = PieceLine(lines[0]);
    EXPECT_EQ(firstLine.Piece, first);
    EXPECT_EQ(KeyNames(firstLine.Keys), "LEFT,LEFT,LEFT,LEFT,LEFT,LEFT,LEFT,UP,DOWN");
    EXPECT_EQ(firstLine.Slot, landing.Slot);
    EXPECT_EQ(firstLine.Column, 0);
    EXPECT_EQ(firstLine.Row, landing.Row);
    // A line holds the field as its piece entered it, not as it left it: the first is empty, and
    // the second shows the first piece where it landed.
    EXPECT_EQ(firstLine.Field, TBoard{});
    const TPieceLine secondLine = PieceLine(lines[1]);
    EXPECT_EQ(secondLine.Piece, second);
    EXPECT_EQ(KeyNames(secondLine.Keys), "DOWN");
    EXPECT_EQ(test::FieldText(secondLine.Field), test::FieldText(replay.Snapshot()));
}

TEST(StandinSession, KeysOtherThanTheArrowsAreNeitherPlayedNorLogged)
{
    std::ostringstream out;
    TStandinSession session(false, Seed, false, 0, &out);
    session.Start();
    for (const int key : {0x20, 0x41, 0x71, 0x24})
        EXPECT_FALSE(session.Key(static_cast<std::uint8_t>(key)));
    EXPECT_EQ(session.Game().Column(), SpawnColumn);
    EXPECT_EQ(session.Game().Row(), 0);
    // The line of a piece is written when it lands, so without this drop there would be nothing to
    // read.
    session.Key(KeyDown);
    EXPECT_EQ(KeyNames(PieceLine(test::LogLines(out.str()).at(0)).Keys), "DOWN");
}

TEST(StandinSession, GravityLandsThePieceAndBringsTheNextOne)
{
    std::ostringstream out;
    TStandinSession session(false, Seed, false, 0, &out);
    session.Start();
    int steps = 0;
    // Gravity returns false for each step down and true for the call that lands the piece. The
    // number of false results is therefore the row it landed in, which the log must repeat. The
    // limit ends the loop if the piece never lands.
    while (!session.Gravity())
        ASSERT_LT(++steps, BoardRows);
    EXPECT_EQ(session.Game().Row(), 0);
    EXPECT_EQ(session.Game().PiecesPlaced(), 1);
    const TPieceLine line = PieceLine(test::LogLines(out.str()).at(0));
    EXPECT_TRUE(line.Keys.empty());
    EXPECT_TRUE(line.GravityBeforeKeys);
    EXPECT_EQ(line.Row, steps);
    EXPECT_EQ(line.Column, SpawnColumn);
}

TEST(StandinSession, ThePieceLimitEndsTheGameWithoutAnotherPiece)
{
    std::ostringstream out;
    TStandinSession session(false, Seed, true, 3, &out);
    session.Start();
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(session.Key(KeyDown));
    EXPECT_FALSE(session.Ended());
    // The third landing reaches the limit, so no new piece comes and Key returns false. The
    // session has ended while Over stays false, and later keys and gravity must do nothing.
    EXPECT_FALSE(session.Key(KeyDown)) << "no fourth piece";
    EXPECT_TRUE(session.Ended());
    EXPECT_FALSE(session.Game().HasPiece());
    EXPECT_FALSE(session.Game().Over());
    EXPECT_FALSE(session.Key(KeyLeft));
    EXPECT_FALSE(session.Gravity());
    session.Finish();

    const std::vector<std::string> lines = test::LogLines(out.str());
    ASSERT_EQ(lines.size(), 4u);
    TPieceSource source(Seed, true);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(PieceLine(lines[i]).Piece, source.Next());
    EXPECT_EQ(lines[3], "summary pieces=3 lines=0 over=no");
}

TEST(StandinSession, APieceThatDoesNotFitEndsTheGameAsOver)
{
    std::ostringstream out;
    TStandinSession session(false, Seed, false, 0, &out);
    session.Start();
    int drops = 0;
    // Without sideways moves the pieces pile up at the spawn column and fill no row, hence lines=0
    // in the summary. The limit only guards against an endless loop.
    while (!session.Ended()) {
        session.Key(KeyDown);
        ASSERT_LT(++drops, BoardCellCount) << "drops at the spawn column must fill it up";
    }
    ASSERT_TRUE(session.Game().Over());
    session.Finish();
    // The second call must add nothing: the log has one line for each placed piece and a single
    // summary. The piece that did not fit gets no line.
    session.Finish();

    const std::vector<std::string> lines = test::LogLines(out.str());
    const int placed = session.Game().PiecesPlaced();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(placed) + 1);
    EXPECT_EQ(lines.back(), "summary pieces=" + std::to_string(placed) + " lines=0 over=yes");
}

TEST(StandinSession, TheFloorShowsAsFilledCellsInTheLoggedField)
{
    std::ostringstream out;
    TStandinSession session(true, Seed, false, 0, &out);
    session.Start();
    session.Key(KeyDown);
    // The first 220 characters are 22 empty rows of 10 cells, the last 10 the filled bottom row.
    EXPECT_EQ(test::FieldText(PieceLine(test::LogLines(out.str()).at(0)).Field),
              std::string(220, '0') + std::string(10, '1'));
}

TEST(StandinSessionFaults, EachIsDueOnlyAsItsPieceAppears)
{
    TFaultRequests requests;
    requests.MinimiseAtPiece = 2;
    requests.MinimiseMs = 500;
    requests.PauseAtPiece = 2;
    requests.PauseMs = 700;
    requests.CloseAtPiece = 3;
    TStandinSession session(false, Seed, false, 0, nullptr, requests);
    EXPECT_FALSE(session.FaultsOnAppearance().Close) << "nothing is due before the first piece";

    struct TDue {
        bool Close;
        int MinimiseMs;
        int PauseMs;
    };
    // One entry for each of the pieces 1 to 4. Two faults may fall due on the same piece, and the
    // fourth entry checks that none lingers after its piece.
    const TDue expected[] = {{false, 0, 0}, {false, 500, 700}, {true, 0, 0}, {false, 0, 0}};
    session.Start();
    for (int piece = 1; piece <= 4; ++piece) {
        ASSERT_EQ(session.PieceNumber(), piece);
        const TAppearanceFaults due = session.FaultsOnAppearance();
        EXPECT_EQ(due.Close, expected[piece - 1].Close) << "piece " << piece;
        EXPECT_EQ(due.MinimiseMs, expected[piece - 1].MinimiseMs) << "piece " << piece;
        EXPECT_EQ(due.PauseMs, expected[piece - 1].PauseMs) << "piece " << piece;
        ASSERT_TRUE(session.Key(KeyDown));
    }
}

TEST(StandinSessionFaults, NothingIsDueWhenNothingWasAskedFor)
{
    TStandinSession session(false, Seed, false, 0, nullptr);
    session.Start();
    for (int piece = 1; piece <= 3; ++piece) {
        const TAppearanceFaults due = session.FaultsOnAppearance();
        EXPECT_FALSE(due.Close);
        EXPECT_EQ(due.MinimiseMs, 0);
        EXPECT_EQ(due.PauseMs, 0);
        EXPECT_EQ(session.HangBefore(KeyLeft), 0);
        session.Key(KeyDown);
    }
}

TEST(StandinSessionFaults, AHangComesOnceBeforeTheFirstArrowKeyOfItsPieceIsTaken)
{
    TFaultRequests requests;
    requests.HangAtPiece = 2;
    requests.HangMs = 1500;
    std::ostringstream out;
    TStandinSession session(false, Seed, false, 0, &out, requests);
    session.Start();
    EXPECT_EQ(session.HangBefore(KeyLeft), 0) << "not the piece asked for";
    session.Key(KeyDown);

    // A key that is not an arrow must not use up the hang, or the next call would return 0.
    EXPECT_EQ(session.HangBefore(0x20), 0) << "not an arrow key";
    EXPECT_EQ(session.HangBefore(KeyLeft), 1500);
    // The calls for one key come in the order HangBefore, Awake, Key. The hang and awake lines
    // therefore stand before the line of the second piece, which waits for its landing.
    session.Awake();
    session.Key(KeyLeft);
    EXPECT_EQ(session.HangBefore(KeyDown), 0) << "only once";
    session.Key(KeyDown);

    const std::vector<std::string> lines = test::LogLines(out.str());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "event hang piece=2 ms=1500");
    EXPECT_EQ(lines[2], "event awake");
    EXPECT_EQ(KeyNames(PieceLine(lines[3]).Keys), "LEFT,DOWN");
}

TEST(StandinSessionFaults, WhilePausedNeitherGravityNorArrowKeysMoveThePiece)
{
    TFaultRequests requests;
    requests.HangAtPiece = 1;
    requests.HangMs = 100;
    std::ostringstream out;
    TStandinSession session(false, Seed, false, 0, &out, requests);
    session.Start();
    session.Pause();
    EXPECT_TRUE(session.Paused());
    // A hang is requested for this very piece, so the 0 shows that the pause takes precedence.
    EXPECT_EQ(session.HangBefore(KeyDown), 0) << "an ignored key is not taken";
    // The list needs elements of one type, so the plain number is made a std::uint8_t like the key
    // constants.
    for (const std::uint8_t key : {KeyDown, KeyLeft, std::uint8_t{0x20}, KeyDown})
        EXPECT_FALSE(session.Key(key));
    // In a running game this many steps would be enough to land the piece.
    for (int step = 0; step < BoardRows; ++step)
        EXPECT_FALSE(session.Gravity());
    EXPECT_EQ(session.Game().Row(), 0);
    EXPECT_EQ(session.Game().Column(), SpawnColumn);
    EXPECT_EQ(session.Game().PiecesPlaced(), 0);

    session.Resume();
    EXPECT_FALSE(session.Paused());
    EXPECT_TRUE(session.Key(KeyDown));

    const std::vector<std::string> lines = test::LogLines(out.str());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "event paused piece=1");
    // Arrow keys ignored during the pause are listed here, without 0x20, and must not turn up
    // among the keys of the piece. The ignored gravity must not leave a mark on its line either.
    EXPECT_EQ(lines[1], "event resumed keys=DOWN,LEFT,DOWN");
    EXPECT_EQ(KeyNames(PieceLine(lines[2]).Keys), "DOWN");
    EXPECT_FALSE(PieceLine(lines[2]).GravityBeforeKeys);
}

TEST(StandinSessionFaults, APauseWithoutKeysSaysNone)
{
    std::ostringstream out;
    TStandinSession session(false, Seed, false, 0, &out);
    session.Start();
    session.Pause();
    session.Resume();
    EXPECT_EQ(test::LogLines(out.str()).back(), "event resumed keys=none");
}

TEST(StandinSessionFaults, WhileMinimisedKeysArePlayedAndCounted)
{
    std::ostringstream out;
    TStandinSession session(false, Seed, false, 0, &out);
    session.Start();
    session.Minimised();
    EXPECT_FALSE(session.Key(KeyLeft));
    EXPECT_FALSE(session.Key(0x20));
    // Unlike a pause, a minimised window lets the game go on: this drop lands the piece, so its
    // line falls between the minimised and restored events.
    EXPECT_TRUE(session.Key(KeyDown));
    session.Restored();
    session.Minimised();
    session.Restored();

    const std::vector<std::string> lines = test::LogLines(out.str());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "event minimised piece=1");
    EXPECT_EQ(KeyNames(PieceLine(lines[1]).Keys), "LEFT,DOWN");
    // LEFT and DOWN count, 0x20 does not. The count starts again with each minimising, so the
    // second one reports 0.
    EXPECT_EQ(lines[2], "event restored keys=2");
    EXPECT_EQ(lines[3], "event minimised piece=2");
    EXPECT_EQ(lines[4], "event restored keys=0");
}

TEST(StandinSessionFaults, ClosingLogsThePieceAndTheSummaryOnce)
{
    std::ostringstream out;
    TStandinSession session(false, Seed, false, 0, &out);
    session.Start();
    session.Key(KeyDown);
    session.Close();
    // Finishing after closing must not write a second summary. The piece in play at that moment is
    // named in the closed line but not counted as placed, so the summary says 1.
    session.Finish();

    const std::vector<std::string> lines = test::LogLines(out.str());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "event closed piece=2");
    EXPECT_EQ(lines[2], "summary pieces=1 lines=0 over=no");
}

} // namespace
} // namespace tessolan
