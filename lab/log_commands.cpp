/*
 * Turns the words after `verify` or `log` into options, reads the named log file and prints
 * counts, problems or a single answer. Both entry points wrap the words in a TArguments, and a
 * parser walks them once, giving an empty optional for what it can't accept; that leads to the
 * usage text and status 2 before a file is opened. Accepted words lead to the file, which the
 * logcheck functions read, and a file that can't be opened, a reported problem or a question
 * without an answer gives status 1.
 */
#include "lab/log_commands.h"

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <optional>
#include <ostream>

#include "base/number_text.h"
#include "logcheck/game_log_check.h"
#include "logcheck/game_log_query.h"
#include "player/board_text.h"

namespace tessolan {
namespace {

constexpr int Failed = 1;
constexpr int BadUsage = 2;
constexpr std::size_t ProblemsShown = 10;

// The arguments one option at a time.
class TArguments {
public:
    explicit TArguments(const std::vector<std::string>& args) : FArgs(args) {}

    bool Done() const { return FNext >= FArgs.size(); }
    // Needs Done() to be false, for the index isn't checked. The reference points into the
    // caller's vector, so it stays valid as the position moves on.
    const std::string& Next() { return FArgs[FNext++]; }
    // A value that is not empty; false when there is none.
    bool TakeText(std::string& text)
    {
        // A refusal here neither moves on nor changes `text`.
        if (Done() || FArgs[FNext].empty())
            return false;
        text = Next();
        return true;
    }
    // Digits only, at least min; false for anything else.
    bool TakeCount(int min, int& count)
    {
        // The word is used up even when it is refused, but `count` is then left as it was. With
        // min 0, "12" gives 12, while "x" or a missing word gives false.
        const std::optional<int> value = Done() ? std::nullopt : ParseDigits<int>(Next());
        if (!value || *value < min)
            return false;
        count = *value;
        return true;
    }

private:
    // Only a reference is kept, so the vector must outlive this object and its copies; a copy
    // shares the words but has a position of its own.
    const std::vector<std::string>& FArgs;
    std::size_t FNext = 0;
};

struct TVerifyOptions {
    std::string Log;
    TLogCheckOptions Check;
    // -1: any number of pieces.
    int ExpectPieces = -1;
};

std::optional<TVerifyOptions> ParseVerify(TArguments arguments)
{
    TVerifyOptions options;
    while (!arguments.Done()) {
        const std::string& name = arguments.Next();
        // True only for an option whose value was read too. A flag leaves it false and is matched
        // below, so what reaches the last branch is an unknown word or an option with a missing or
        // bad value, as in `--expect-pieces x`.
        const bool taken = (name == "--log" && arguments.TakeText(options.Log)) ||
                           (name == "--expect-pieces" && arguments.TakeCount(0, options.ExpectPieces));
        if (name == "--floor")
            options.Check.Floor = true;
        else if (name == "--allow-missed")
            options.Check.AllowMissed = true;
        else if (!taken)
            return std::nullopt;
    }
    // TakeText never stores an empty name, so an empty one here means that --log was not given.
    if (options.Log.empty())
        return std::nullopt;
    return options;
}

struct TLogQuery {
    std::string Log;
    TPieceSelection Selection;
    // "pieces", "keyed", "first-piece-line", "last-field", or "event" with the event's name and
    // the field's.
    std::vector<std::string> Question;
};

// Pieces are selected for the questions about pieces only.
std::optional<TLogQuery> ParseLogQuery(TArguments arguments)
{
    TLogQuery query;
    bool selected = false;
    while (!arguments.Done()) {
        const std::string& name = arguments.Next();
        if (name == "--log") {
            if (!arguments.TakeText(query.Log))
                return std::nullopt;
        } else if (name == "--after" || name == "--after-event") {
            // Both filters may be given together, as each fills its own field of the selection.
            if (!(name == "--after" ? arguments.TakeCount(0, query.Selection.AfterPieces)
                                    : arguments.TakeText(query.Selection.AfterEvent)))
                return std::nullopt;
            selected = true;
        } else {
            // Other words are kept in order, a misspelt option among them. The check after the
            // loop goes by their number and the first word: `pieces --aftr 3` leaves three words
            // that don't start with `event`, so it is refused.
            query.Question.push_back(name);
        }
    }
    const std::vector<std::string>& question = query.Question;
    const bool aboutPieces = question.size() == 1 && (question[0] == "pieces" || question[0] == "keyed" ||
                                                      question[0] == "first-piece-line" || question[0] == "last-field");
    const bool aboutEvent = question.size() == 3 && question[0] == "event" && !selected;
    if (query.Log.empty() || !(aboutPieces || aboutEvent))
        return std::nullopt;
    return query;
}

int Usage(std::ostream& error)
{
    error << "usage:\n" << LogToolsUsage;
    return BadUsage;
}

int Answer(const TLogQuery& query, std::ostream& output, std::ostream& error)
{
    std::ifstream file(query.Log);
    if (!file.is_open()) {
        error << "log: cannot read " << query.Log << "\n";
        return Failed;
    }
    const TWrittenLog log = ReadWrittenLog(file);
    if (!log.Problem.empty()) {
        error << "log: " << log.Problem << "\n";
        return Failed;
    }
    // Settled before pieces are selected, as it uses no selection. ParseLogQuery lets `event`
    // through only with three words, so both indexes exist.
    if (query.Question[0] == "event") {
        const std::optional<std::string> value = EventField(log, query.Question[1], query.Question[2]);
        if (!value) {
            error << "log: no event " << query.Question[1] << " with a field " << query.Question[2] << "\n";
            return Failed;
        }
        output << *value << "\n";
        return 0;
    }
    const std::optional<std::vector<TSelectedPiece>> pieces = SelectPieces(log, query.Selection);
    if (!pieces) {
        error << "log: no event " << query.Selection.AfterEvent << "\n";
        return Failed;
    }
    if (query.Question[0] == "pieces") {
        output << pieces->size() << "\n";
        return 0;
    }
    if (query.Question[0] == "keyed") {
        output << std::ranges::count_if(*pieces, [](const TSelectedPiece& piece) { return !piece.Piece->Keys.empty(); })
               << "\n";
        return 0;
    }
    // An empty selection is a valid answer of 0 to the counts above, but the two questions left
    // need a piece: front() and back() may not be called on an empty vector.
    if (pieces->empty()) {
        error << "log: no such piece yet\n";
        return Failed;
    }
    if (query.Question[0] == "last-field")
        output << FormatBoard(pieces->back().Piece->Field);
    else
        output << pieces->front().LineNumber << "\n";
    return 0;
}

} // namespace

const char* const LogToolsUsage =
    "       tessolan-lab verify --log FILE [--floor] [--allow-missed] [--expect-pieces N]\n"
    "       tessolan-lab log --log FILE pieces|keyed|first-piece-line|last-field [--after N] [--after-event NAME]\n"
    "       tessolan-lab log --log FILE event NAME FIELD\n";

int RunVerify(const std::vector<std::string>& args, std::ostream& output, std::ostream& error)
{
    const std::optional<TVerifyOptions> options = ParseVerify(TArguments(args));
    if (!options)
        return Usage(error);
    std::ifstream log(options->Log);
    if (!log.is_open()) {
        output << "verify: cannot read " << options->Log << "\n";
        return Failed;
    }
    const TLogCheck check = CheckGameLog(log, options->Check);
    output << "verify: " << FormatLogCounts(CountsOf(check)) << "\n";
    // The limit is on printing alone: of 14 problems ten are shown, and the status below still
    // depends on the whole list.
    for (std::size_t i = 0; i < check.Problems.size() && i < ProblemsShown; ++i)
        output << "problem: " << check.Problems[i] << "\n";
    for (const TLogEvent& event : check.Events)
        output << "event: " << event.Line << "\n";
    // With `--expect-pieces 5` a log of 4 pieces fails even without problems; a negative value
    // turns the comparison off.
    const bool complete = options->ExpectPieces < 0 || check.Pieces == options->ExpectPieces;
    if (!complete)
        error << "verify: expected " << options->ExpectPieces << " piece lines\n";
    return complete && check.Problems.empty() ? 0 : Failed;
}

int RunLogQuery(const std::vector<std::string>& args, std::ostream& output, std::ostream& error)
{
    const std::optional<TLogQuery> query = ParseLogQuery(TArguments(args));
    return query ? Answer(*query, output, error) : Usage(error);
}

} // namespace tessolan
