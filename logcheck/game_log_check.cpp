/*
 * Checks a game log by replaying every well-formed piece line that has keys in a simulated game of
 * its own and comparing the keys and resting place with what the player decides from the same
 * field. CheckGameLog reads the log line by line and sorts it into events, summary and pieces;
 * CheckPiece judges one piece from its own line alone, so a wrong piece does not spoil the verdict
 * on the next. CountsOf reduces the result to plain numbers. Adding, printing and parsing those
 * numbers all walk the CountFields table, which keeps them agreed on names and order.
 */
#include "logcheck/game_log_check.h"

#include <algorithm>
#include <istream>
#include <utility>
#include <variant>

#include "base/number_text.h"
#include "player/turn.h"
#include "rules/board.h"
#include "rules/keys.h"
#include "rules/pieces.h"
#include "standin/game.h"

namespace tessolan {
namespace {

enum class TPieceOutcome { Played, Missed, Problem };

struct TPieceVerdict {
    TPieceOutcome Outcome = TPieceOutcome::Problem;
    std::string Problem;
};

TPieceVerdict Problem(std::string text)
{
    return {TPieceOutcome::Problem, std::move(text)};
}

std::string RestingPlace(int slot, int column, int row)
{
    return "slot " + std::to_string(slot) + " column " + std::to_string(column) + " row " + std::to_string(row);
}

TPieceVerdict CheckPiece(const TPieceLine& logged, const TLogCheckOptions& options)
{
    // Tested first, because the steps below spawn the piece and decide its turn by this number.
    if (logged.Piece >= PieceCount)
        return Problem("there is no piece " + std::to_string(logged.Piece));
    const std::string receivedKeys = KeyNames(logged.Keys);
    if (logged.Keys.empty())
        return options.AllowMissed ? TPieceVerdict{TPieceOutcome::Missed, {}}
                                   : Problem("missed: the piece received no key");

    TGame game(logged.Field, options.Floor);
    if (!game.SpawnPiece(logged.Piece))
        return Problem("the piece cannot enter the logged field");
    // The game logged which piece it dealt; the player tells it from the board.
    const auto decided = [&game, &logged] {
        // The decision works on a copy of the board, so the game still holds its piece for the
        // steps and keys that follow.
        TBoard snapshot = game.Snapshot();
        return DecideTurn(snapshot, logged.Piece, game.Row());
    };
    // Kept apart from turn, which the loop overwrites: the message about differing keys quotes the
    // decision made on the spawn row.
    const TTurnResult onSpawnRow = decided();
    TTurnResult turn = onSpawnRow;
    // The player decides where it first sees the piece: on the spawn row, or, once gravity has
    // moved it, on a row it fell to, no lower than where it stood when the first key came (logs
    // that do not say where, down to where it landed).
    // A step that cannot be taken locks the piece, so it is tried on a copy.
    const int lowestSeen = logged.KeyRow.value_or(BoardRows);
    TGame lower = game;
    // StepDown stands last because it changes the copy: it runs only while the keys still differ
    // and the piece is above the lowest row allowed.
    while (logged.GravityBeforeKeys && !std::ranges::equal(logged.Keys, turn.Keys) && lower.Row() < lowestSeen &&
           lower.StepDown()) {
        // Only a step that succeeded is taken over, so game holds the piece on the very row turn
        // was decided from, and the keys are pressed from there.
        game = lower;
        turn = decided();
    }
    if (!std::ranges::equal(logged.Keys, turn.Keys))
        return Problem("keys " + receivedKeys + ", the player decides " + KeyNames(onSpawnRow.Keys.View()));

    // Keys that came late still put the piece where they put it from the row the player saw it
    // on: the player decides only keys that fit a row lower too.
    for (std::uint8_t key : turn.Keys)
        game.PressKey(key);
    // The keys must also have ended the piece's fall: one still in play fails, whatever the last
    // landing says.
    const TLanding& landing = game.LastLanding();
    if (game.HasPiece() || landing.Slot != logged.Slot || landing.Column != logged.Column || landing.Row != logged.Row)
        return Problem(
            "came to rest at " + RestingPlace(logged.Slot, logged.Column, logged.Row) + ", the keys put it at " +
            RestingPlace(landing.Slot, landing.Column, landing.Row) +
            (logged.GravityBeforeKeys ? " (keys " + receivedKeys + " came after gravity had moved it)" : ""));
    return {TPieceOutcome::Played, {}};
}

struct TCountField {
    std::string_view Name;
    int TLogCounts::*Field;
    // -1 stands for a summary the log lacks.
    bool FromSummary = false;
};

// The order here is the order of the printed text, and ParseLogCounts accepts no other. It also
// finds the start of the counts by the first name.
constexpr TCountField CountFields[] = {
    {"pieces", &TLogCounts::Pieces},
    {"played", &TLogCounts::Played},
    {"late", &TLogCounts::Late},
    {"missed", &TLogCounts::Missed},
    {"problems", &TLogCounts::Problems},
    {"summary-pieces", &TLogCounts::SummaryPieces, true},
    {"summary-lines", &TLogCounts::SummaryLines, true},
};

} // namespace

TLogCounts CountsOf(const TLogCheck& check)
{
    TLogCounts counts;
    // Assigning through the base copies just the tally. Problems is a list in the check and a
    // number in the counts, so it is filled in separately.
    static_cast<TLogTally&>(counts) = check;
    counts.Problems = static_cast<int>(check.Problems.size());
    return counts;
}

TLogCounts& operator+=(TLogCounts& sum, const TLogCounts& more)
{
    for (const TCountField& count : CountFields) {
        int& total = sum.*(count.Field);
        const int added = more.*(count.Field);
        // Plain addition would hide a missing summary: 12 lines and -1 would give 11. The sum
        // becomes -1 and stays so through later additions.
        total = count.FromSummary && (total < 0 || added < 0) ? -1 : total + added;
    }
    return sum;
}

std::string FormatLogCounts(const TLogCounts& counts)
{
    std::string text;
    for (const TCountField& count : CountFields) {
        if (!text.empty())
            text += ' ';
        text.append(count.Name).append("=").append(std::to_string(counts.*(count.Field)));
    }
    return text;
}

std::optional<TLogCounts> ParseLogCounts(std::string_view line)
{
    const std::string first = std::string(CountFields[0].Name) + "=";
    // The space before the name keeps the search from stopping inside "summary-pieces=". In
    // "verify: pieces=3" it is found at 7 and the counts begin at 8.
    const std::size_t at = line.starts_with(first) ? 0 : line.find(" " + first);
    if (at == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = line.substr(at == 0 ? 0 : at + 1);
    // Consumes the text only when it comes next, and tells whether it did.
    const auto take = [&rest](std::string_view text) {
        const bool there = rest.starts_with(text);
        rest.remove_prefix(there ? text.size() : 0);
        return there;
    };
    TLogCounts counts;
    for (const TCountField& count : CountFields) {
        if (!take(&count == CountFields ? "" : " ") || !take(count.Name) || !take("="))
            return std::nullopt;
        // The last number has no space after it; find then gives npos and substr takes all that is
        // left.
        const std::string_view digits = rest.substr(0, rest.find(' '));
        // Signed, because a missing summary is printed as -1.
        const std::optional<int> value = ParseSignedDigits<int>(digits);
        if (!value)
            return std::nullopt;
        counts.*(count.Field) = *value;
        rest.remove_prefix(digits.size());
    }
    // A word after the last number is still in rest here, and the line is refused.
    return rest.empty() ? std::optional(counts) : std::nullopt;
}

TLogCheck CheckGameLog(std::istream& log, const TLogCheckOptions& options)
{
    TLogCheck check;
    std::string line;
    int lineNumber = 0;
    while (std::getline(log, line)) {
        ++lineNumber;
        const auto report = [&check, lineNumber](const std::string& problem) {
            check.Problems.push_back("line " + std::to_string(lineNumber) + ": " + problem);
        };
        std::optional<TGameLogLine> read = ParseGameLogLine(line);
        if (!read) {
            // A malformed line costs one problem and reading goes on, so Problems can outnumber
            // the pieces that failed.
            report("malformed line");
        } else if (TEventLine* event = std::get_if<TEventLine>(&*read)) {
            check.Events.push_back({std::string(WithoutLineEnd(line)), std::move(*event)});
        } else if (const TSummaryLine* summary = std::get_if<TSummaryLine>(&*read)) {
            // A later summary line replaces the figures of an earlier one.
            check.SummaryPieces = summary->Pieces;
            check.SummaryLines = summary->Lines;
            check.SummaryOver = summary->Over;
        } else {
            // Counted before the verdict, so Pieces is the sum of played, missed and failed
            // pieces.
            ++check.Pieces;
            const TPieceLine& piece = std::get<TPieceLine>(*read);
            const TPieceVerdict verdict = CheckPiece(piece, options);
            switch (verdict.Outcome) {
            case TPieceOutcome::Played:
                ++check.Played;
                check.Late += piece.GravityBeforeKeys ? 1 : 0;
                break;
            case TPieceOutcome::Missed:
                ++check.Missed;
                break;
            case TPieceOutcome::Problem:
                report(verdict.Problem);
                break;
            }
        }
    }
    return check;
}

} // namespace tessolan
