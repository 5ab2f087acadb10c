/*
 * Checks reading a written game log back, selecting pieces from it, and the two command-line tools
 * that answer from it or verify it. Most query tests share one small handmade log whose line
 * numbers and keys are known; the verify tests take a log from a simulated race. The tools are
 * called as functions with string streams in place of the standard ones, and read their log from a
 * temporary file. Their status is 0 for an answer, 1 when there is none or a check fails, and 2
 * for bad usage.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "lab/log_commands.h"
#include "lab/race.h"
#include "lab/race_options.h"
#include "logcheck/game_log_check.h"
#include "logcheck/game_log_query.h"
#include "rules/keys.h"
#include "standin/game_log.h"

namespace tessolan {
namespace {

// Line by line: pieces 0 and 1 with keys, "event restored keys=0", piece 2 without keys,
// piece 3, "event resumed keys=DOWN", "event restored keys=5", piece 4, the summary.
std::string SampleLog()
{
    std::ostringstream out;
    TGameLog log(out);
    // Each piece enters a field with as many cells filled at the bottom as its index.
    const auto piece = [&log](int index, bool keyed) {
        TBoard field;
        for (int column = 0; column < index; ++column)
            field.At(column, BoardRows - 1) = 1;
        // The field is logged as the piece finds it, before it lands, so the last field in the log
        // is piece 4's, with four cells filled.
        log.PieceAppeared(index, field);
        if (keyed)
            log.KeyReceived(KeyDown, 0);
        log.PieceLanded({21, 4, 0, 0}, 0);
    };
    piece(0, true);
    piece(1, true);
    log.Event("restored", {{"keys", "0"}});
    piece(2, false);
    piece(3, true);
    log.Event("resumed", {{"keys", "DOWN"}});
    // A second event of the same name with another value, so that the tests can tell the first
    // "restored" from the last.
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
    // Counted from the start of the log, even when an event is named as well.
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
        // Stays unset when the selection fails, so that a failure and a selection of no pieces
        // compare as different.
        std::optional<TPieces> found;
        if (selected) {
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
    // Asserted rather than expected, because the lines below index into the list.
    ASSERT_EQ(selected->size(), 3u);
    EXPECT_TRUE((*selected)[0].Piece->Keys.empty());
    EXPECT_EQ((*selected)[1].Piece->Keys, std::vector<std::uint8_t>{KeyDown});
}

TEST(GameLogQuery, AnEventFieldIsReadFromTheFirstEventOfThatName)
{
    const TWrittenLog log = Read(SampleLog());
    EXPECT_EQ(EventField(log, "restored", "keys"), "0");
    EXPECT_EQ(EventField(log, "resumed", "keys"), "DOWN");
    // A missing field and a missing event give the same result; the caller cannot tell them apart
    // from it.
    EXPECT_EQ(EventField(log, "restored", "piece"), std::nullopt);
    EXPECT_EQ(EventField(log, "paused", "keys"), std::nullopt);
}

TEST(GameLogQuery, ALastLineWithoutItsEndIsStillBeingWrittenAndLeftOut)
{
    const std::string complete = SampleLog();
    // Neither piece of text is a whole log line, so reading it as one would set Problem. Only the
    // nine finished lines may count.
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
    // The carriage return must not stay on the value, which here ends its line.
    EXPECT_EQ(EventField(log, "resumed", "keys"), "DOWN");
}

TEST(GameLogQuery, StopsAtTheFirstLineThatIsNotALogLineAndSaysWhichItIs)
{
    std::string text = SampleLog();
    text.insert(text.find("event resumed"), "piece=3 keys=DOWN\n");
    const TWrittenLog log = Read(text);
    EXPECT_EQ(log.Problem, "line 6 is not a game log line: piece=3 keys=DOWN");
    // The lines before the bad one are kept; those after it are not read.
    EXPECT_EQ(log.Lines.size(), 5u);
}

// A log file for the commands to read, removed when the test ends.
class TLogFile {
public:
    // The object's own address makes the name differ between log files alive at once in this
    // process.
    explicit TLogFile(const std::string& text)
        : FPath(std::filesystem::temp_directory_path() /
                ("tessolan-log-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".log"))
    {
        // Binary mode keeps the line ends just as the test wrote them. The unnamed stream closes
        // at the end of the statement, so the file is complete before a tool opens it.
        std::ofstream(FPath, std::ios::binary) << text;
    }
    ~TLogFile() { std::filesystem::remove(FPath); }
    // A copy would remove the file while the first object still needed it.
    TLogFile(const TLogFile&) = delete;
    TLogFile& operator=(const TLogFile&) = delete;

    std::string Path() const { return FPath.string(); }

private:
    std::filesystem::path FPath;
};

struct TRun {
    int Status = 0;
    std::string Output;
    std::string Error;
};

using TTool = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

// Runs a tool in this process and keeps its two streams apart, so that a test can check which one
// a message went to.
TRun RunTool(TTool tool, const std::vector<std::string>& args)
{
    std::ostringstream output, error;
    const int status = tool(args, output, error);
    return {status, output.str(), error.str()};
}

struct TQueryCase {
    std::vector<std::string> Question;
    int Status;
    std::string Output;
    std::string Error;
};

TEST(LogCommand, AnswersAboutTheLogAloneOrSaysWhyItCannot)
{
    const TLogFile file(SampleLog());
    std::string lastField;
    // The field is printed from the top row down: all rows but the last are empty, and the last
    // has the four cells piece 4 found.
    for (int row = 0; row + 1 < BoardRows; ++row)
        lastField += "..........\n";
    lastField += "####......\n";
    const TQueryCase cases[] = {
        {{"pieces"}, 0, "5\n", ""},
        {{"pieces", "--after", "3"}, 0, "2\n", ""},
        {{"keyed"}, 0, "4\n", ""},
        {{"keyed", "--after-event", "restored"}, 0, "2\n", ""},
        {{"keyed", "--after-event", "paused"}, 1, "", "log: no event paused\n"},
        {{"first-piece-line", "--after-event", "resumed"}, 0, "8\n", ""},
        {{"first-piece-line", "--after", "5"}, 1, "", "log: no such piece yet\n"},
        {{"last-field"}, 0, lastField, ""},
        {{"event", "restored", "keys"}, 0, "0\n", ""},
        {{"event", "resumed", "keys"}, 0, "DOWN\n", ""},
        {{"event", "restored", "piece"}, 1, "", "log: no event restored with a field piece\n"},
    };
    for (const TQueryCase& test : cases) {
        std::vector<std::string> args{"--log", file.Path()};
        args.insert(args.end(), test.Question.begin(), test.Question.end());
        const TRun run = RunTool(RunLogQuery, args);
        EXPECT_EQ(run.Status, test.Status) << testing::PrintToString(args);
        EXPECT_EQ(run.Output, test.Output) << testing::PrintToString(args);
        EXPECT_EQ(run.Error, test.Error) << testing::PrintToString(args);
    }
}

TEST(LogCommand, ALogItCannotReadHasNoAnswers)
{
    std::string text = SampleLog();
    // Ended the Windows way among lines that are not, to show that the message quotes the line
    // without its carriage return.
    text.insert(text.find("event resumed"), "piece=3 keys=DOWN\r\n");
    const TLogFile broken(text);
    const TRun malformed = RunTool(RunLogQuery, {"--log", broken.Path(), "pieces"});
    EXPECT_EQ(malformed.Status, 1);
    EXPECT_EQ(malformed.Output, "");
    EXPECT_EQ(malformed.Error, "log: line 6 is not a game log line: piece=3 keys=DOWN\n");

    const TRun missing = RunTool(RunLogQuery, {"--log", broken.Path() + ".none", "pieces"});
    EXPECT_EQ(missing.Status, 1);
    EXPECT_EQ(missing.Error, "log: cannot read " + broken.Path() + ".none\n");
}

// A real game's log: the race's, minimised long enough to leave pieces without keys.
std::string RaceLog()
{
    // The 1500 ms spent minimised must leave some pieces without keys: the verify test relies on a
    // count of missed pieces above zero.
    const TParsedRace parsed = ParseRaceOptions({"--read-us", "42", "--timer-ms", "10", "--gravity", "30", "--pieces",
                                                 "40", "--minimise-at", "5", "--minimise-ms", "1500"});
    // An ASSERT needs a function that returns void, so a failed parse is reported here and the
    // race still runs.
    EXPECT_EQ(parsed.Outcome, TParseOutcome::Run) << parsed.Error;
    return Race(parsed.Settings).Log;
}

TEST(VerifyCommand, PrintsTheChecksCountsProblemsAndEvents)
{
    const std::string log = RaceLog();
    std::istringstream in(log);
    const TLogCheck tolerant = CheckGameLog(in, {false, true});
    // These three conditions give the rest of the test its meaning: with no missed pieces the
    // strict and the tolerant run would agree, and with no events their printing would go
    // unchecked.
    ASSERT_TRUE(tolerant.Problems.empty());
    ASSERT_GT(tolerant.Missed, 0);
    ASSERT_FALSE(tolerant.Events.empty());
    std::string events;
    for (const TLogEvent& event : tolerant.Events)
        events += "event: " + event.Line + "\n";

    const TLogFile file(log);
    const TRun allowed = RunTool(RunVerify, {"--log", file.Path(), "--allow-missed"});
    EXPECT_EQ(allowed.Status, 0);
    // The counts come first and the events last; with nothing wrong there are no problem lines
    // between them.
    EXPECT_EQ(allowed.Output, "verify: " + FormatLogCounts(CountsOf(tolerant)) + "\n" + events);
    EXPECT_EQ(allowed.Error, "");

    const TRun strict = RunTool(RunVerify, {"--log", file.Path()});
    EXPECT_EQ(strict.Status, 1);
    // The counts are parsed from the whole first line, with its "verify: " in front.
    const std::string first = strict.Output.substr(0, strict.Output.find('\n'));
    const std::optional<TLogCounts> counts = ParseLogCounts(first);
    ASSERT_TRUE(counts) << first;
    // Without the option the same pieces move from one count to the other: each missed piece
    // becomes a problem, and none is left as missed.
    EXPECT_EQ(counts->Problems, tolerant.Missed);
    EXPECT_EQ(counts->Missed, 0);
    // The leading line break makes sure that the problem starts a line of its own after the
    // counts.
    EXPECT_NE(strict.Output.find("\nproblem: line "), std::string::npos);
    EXPECT_TRUE(strict.Output.ends_with(events));
}

TEST(VerifyCommand, ReadsTheLogTheWindowsWayAndChecksTheNumberOfPieces)
{
    std::string windows;
    for (const char c : RaceLog())
        windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const TLogFile file(windows);
    const TRun right = RunTool(RunVerify, {"--log", file.Path(), "--allow-missed", "--expect-pieces", "40"});
    EXPECT_EQ(right.Status, 0) << right.Output;
    // The events are printed from the log's own lines, so a carriage return kept in reading would
    // show up here.
    EXPECT_EQ(right.Output.find('\r'), std::string::npos);
    EXPECT_EQ(right.Error, "");

    const TRun wrong = RunTool(RunVerify, {"--log", file.Path(), "--allow-missed", "--expect-pieces", "41"});
    EXPECT_EQ(wrong.Status, 1);
    // The wrong number of pieces changes only the status and the error stream; the printed counts
    // and events stay the same.
    EXPECT_EQ(wrong.Output, right.Output);
    EXPECT_EQ(wrong.Error, "verify: expected 41 piece lines\n");

    const TRun missing = RunTool(RunVerify, {"--log", file.Path() + ".none"});
    EXPECT_EQ(missing.Status, 1);
    // This tool reports an unreadable log on its output, whereas the query tool uses the error
    // stream.
    EXPECT_EQ(missing.Output, "verify: cannot read " + file.Path() + ".none\n");
}

TEST(LogTools, RefuseBadUsageWithStatus2AndTheirUsage)
{
    // Options without their value, values that are not counts, unknown words, two questions at
    // once, and a selection given to "event", which takes none. The arguments are refused before
    // the log matters, so x.log need not exist.
    const std::pair<TTool, std::vector<std::string>> cases[] = {
        {RunVerify, {}},
        {RunVerify, {"--log"}},
        {RunVerify, {"--log", ""}},
        {RunVerify, {"--log", "x.log", "--expect-pieces", "-1"}},
        {RunVerify, {"--log", "x.log", "--expect-pieces"}},
        {RunVerify, {"--log", "x.log", "--strict"}},
        {RunLogQuery, {"--log", "x.log"}},
        {RunLogQuery, {"pieces"}},
        {RunLogQuery, {"--log", "x.log", "lines"}},
        {RunLogQuery, {"--log", "x.log", "pieces", "keyed"}},
        {RunLogQuery, {"--log", "x.log", "keyed", "--after", "two"}},
        {RunLogQuery, {"--log", "x.log", "keyed", "--after-event", ""}},
        {RunLogQuery, {"--log", "x.log", "event", "restored"}},
        {RunLogQuery, {"--log", "x.log", "event", "restored", "keys", "--after", "1"}},
    };
    for (const auto& [tool, args] : cases) {
        const TRun run = RunTool(tool, args);
        EXPECT_EQ(run.Status, 2) << testing::PrintToString(args);
        EXPECT_EQ(run.Output, "") << testing::PrintToString(args);
        EXPECT_EQ(run.Error, std::string("usage:\n") + LogToolsUsage) << testing::PrintToString(args);
    }
}

} // namespace
} // namespace tessolan
