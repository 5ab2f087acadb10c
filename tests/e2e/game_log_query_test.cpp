/*
 * Tests reading a written game log back and asking it questions. SampleLog writes a short game
 * through TGameLog, Read hands the text to ReadWrittenLog, and the tests query the result with
 * SelectPieces and EventField. Unfinished, Windows-ended and broken logs are made by editing the
 * sample's text, so they differ from a good log in just the point under test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "player/keys.h"
#include "standin/game_log.h"
#include "tests/e2e/game_log_query.h"

namespace tessolan {
namespace {

// Line by line: pieces 0 and 1 with keys, "event restored keys=0", piece 2 without keys,
// piece 3, "event resumed keys=DOWN", "event restored keys=5", piece 4, the summary.
std::string SampleLog()
{
    std::ostringstream out;
    TGameLog log(out);
    // A piece without a key still appears and lands, so it takes up a line like the others.
    const auto piece = [&log](int index, bool keyed) {
        log.PieceAppeared(index, TBoard{});
        if (keyed)
            log.KeyReceived(KeyDown);
        log.PieceLanded({21, 4, 0, 0}, 0);
    };
    piece(0, true);
    piece(1, true);
    log.Event("restored", {{"keys", "0"}});
    piece(2, false);
    piece(3, true);
    log.Event("resumed", {{"keys", "DOWN"}});
    log.Event("restored", {{"keys", "5"}});
    piece(4, true);
    log.Summary(5, 0, false);
    return out.str();
}

TWrittenLog Read(const std::string& text)
{
    std::istringstream in(text);
    return ReadWrittenLog(in);
}

using TPieces = std::vector<std::pair<int, int>>;

struct TSelectionCase {
    int AfterPieces;
    const char* AfterEvent;
    // Line number and piece of each piece selected; nothing when the selection cannot be made.
    std::optional<TPieces> Expected;
};

TEST(GameLogQuery, SelectsThePiecesAfterACountOfPiecesAndAfterAnEvent)
{
    const TSelectionCase cases[] = {
        {0, "", TPieces{{1, 0}, {2, 1}, {4, 2}, {5, 3}, {8, 4}}},
        {2, "", TPieces{{4, 2}, {5, 3}, {8, 4}}},
        {5, "", TPieces{}},
        {9, "", TPieces{}},
        {0, "restored", TPieces{{4, 2}, {5, 3}, {8, 4}}},
        {0, "resumed", TPieces{{8, 4}}},
        {3, "restored", TPieces{{5, 3}, {8, 4}}},
        {0, "paused", std::nullopt},
    };
    const TWrittenLog log = Read(SampleLog());
    ASSERT_EQ(log.Problem, "");
    for (const TSelectionCase& test : cases) {
        const std::optional<std::vector<TSelectedPiece>> selected =
            SelectPieces(log, {test.AfterPieces, test.AfterEvent});
        std::optional<TPieces> found;
        if (selected) {
            // Makes an empty list, so a count past the end, such as 9, is told apart from an event
            // that never occurs, where found stays nullopt.
            found.emplace();
            for (const TSelectedPiece& piece : *selected)
                found->emplace_back(piece.LineNumber, piece.Piece->Piece);
        }
        EXPECT_EQ(found, test.Expected) << "after " << test.AfterPieces << " pieces and event '" << test.AfterEvent
                                        << "'";
    }
}

TEST(GameLogQuery, SelectedPiecesSayWhetherTheyReceivedKeys)
{
    const TWrittenLog log = Read(SampleLog());
    const std::optional<std::vector<TSelectedPiece>> selected = SelectPieces(log, {0, "restored"});
    ASSERT_TRUE(selected);
    ASSERT_EQ(selected->size(), 3u);
    EXPECT_TRUE((*selected)[0].Piece->Keys.empty());
    EXPECT_EQ((*selected)[1].Piece->Keys, std::vector<std::uint8_t>{KeyDown});
}

TEST(GameLogQuery, AnEventFieldIsReadFromTheFirstEventOfThatName)
{
    const TWrittenLog log = Read(SampleLog());
    // The sample has two "restored" events, with keys 0 and then 5, so "0" shows that the first
    // one answers.
    EXPECT_EQ(EventField(log, "restored", "keys"), "0");
    EXPECT_EQ(EventField(log, "resumed", "keys"), "DOWN");
    EXPECT_EQ(EventField(log, "restored", "piece"), std::nullopt);
    EXPECT_EQ(EventField(log, "paused", "keys"), std::nullopt);
}

TEST(GameLogQuery, ALastLineWithoutItsEndIsStillBeingWrittenAndLeftOut)
{
    const std::string complete = SampleLog();
    // Neither text ends in a newline, so both must vanish without a problem and leave the nine
    // complete lines.
    for (const std::string& partial : {std::string("piece=5 keys=DO"), std::string("event paus")}) {
        const TWrittenLog log = Read(complete + partial);
        EXPECT_EQ(log.Problem, "") << partial;
        EXPECT_EQ(log.Lines.size(), 9u) << partial;
    }
}

TEST(GameLogQuery, ReadsLinesEndedTheWindowsWay)
{
    std::string windows;
    for (const char c : SampleLog())
        windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const TWrittenLog log = Read(windows);
    EXPECT_EQ(log.Problem, "");
    EXPECT_EQ(log.Lines.size(), 9u);
    // The field is the last on its line, so a carriage return left in place would show here as
    // part of the value.
    EXPECT_EQ(EventField(log, "resumed", "keys"), "DOWN");
}

TEST(GameLogQuery, StopsAtTheFirstLineThatIsNotALogLineAndSaysWhichItIs)
{
    std::string text = SampleLog();
    text.insert(text.find("event resumed"), "piece=3 keys=DOWN\n");
    const TWrittenLog log = Read(text);
    EXPECT_EQ(log.Problem, "line 6 is not a game log line: piece=3 keys=DOWN");
    EXPECT_EQ(log.Lines.size(), 5u);
}

} // namespace
} // namespace tessolan
