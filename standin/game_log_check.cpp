/*
 * Reads a game log line by line and sorts the lines by kind into one TLogCheck. Piece lines go to
 * CheckPiece, which can replay a piece in a new TGame built from the logged field and compare the
 * keys and the resting place with the log. Pieces do not depend on one another, so a problem with
 * one does not disturb the check of the next.
 */
#include "standin/game_log_check.h"

#include <algorithm>
#include <istream>
#include <utility>
#include <variant>

#include "player/board.h"
#include "player/keys.h"
#include "player/pieces.h"
#include "player/turn.h"
#include "standin/game.h"

namespace tessolan {
namespace {

enum class TPieceOutcome { Played, Missed, Late, Problem };

struct TPieceVerdict {
    TPieceOutcome Outcome = TPieceOutcome::Problem;
    std::string Problem;
};

TPieceVerdict Problem(std::string text)
{
    return {TPieceOutcome::Problem, std::move(text)};
}

TPieceVerdict CheckPiece(const TPieceLine& logged, const TLogCheckOptions& options)
{
    // Tested first because SpawnPiece uses the number as an index into PieceShapes without a check
    // of its own.
    if (logged.Piece >= PieceCount)
        return Problem("there is no piece " + std::to_string(logged.Piece));
    const std::string receivedKeys = KeyNames(logged.Keys);
    if (logged.Keys.empty())
        return options.AllowMissed ? TPieceVerdict{TPieceOutcome::Missed, {}}
                                   : Problem("missed: the piece received no key");
    if (logged.GravityBeforeKeys)
        return {TPieceOutcome::Late, "keys " + receivedKeys + " came after gravity had moved the piece"};

    // The logged field holds only settled cells, so the piece has to be spawned before the
    // snapshot that the decision is made from.
    TGame game(logged.Field, options.Floor);
    if (!game.SpawnPiece(logged.Piece))
        return Problem("the piece cannot enter the logged field");
    TBoard snapshot = game.Snapshot();
    const TTurnResult turn = DecideTurn(snapshot);
    // Length and order count too: one key more or less than decided is a problem.
    if (!std::ranges::equal(logged.Keys, turn.Keys))
        return Problem("keys " + receivedKeys + ", the player decides " + KeyNames(turn.Keys.View()));

    // Results are ignored: a key that is blocked leaves the piece where it is, and the difference
    // shows in the landing.
    for (std::uint8_t key : turn.Keys)
        game.PressKey(key);
    const TLanding& landing = game.LastLanding();
    // HasPiece is still true when the keys held no effective down, and then there is no landing to
    // compare. Rows can be compared directly because both are taken before full rows are cleared.
    if (game.HasPiece() || landing.Slot != logged.Slot || landing.Column != logged.Column || landing.Row != logged.Row)
        return Problem("came to rest at slot " + std::to_string(logged.Slot) + " column " +
                       std::to_string(logged.Column) + " row " + std::to_string(logged.Row) +
                       ", the keys put it at slot " + std::to_string(landing.Slot) + " column " +
                       std::to_string(landing.Column) + " row " + std::to_string(landing.Row));
    return {TPieceOutcome::Played, {}};
}

} // namespace

TLogCheck CheckGameLog(std::istream& log, const TLogCheckOptions& options)
{
    TLogCheck check;
    std::string line;
    int lineNumber = 0;
    while (std::getline(log, line)) {
        // Malformed lines are counted as well, so the numbers in the reports match the lines of
        // the log, from 1.
        ++lineNumber;
        const auto report = [&check, lineNumber](const std::string& problem) {
            check.Problems.push_back("line " + std::to_string(lineNumber) + ": " + problem);
        };
        std::optional<TGameLogLine> read = ParseGameLogLine(line);
        if (!read) {
            report("malformed line");
        } else if (TEventLine* event = std::get_if<TEventLine>(&*read)) {
            check.Events.push_back({line, std::move(*event)});
        } else if (const TSummaryLine* summary = std::get_if<TSummaryLine>(&*read)) {
            // With several summaries in one log the last one wins.
            check.SummaryPieces = summary->Pieces;
            check.SummaryLines = summary->Lines;
            check.SummaryOver = summary->Over;
        } else {
            // Counted before the verdict, so pieces with a problem are included.
            ++check.Pieces;
            const TPieceVerdict verdict = CheckPiece(std::get<TPieceLine>(*read), options);
            if (verdict.Outcome == TPieceOutcome::Played)
                ++check.Played;
            else if (verdict.Outcome == TPieceOutcome::Missed)
                ++check.Missed;
            else
                report(verdict.Problem);
            if (verdict.Outcome == TPieceOutcome::Late)
                ++check.Late;
        }
    }
    return check;
}

} // namespace tessolan
