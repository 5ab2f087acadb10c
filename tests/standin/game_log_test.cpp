/*
 * Checks the game log from both ends: the exact text TGameLog writes for pieces, events and
 * summaries, and what ParseGameLogLine makes of such text. The writer tests feed a log the calls
 * of a game (a piece appears, keys and gravity steps follow, it lands) and compare the stream with
 * literal text. The reader tests take lines from the log, from FormatGameLogLine or from literals,
 * and expect either the logged values back or nothing. Together they pin the format, so a change
 * to a word, its spelling or its place has to be made in writer, reader and these literals alike.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "rules/keys.h"
#include "standin/game_log.h"
#include "standin/game_log_line.h"
#include "tests/standin/log_text.h"

namespace tessolan {
namespace {

TEST(GameLog, APieceLineHoldsItsKeysLandingAndTheFieldItEntered)
{
    TBoard settled;
    settled.At(0, 22) = 1;
    settled.At(9, 22) = 1;
    settled.At(0, 0) = 1;
    std::ostringstream out;
    TGameLog log(out);

    log.PieceAppeared(4, settled);
    for (const std::uint8_t key : {KeyUp, KeyLeft, KeyLeft, KeyRight, KeyDown})
        log.KeyReceived(key, 0);
    // A landing is given as row, column, slot, while the line prints slot, column, row. lines=3
    // comes from the second argument, not from the 1 that ends the landing.
    log.PieceLanded({20, 4, 1, 1}, 3);

    const std::string board = test::FieldText(settled);
    ASSERT_EQ(board.size(), 230u);
    EXPECT_EQ(board.front(), '1');
    // The text runs row by row with 10 columns each, so the bottom row 22 starts at 22 * 10 = 220.
    EXPECT_EQ(board.substr(220), "1000000001");
    EXPECT_EQ(out.str(),
              "piece=4 keys=UP,LEFT,LEFT,RIGHT,DOWN slot=1 column=4 row=20 lines=3 gravity=no keyrow=0 board=" + board +
                  "\n");
}

TEST(GameLog, EachPieceStartsWithNoKeysAndItsOwnField)
{
    std::ostringstream out;
    TGameLog log(out);
    log.PieceAppeared(0, TBoard{});
    log.KeyReceived(KeyDown, 0);
    log.PieceLanded({22, 5, 0, 0}, 0);

    TBoard second;
    second.At(5, 22) = 1;
    // Empties the stream so that only the second piece's line is compared. The first piece's DOWN
    // must not show up in it, and without a key there is no keyrow word either.
    out.str("");
    log.PieceAppeared(6, second);
    log.GravityStep();
    log.PieceLanded({21, 5, 0, 0}, 0);

    EXPECT_EQ(out.str(),
              "piece=6 keys= slot=0 column=5 row=21 lines=0 gravity=yes board=" + test::FieldText(second) + "\n");
}

struct TGravityCase {
    const char* Events; // g: a gravity step, k: a key
    const char* Expected;
};

class GameLogGravity : public testing::TestWithParam<TGravityCase> {};

// The answer is settled by the first key: "gk" gives yes, while in "kg" the step comes too late
// and gives no. Steps after the first key do not take a yes back, as "ggkg" shows.
TEST_P(GameLogGravity, SaysYesOnlyWhenGravityMovedThePieceBeforeItsFirstKey)
{
    std::ostringstream out;
    TGameLog log(out);
    log.PieceAppeared(1, TBoard{});
    for (const char* event = GetParam().Events; *event != '\0'; ++event) {
        if (*event == 'g')
            log.GravityStep();
        else
            log.KeyReceived(KeyLeft, 0);
    }
    log.PieceLanded({21, 4, 0, 0}, 0);
    // Searching for the word with a space on both sides works with and without keys, since either
    // keyrow or board follows gravity.
    EXPECT_NE(out.str().find(std::string(" gravity=") + GetParam().Expected + " "), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Orders, GameLogGravity,
                         testing::Values(TGravityCase{"", "no"}, TGravityCase{"k", "no"}, TGravityCase{"kg", "no"},
                                         TGravityCase{"g", "yes"}, TGravityCase{"gk", "yes"},
                                         TGravityCase{"ggkg", "yes"}),
                         [](const testing::TestParamInfo<TGravityCase>& test) {
                             // GoogleTest wants unique names of letters, digits and underscores,
                             // so the case without events is spelled out as Events_none.
                             return std::string("Events_") + (*test.param.Events == '\0' ? "none" : test.param.Events);
                         });

TEST(GameLog, TheSummarySaysHowTheGameEnded)
{
    std::ostringstream out;
    TGameLog log(out);
    log.Summary(57, 12, true);
    log.Summary(40, 0, false);
    EXPECT_EQ(out.str(), "summary pieces=57 lines=12 over=yes\nsummary pieces=40 lines=0 over=no\n");
}

TEST(GameLog, AnEventLineNamesTheEventAndItsFieldsInOrder)
{
    std::ostringstream out;
    TGameLog log(out);
    log.Event("hang", {{"piece", "3"}, {"ms", "2000"}});
    log.Event("awake", {});
    log.Event("resumed", {{"keys", "DOWN,DOWN"}});
    EXPECT_EQ(out.str(), "event hang piece=3 ms=2000\nevent awake\nevent resumed keys=DOWN,DOWN\n");
}

// An event line goes out at once, but a piece line only when the piece lands. The event therefore
// comes first in the text although the piece appeared before it, and the keys on either side of it
// still join up as UP,DOWN.
TEST(GameLog, AnEventBetweenKeysLeavesThePieceLineAsItWas)
{
    std::ostringstream out;
    TGameLog log(out);
    log.PieceAppeared(3, TBoard{});
    log.KeyReceived(KeyUp, 0);
    log.Event("restored", {{"keys", "1"}});
    log.KeyReceived(KeyDown, 0);
    log.PieceLanded({21, 4, 1, 0}, 0);
    EXPECT_EQ(out.str(),
              "event restored keys=1\npiece=3 keys=UP,DOWN slot=1 column=4 row=21 lines=0 gravity=no keyrow=0 board=" +
                  std::string(230, '0') + "\n");
}

TEST(GameLog, EveryLineReachesTheFileBeforeTheNextEvent)
{
    const std::string path = testing::TempDir() + "game_log_flush_test.log";
    std::ofstream file(path, std::ios::trunc);
    TGameLog log(file);
    // Opens the file anew on each call while the log still holds it open, so it sees only what has
    // left the writer's buffer. A log that did not flush after each line would fail here.
    auto fileText = [&path] {
        std::ifstream reader(path);
        return std::string(std::istreambuf_iterator<char>(reader), std::istreambuf_iterator<char>());
    };

    log.PieceAppeared(2, TBoard{});
    log.PieceLanded({21, 5, 0, 0}, 0);
    EXPECT_EQ(fileText().rfind("piece=2 ", 0), 0u);
    log.Event("paused", {{"piece", "2"}});
    EXPECT_NE(fileText().find("\nevent paused piece=2\n"), std::string::npos);
    log.Summary(1, 0, false);
    EXPECT_NE(fileText().find("\nsummary pieces=1 lines=0 over=no\n"), std::string::npos);
}

TEST(GameLogLine, EveryLineTheLogWritesReadsBackAsWhatWasLogged)
{
    TBoard settled;
    settled.At(0, 22) = 1;
    settled.At(9, 21) = 1;
    settled.At(4, 0) = 1;
    std::ostringstream out;
    TGameLog log(out);
    log.PieceAppeared(6, settled);
    log.GravityStep();
    for (const std::uint8_t key : {KeyUp, KeyUp, KeyRight, KeyDown})
        log.KeyReceived(key, 1);
    // The last value of the landing has no place in the line, so the expected TPieceLine below
    // carries only slot 2, column 7 and row 19 from it.
    log.PieceLanded({19, 7, 2, 1}, 12);
    log.PieceAppeared(0, TBoard{});
    log.PieceLanded({21, 4, 0, 0}, 12);
    log.Event("hang", {{"piece", "3"}, {"ms", "2000"}});
    log.Event("awake", {});
    log.Event("resumed", {{"keys", "DOWN,DOWN"}});
    log.Summary(57, 12, true);
    log.Summary(40, 0, false);

    const std::vector<TGameLogLine> expected = {
        TPieceLine{6, {KeyUp, KeyUp, KeyRight, KeyDown}, 2, 7, 19, 12, true, settled, 1},
        TPieceLine{0, {}, 0, 4, 21, 12, false, TBoard{}, std::nullopt},
        TEventLine{"hang", {{"piece", "3"}, {"ms", "2000"}}},
        TEventLine{"awake", {}},
        TEventLine{"resumed", {{"keys", "DOWN,DOWN"}}},
        TSummaryLine{57, 12, true},
        TSummaryLine{40, 0, false},
    };
    const std::vector<std::string> lines = test::LogLines(out.str());
    // Has to stop the test on a mismatch, because the loop uses the same index for both vectors.
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(ParseGameLogLine(lines[i]), expected[i]) << lines[i];
        // One carriage return at the end is accepted, as left over when a CRLF file is split at
        // its line feeds. Two are refused, which the list of malformed lines checks.
        EXPECT_EQ(ParseGameLogLine(lines[i] + "\r"), expected[i]) << "written on Windows: " << lines[i];
    }
}

// Logs written before the row of the first key was kept are read as they were written.
TEST(GameLogLine, APieceLineWithoutTheRowOfItsFirstKeyIsRead)
{
    const std::string line =
        "piece=3 keys=UP,DOWN slot=1 column=4 row=20 lines=0 gravity=yes board=" + std::string(BoardCellCount, '0');
    const std::optional<TGameLogLine> read = ParseGameLogLine(line);
    ASSERT_TRUE(read && std::holds_alternative<TPieceLine>(*read)) << line;
    const TPieceLine& piece = std::get<TPieceLine>(*read);
    EXPECT_EQ(piece.Keys, (std::vector<std::uint8_t>{KeyUp, KeyDown}));
    EXPECT_TRUE(piece.GravityBeforeKeys);
    EXPECT_EQ(piece.KeyRow, std::nullopt);
    // An empty KeyRow leaves the keyrow word out even though there are keys, so the older form is
    // written back character for character.
    EXPECT_EQ(FormatGameLogLine(piece), line);
}

// The text keeps only empty or filled, so a cell holding 5 is written as '1' and comes back as 1.
// A board with other values than 0 and 1 does not survive the round trip unchanged.
TEST(GameLogLine, AFieldReadsBackFilledWhateverNonZeroValueTheBoardHeld)
{
    TPieceLine piece;
    piece.Field.At(3, 22) = 5;
    const std::optional<TGameLogLine> read = ParseGameLogLine(FormatGameLogLine(piece));
    ASSERT_TRUE(read && std::holds_alternative<TPieceLine>(*read));
    EXPECT_EQ(std::get<TPieceLine>(*read).Field.At(3, 22), 1);
}

TEST(GameLogLine, AnEventFieldIsFoundByName)
{
    const TEventLine event{"restored", {{"keys", "0"}, {"piece", "8"}, {"keys", "1"}}};
    // With a name given twice the first one wins: "0", not the later "1".
    EXPECT_EQ(event.Field("keys"), "0");
    EXPECT_EQ(event.Field("piece"), "8");
    EXPECT_EQ(event.Field("ms"), std::nullopt);
}

// A piece line as the log writes it, with one word replaced.
std::string PieceLineWith(const std::string& name, const std::string& word)
{
    TPieceLine piece{3, {KeyUp, KeyDown}, 1, 4, 20, 0, false, TBoard{}, 0};
    std::string line = FormatGameLogLine(piece);
    // Finds the start of the word to replace. The first word has no space before it; for the
    // others the + 1 steps over that space. The name must be one the line holds, since a failed
    // search gives npos + 1 = 0 and would replace the first word instead. For board, the last
    // word, no space follows and the huge count makes replace run to the end of the line.
    const std::size_t start = name == "piece" ? 0 : line.find(" " + name + "=") + 1;
    return line.replace(start, line.find(' ', start) - start, word);
}

TEST(GameLogLine, ALineWrittenAnyOtherWayIsNotRead)
{
    // Replacing row=20 by itself shows that the helper yields a readable line, so the refusals
    // below are due to the changed word.
    const std::string goodPiece = PieceLineWith("row", "row=20");
    ASSERT_TRUE(ParseGameLogLine(goodPiece)) << goodPiece;

    // Numbers must be plain decimal digits without sign, leading zero or overflow, and words must
    // stand in their fixed order with single spaces between them. An empty key list is valid, as
    // earlier tests show, but an empty name between commas is not. The board of 229 zeros and a 2
    // has the right length and fails on its last character alone.
    const std::string malformed[] = {
        "",
        "\r",
        "piece=",
        PieceLineWith("piece", "piece=-1"),
        PieceLineWith("piece", "piece=x"),
        PieceLineWith("piece", "pieces=3"),
        PieceLineWith("keys", "keys=UP,,DOWN"),
        PieceLineWith("keys", "keys=UP,"),
        PieceLineWith("keys", "keys=,UP"),
        PieceLineWith("keys", "keys=up"),
        PieceLineWith("keys", "keys=?"),
        PieceLineWith("keys", "keys"),
        PieceLineWith("slot", "slot="),
        PieceLineWith("column", "column=99999999999999999999"),
        PieceLineWith("row", "row=3x"),
        PieceLineWith("row", "row=+3"),
        PieceLineWith("row", "row=03"),
        PieceLineWith("lines", "lines=-1"),
        PieceLineWith("gravity", "gravity=perhaps"),
        PieceLineWith("gravity", "gravity=YES"),
        PieceLineWith("keyrow", "keyrow="),
        PieceLineWith("keyrow", "keyrow=-1"),
        PieceLineWith("keyrow", "keyrow=01"),
        PieceLineWith("keyrow", "keyrows=1"),
        PieceLineWith("board", "board=0101"),
        PieceLineWith("board", "board=" + std::string(229, '0') + "2"),
        PieceLineWith("board", "board=" + std::string(231, '0')),
        PieceLineWith("slot", "column=4"),
        PieceLineWith("slot", ""),
        goodPiece + " ",
        goodPiece + " extra=1",
        " " + goodPiece,
        "event",
        "event ",
        "event =3",
        "event hang piece",
        "event hang =3",
        "event hang piece=3 ",
        "event hang  piece=3",
        "summary",
        "summary pieces=many lines=0 over=no",
        "summary pieces=09 lines=0 over=no",
        "summary pieces=3 lines=0",
        "summary pieces=3 lines=0 over=maybe",
        "summary lines=0 pieces=3 over=no",
        "summary pieces=3 lines=0 over=no extra=1",
        "Summary pieces=3 lines=0 over=no",
        "summary pieces=3 lines=0 over=no\r\r",
    };
    for (const std::string& line : malformed)
        EXPECT_EQ(ParseGameLogLine(line), std::nullopt) << '"' << line << '"';
}

} // namespace
} // namespace tessolan
