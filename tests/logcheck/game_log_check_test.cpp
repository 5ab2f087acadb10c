#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "logcheck/game_log_check.h"
#include "player/mechanics.h"
#include "player/turn.h"
#include "rules/pieces.h"
#include "standin/game.h"
#include "standin/standin_session.h"

namespace tessolan {
namespace {

// A game log as the stand-in writes it when the player steers every piece but the one
// numbered unsteered (counted from 1), which gravity brings down alone.
std::string PlayedLog(int pieces, bool floor, int unsteered = 0)
{
    // The session keeps the address of this stream, so it is declared first and outlives the
    // session.
    std::ostringstream out;
    TStandinSession session(floor, 3, false, pieces, &out);
    session.Start();
    while (!session.Ended()) {
        // Pieces are counted from 1, so the default of 0 matches none and every piece is steered.
        if (session.PieceNumber() == unsteered) {
            // The work is done in the condition: each call to Gravity moves the piece until the
            // call returns true or no piece is left. The outer loop then checks again whether the
            // session has ended.
            while (!session.Gravity() && session.Game().HasPiece()) {
            }
            continue;
        }
        TBoard snapshot = session.Game().Snapshot();
        const TTurnResult turn = DecideTurn(snapshot);
        if (!turn.Played)
            break;
        // Gravity never runs between the snapshot and the keys, so the lines of steered pieces say
        // gravity=no and none of them counts as late.
        for (std::uint8_t key : turn.Keys)
            session.Key(key);
    }
    // The text is taken only after Finish, when the log has its summary.
    session.Finish();
    return out.str();
}

// The floor must be the one the log was played with, because the player's decisions are worked out
// again for it.
TLogCheck Check(const std::string& text, bool floor, bool allowMissed = false)
{
    std::istringstream in(text);
    return CheckGameLog(in, {floor, allowMissed});
}

// Works on its own copy of the text. If the part to replace is missing, the test fails and gets
// the text unchanged, so a case can't pass by testing an unedited line.
std::string ReplaceFirst(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::string FirstLine(const std::string& text)
{
    // Keeps the newline, so the result is a complete log of one line. A text without a newline
    // gives an empty string, as npos + 1 wraps to 0.
    return text.substr(0, text.find('\n') + 1);
}

// The whole "name=value" word of a line.
std::string Word(const std::string& line, const std::string& name)
{
    // Takes the first place where the name and its equals sign occur and reads up to the next
    // space or newline, such as "row=3". The name must be in the line, since substr throws for a
    // start of npos.
    const auto start = line.find(name + "=");
    return line.substr(start, line.find_first_of(" \n", start) - start);
}

// The message after a check is evaluated only when the check fails, so front() is not called on an
// empty list here or in the tests below.
TEST(GameLogCheck, AcceptsAGameThePlayerSteered)
{
    for (bool floor : {false, true}) {
        const TLogCheck check = Check(PlayedLog(60, floor), floor);
        EXPECT_EQ(check.Pieces, 60);
        EXPECT_EQ(check.Played, 60);
        EXPECT_EQ(check.Missed, 0);
        EXPECT_EQ(check.Late, 0);
        EXPECT_EQ(check.SummaryPieces, 60);
        EXPECT_FALSE(check.SummaryOver);
        EXPECT_TRUE(check.Events.empty());
        EXPECT_TRUE(check.Problems.empty()) << check.Problems.front();
    }
}

// The edits are of three kinds: lines that read well but don't match the player's turn, values
// that are no number or out of range, and words that are missing. The column of twenty nines
// overflows an int. Each line must give exactly one problem, whether or not missed pieces are
// allowed.
TEST(GameLogCheck, FindsWrongKeysWrongRestingPlacesAndMalformedLines)
{
    const std::string firstLine = FirstLine(PlayedLog(5, false));
    const std::string badLines[] = {
        ReplaceFirst(firstLine, Word(firstLine, "keys"), "keys=DOWN"),
        ReplaceFirst(firstLine, Word(firstLine, "row"), "row=3"),
        ReplaceFirst(firstLine, "gravity=no", "gravity=perhaps"),
        ReplaceFirst(firstLine, Word(firstLine, "board"), "board=0101"),
        ReplaceFirst(firstLine, Word(firstLine, "row"), "row=3x"),
        ReplaceFirst(firstLine, Word(firstLine, "row"), "row=-1"),
        ReplaceFirst(firstLine, Word(firstLine, "column"), "column=99999999999999999999"),
        ReplaceFirst(firstLine, Word(firstLine, "piece"), "piece=7"),
        ReplaceFirst(firstLine, Word(firstLine, "slot") + " ", ""),
        "summary pieces=many lines=0 over=no\n",
        "event\n",
    };
    for (const std::string& bad : badLines) {
        for (const bool allowMissed : {false, true}) {
            const TLogCheck check = Check(bad, false, allowMissed);
            ASSERT_EQ(check.Problems.size(), 1u) << bad;
            EXPECT_EQ(check.Problems[0].rfind("line 1: ", 0), 0u) << check.Problems[0];
            // A line with a problem is neither played nor missed, so a bad line can't raise the
            // good counts.
            EXPECT_EQ(check.Played, 0) << bad;
            EXPECT_EQ(check.Missed, 0) << bad;
        }
    }
    // -1 stands for a summary that was never read, which tells it apart from a game of 0 pieces.
    EXPECT_EQ(Check(firstLine, false).SummaryPieces, -1) << "a log without its summary is incomplete";
    EXPECT_EQ(Check(firstLine, false).SummaryLines, -1);
}

// A summary is read by itself, without piece lines before it, and its counts are kept as given
// even though the log shows no pieces.
TEST(GameLogCheck, TheSummaryLineGivesTheGamesEnd)
{
    const TLogCheck check = Check("summary pieces=3 lines=7 over=yes\n", false);
    EXPECT_TRUE(check.Problems.empty()) << check.Problems.front();
    EXPECT_EQ(check.SummaryPieces, 3);
    EXPECT_EQ(check.SummaryLines, 7);
    EXPECT_TRUE(check.SummaryOver);
}

// A late piece counts as both played and late, so Late is a part of Played and doesn't add to it.
// Late keys that leave the piece elsewhere are a problem and enter neither count.
TEST(GameLogCheck, LateKeysArePlayedWhereTheyPutThePieceAsFromTheSpawnPositionAndAProblemElsewhere)
{
    const std::string firstLine = FirstLine(PlayedLog(5, false));
    const std::string late = ReplaceFirst(firstLine, "gravity=no", "gravity=yes");
    for (const bool allowMissed : {false, true}) {
        const TLogCheck check = Check(late, false, allowMissed);
        EXPECT_TRUE(check.Problems.empty()) << check.Problems.front();
        EXPECT_EQ(check.Played, 1);
        EXPECT_EQ(check.Late, 1);
    }

    const TLogCheck elsewhere = Check(ReplaceFirst(late, Word(late, "column"), "column=5"), false);
    ASSERT_EQ(elsewhere.Problems.size(), 1u);
    EXPECT_NE(elsewhere.Problems[0].find("came after gravity had moved it"), std::string::npos)
        << elsewhere.Problems[0];
    EXPECT_EQ(elsewhere.Played, 0);
    EXPECT_EQ(elsewhere.Late, 0);
}

// A square over a tower in column 3 that reaches up to row 4, beside a well: on the two rows
// from the spawn row its keys may carry it over the tower, on the next they may not, so the
// player decides otherwise for it there.
TEST(GameLogCheck, KeysForAPieceGravityHadMovedAreJudgedFromARowItFellTo)
{
    // Index of the square in PieceShapes.
    constexpr int square = 1;
    constexpr int seenOn = 2;
    TPieceLine piece;
    piece.Piece = square;
    for (int row = seenOn + 2; row < BoardRows; ++row)
        piece.Field.At(3, row) = 1;
    // The two lowest rows are filled from column 2 on, which leaves columns 0 and 1 as the well,
    // just as wide as the square.
    for (int row = BoardRows - 2; row < BoardRows; ++row)
        for (int column = 2; column < BoardColumns; ++column)
            piece.Field.At(column, row) = 1;
    // Each call works on a copy of the field, so the falling piece is never left behind in the
    // line's own field.
    const auto decidedOn = [&piece](int row) {
        TBoard snapshot = piece.Field;
        PlacePiece(PieceShapes[square][0], snapshot, SpawnColumn, row);
        return DecideTurn(snapshot, square, row);
    };
    const TTurnResult lower = decidedOn(seenOn);
    ASSERT_TRUE(lower.Played);
    // Makes sure that the keys for row 2 differ from those for rows 0 and 1. Otherwise the check
    // could accept them as a decision from a higher row, and the test would prove nothing.
    for (int row = 0; row < seenOn; ++row)
        ASSERT_NE(KeyNames(lower.Keys.View()), KeyNames(decidedOn(row).Keys.View())) << row;
    // Plays the piece in a real game, down to row 2 and then the keys, so that the resting place
    // in the line is the one the game gives.
    TGame game(piece.Field, false);
    game.SpawnPiece(square);
    for (int row = 0; row < seenOn; ++row)
        game.StepDown();
    for (std::uint8_t key : lower.Keys)
        game.PressKey(key);
    piece.Keys.assign(lower.Keys.begin(), lower.Keys.end());
    piece.Slot = game.LastLanding().Slot;
    piece.Column = game.LastLanding().Column;
    piece.Row = game.LastLanding().Row;

    piece.GravityBeforeKeys = true;
    const TLogCheck late = Check(FormatGameLogLine(piece) + "\n", false);
    EXPECT_TRUE(late.Problems.empty()) << late.Problems.front();
    EXPECT_EQ(late.Played, 1);
    EXPECT_EQ(late.Late, 1);

    // Where the game says the piece stood when the first key came, rows below it are not where
    // the player can have seen it.
    for (const int keyRow : {seenOn, seenOn + 3, seenOn - 1}) {
        piece.KeyRow = keyRow;
        const TLogCheck said = Check(FormatGameLogLine(piece) + "\n", false);
        EXPECT_EQ(said.Played, keyRow >= seenOn ? 1 : 0) << "first key on row " << keyRow;
        EXPECT_EQ(said.Problems.size(), keyRow >= seenOn ? 0u : 1u) << "first key on row " << keyRow;
    }
    // The last case must not depend on a key row, so the one left by the loop is cleared.
    piece.KeyRow.reset();

    // Keys of a lower row for a piece that had not moved were not decided for it.
    piece.GravityBeforeKeys = false;
    const TLogCheck early = Check(FormatGameLogLine(piece) + "\n", false);
    ASSERT_EQ(early.Problems.size(), 1u);
    EXPECT_NE(early.Problems[0].find("the player decides"), std::string::npos) << early.Problems[0];
}

// The check judges the piece the game dealt, as the log names it: a square fallen beside stack
// cells in columns 7 and 8 fills the row of the straight four, but its keys are a square's. On
// the rows above, column 3 does not yet bar its way to the well at the left, so none of them
// calls for its keys.
TEST(GameLogCheck, AFallenPieceIsJudgedAsThePieceTheGameDealt)
{
    constexpr int square = 1;
    constexpr int seenOn = 6;
    TPieceLine piece;
    piece.Piece = square;
    // The stack in columns 7 and 8 begins on row 6, where the square will be seen, so that its
    // cells and the square's run together in one row.
    for (int row = seenOn; row < BoardRows; ++row)
        piece.Field.At(7, row) = piece.Field.At(8, row) = 1;
    for (int row = seenOn + 2; row < BoardRows; ++row)
        piece.Field.At(3, row) = 1;
    for (int row = BoardRows - 2; row < BoardRows; ++row)
        for (int column = 2; column < BoardColumns; ++column)
            piece.Field.At(column, row) = 1;
    TBoard snapshot = piece.Field;
    PlacePiece(PieceShapes[square][0], snapshot, SpawnColumn, seenOn);
    // Confirms the trap: judged by the picture alone, the piece is taken for number 0 and not for
    // the square. That is why DecideTurn is given the piece and the row.
    ASSERT_EQ(IdentifyPiece(snapshot, SpawnColumn, seenOn), 0);
    const TTurnResult decided = DecideTurn(snapshot, square, seenOn);
    ASSERT_TRUE(decided.Played);
    // None of the rows above may call for the same keys, so the line can only pass if it is judged
    // from row 6 as a square.
    for (int row = 0; row < seenOn; ++row) {
        TBoard above = piece.Field;
        PlacePiece(PieceShapes[square][0], above, SpawnColumn, row);
        ASSERT_NE(KeyNames(DecideTurn(above, square, row).Keys.View()), KeyNames(decided.Keys.View())) << row;
    }
    TGame game(piece.Field, false);
    game.SpawnPiece(square);
    for (int row = 0; row < seenOn; ++row)
        game.StepDown();
    for (std::uint8_t key : decided.Keys)
        game.PressKey(key);
    piece.Keys.assign(decided.Keys.begin(), decided.Keys.end());
    piece.Slot = game.LastLanding().Slot;
    piece.Column = game.LastLanding().Column;
    piece.Row = game.LastLanding().Row;
    piece.GravityBeforeKeys = true;

    const TLogCheck check = Check(FormatGameLogLine(piece) + "\n", false);
    EXPECT_TRUE(check.Problems.empty()) << check.Problems.front();
    EXPECT_EQ(check.Played, 1);
}

TEST(GameLogCheck, APieceWithoutKeysIsAProblemUnlessMissedPiecesAreAllowed)
{
    const std::string log = PlayedLog(8, false, 3);
    ASSERT_NE(log.find(" keys= "), std::string::npos) << log;

    const TLogCheck strict = Check(log, false);
    ASSERT_EQ(strict.Problems.size(), 1u);
    EXPECT_EQ(strict.Problems[0].rfind("line 3: missed", 0), 0u) << strict.Problems[0];
    EXPECT_EQ(strict.Played, 7);
    EXPECT_EQ(strict.Missed, 0);

    const TLogCheck tolerant = Check(log, false, true);
    EXPECT_TRUE(tolerant.Problems.empty()) << tolerant.Problems.front();
    EXPECT_EQ(tolerant.Pieces, 8);
    EXPECT_EQ(tolerant.Played, 7);
    EXPECT_EQ(tolerant.Missed, 1);
    EXPECT_EQ(tolerant.SummaryPieces, 8);
}

TEST(GameLogCheck, EventLinesAreCollectedAndLeaveThePiecesToTheirChecks)
{
    const std::string log = PlayedLog(4, false);
    // Index just after the first newline, so the first two events fall between two pieces and the
    // third comes after the log's last line.
    const std::size_t second = log.find('\n') + 1;
    const std::string withEvents = log.substr(0, second) + "event restored keys=0\n" + "event awake\n" +
                                   log.substr(second) + "event resumed keys=DOWN,DOWN\n";

    const TLogCheck check = Check(withEvents, false);
    EXPECT_TRUE(check.Problems.empty()) << check.Problems.front();
    EXPECT_EQ(check.Pieces, 4);
    EXPECT_EQ(check.Played, 4);
    ASSERT_EQ(check.Events.size(), 3u);
    EXPECT_EQ(check.Events[0].Line, "event restored keys=0");
    EXPECT_EQ(check.Events[0].Event, (TEventLine{"restored", {{"keys", "0"}}}));
    EXPECT_EQ(check.Events[1].Event, (TEventLine{"awake", {}}));
    EXPECT_EQ(check.Events[2].Event, (TEventLine{"resumed", {{"keys", "DOWN,DOWN"}}}));

    // The same log with "\r\n" line ends must give the same result, with no "\r" left at the end
    // of an event's text.
    std::string windowsWay;
    for (const char c : withEvents)
        windowsWay += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const TLogCheck read = Check(windowsWay, false);
    EXPECT_TRUE(read.Problems.empty());
    ASSERT_EQ(read.Events.size(), 3u);
    EXPECT_EQ(read.Events[0].Line, "event restored keys=0");
}

// Pieces, played, late, missed and the summary's pieces and lines; then problems.
TLogCounts SomeCounts()
{
    // The inner braces fill the TLogTally part and the 4 is the number of problems. The -1 is the
    // mark of a missing summary, so the tests also cover a negative number in print and in sums.
    return {{9, 5, 2, 3, -1, 6}, 4};
}

TEST(LogCounts, ArePrintedInOneOrderAndReadBackAfterAnyLeadingWords)
{
    const TLogCounts counts = SomeCounts();
    const std::string text = FormatLogCounts(counts);
    EXPECT_EQ(text, "pieces=9 played=5 late=2 missed=3 problems=4 summary-pieces=-1 summary-lines=6");
    for (const std::string& line : {text, "verify: " + text, "games=3 " + text})
        EXPECT_EQ(ParseLogCounts(line), counts) << line;
}

// Words may stand before the counts but nothing may follow them, not even a space. The names must
// come in the printed order with a single space between them, and the first must be a word of its
// own.
TEST(LogCounts, AnyOtherLineIsNoCounts)
{
    const std::string text = FormatLogCounts(SomeCounts());
    const std::string lines[] = {
        "",
        ReplaceFirst(text, "late=2 ", ""),
        ReplaceFirst(text, "played=5 late=2", "late=2 played=5"),
        ReplaceFirst(text, "missed=3", "missed=three"),
        ReplaceFirst(text, "missed=3", "missed="),
        ReplaceFirst(text, "missed=3", "missed:3"),
        ReplaceFirst(text, "played=5 ", "played=5  "),
        text + " over=yes",
        text + " ",
        "verify:" + ReplaceFirst(text, "pieces", "xpieces"),
    };
    for (const std::string& line : lines)
        EXPECT_EQ(ParseLogCounts(line), std::nullopt) << line;
}

// The added line is no valid log line and gives the one problem, and the unsteered second piece
// gives the one missed.
TEST(LogCounts, AreTheChecksNumbersAndAddUpOverLogs)
{
    const std::string log = PlayedLog(5, false, 2);
    const TLogCheck check = Check(log + "not a line\n", false, true);
    const TLogCounts counts = CountsOf(check);
    // Only the shared TLogTally part can be compared directly, as the check holds its problems as
    // a list and the counts hold their number.
    EXPECT_EQ(static_cast<const TLogTally&>(counts), static_cast<const TLogTally&>(check));
    EXPECT_EQ(counts.Pieces, 5);
    EXPECT_EQ(counts.Missed, 1);
    EXPECT_EQ(counts.Problems, 1);
    EXPECT_EQ(counts.SummaryPieces, 5);

    TLogCounts sum = counts;
    sum += counts;
    EXPECT_EQ(sum.Pieces, 10);
    EXPECT_EQ(sum.Played, 2 * counts.Played);
    EXPECT_EQ(sum.Problems, 2);
    EXPECT_EQ(sum.SummaryPieces, 10);
    EXPECT_EQ(sum.SummaryLines, 2 * counts.SummaryLines);
    // A missing summary makes the sum unknown: 10 and -1 give -1 and not 9. Each field is handled
    // for itself, so the summary's lines still add up.
    sum += SomeCounts();
    EXPECT_EQ(sum.Pieces, 19);
    EXPECT_EQ(sum.SummaryPieces, -1);
    EXPECT_EQ(sum.SummaryLines, 2 * counts.SummaryLines + 6);
}

} // namespace
} // namespace tessolan
