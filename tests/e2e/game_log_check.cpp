/*
 * Replays a written game log against the player's own decisions and records where the two differ.
 * CheckGameLog reads a line at a time, SplitLine breaks it into words and fields, and the first
 * word decides whether it is an event, the summary or a piece. CheckPiece judges a piece line by
 * itself: it rebuilds the logged board in a fresh TGame, has DecideTurn choose the keys, presses
 * them and compares the landing. No game state passes from one piece line to the next, so a bad
 * line does not spoil the verdict on later ones.
 */
#include "tests/e2e/game_log_check.h"

#include <charconv>
#include <istream>
#include <sstream>
#include <utility>

#include "player/board.h"
#include "player/keys.h"
#include "player/pieces.h"
#include "player/turn.h"
#include "standin/game.h"

namespace tessolan {
namespace {

using TFields = std::map<std::string, std::string>;

// A line's name=value fields and the plain words before them: "summary", or "event"
// and the event's name; a piece line has none.
struct TLogLine {
    std::vector<std::string> Words;
    TFields Fields;
};

// A word splits at its first '=', so "keys=" gives an empty value and "a=b=c" the value "b=c". A
// repeated name keeps its last value, and a plain word after the first field is dropped.
TLogLine SplitLine(const std::string& line)
{
    TLogLine split;
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
        const auto equals = word.find('=');
        if (equals != std::string::npos)
            split.Fields[word.substr(0, equals)] = word.substr(equals + 1);
        else if (split.Fields.empty())
            split.Words.push_back(word);
    }
    return split;
}

// A whole field of digits, or false.
bool ReadNumber(const TFields& fields, const char* name, int& value)
{
    const auto found = fields.find(name);
    if (found == fields.end())
        return false;
    const std::string& text = found->second;
    // from_chars would accept a leading minus sign; refusing it here means a number that was read
    // is never negative, so callers can start from -1 as "not read".
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // For "12x" the parse stops at the x, so end falls short and the result is false although
    // value is already 12. A number too large for an int sets error and leaves value as it was.
    return error == std::errc() && end == text.data() + text.size();
}

bool ReadField(const TFields& fields, TBoard& field)
{
    const auto found = fields.find("board");
    if (found == fields.end() || found->second.size() != static_cast<std::size_t>(BoardCellCount))
        return false;
    // Cells are written as they are checked, so the board is usable only when the result is true.
    for (int cell = 0; cell < BoardCellCount; ++cell) {
        const char value = found->second[static_cast<std::size_t>(cell)];
        if (value != '0' && value != '1')
            return false;
        field.Cells[cell] = value == '1' ? 1 : 0;
    }
    return true;
}

enum class TPieceOutcome { Played, Missed, Problem };

struct TPieceVerdict {
    TPieceOutcome Outcome = TPieceOutcome::Problem;
    std::string Problem;
};

TPieceVerdict Problem(std::string text)
{
    return {TPieceOutcome::Problem, std::move(text)};
}

TPieceVerdict CheckPiece(const TFields& fields, const TLogCheckOptions& options)
{
    TBoard field;
    int piece = -1, slot = -1, column = -1, row = -1;
    const auto keys = fields.find("keys");
    const auto gravity = fields.find("gravity");
    // The order matters: piece is bounded before SpawnPiece sees it, and gravity is dereferenced
    // only after the test that it was found. Slot, column and row get no upper limit here, since a
    // wrong one fails the landing comparison below.
    if (!ReadNumber(fields, "piece", piece) || !ReadNumber(fields, "slot", slot) ||
        !ReadNumber(fields, "column", column) || !ReadNumber(fields, "row", row) || piece >= PieceCount ||
        !ReadField(fields, field) || keys == fields.end() || gravity == fields.end() ||
        (gravity->second != "yes" && gravity->second != "no"))
        return Problem("malformed line");

    const std::string& receivedKeys = keys->second;
    // Tested before gravity, so a piece without keys is judged as missed even when gravity moved
    // it.
    if (receivedKeys.empty())
        return options.AllowMissed ? TPieceVerdict{TPieceOutcome::Missed, {}}
                                   : Problem("missed: the piece received no key");
    if (gravity->second == "yes")
        return Problem("keys " + receivedKeys + " came after gravity had moved the piece");

    TGame game(field, options.Floor);
    // The piece has to be spawned before the snapshot, which is all that DecideTurn is given to
    // choose from.
    if (!game.SpawnPiece(piece))
        return Problem("the piece cannot enter the logged field");
    TBoard snapshot = game.Snapshot();
    const TTurnResult turn = DecideTurn(snapshot);
    const std::string expectedKeys = KeyNames(turn.Keys.View());
    // The whole key text is compared, so a different order or an extra key is a problem even if
    // the piece would land in the same place.
    if (receivedKeys != expectedKeys)
        return Problem("keys " + receivedKeys + ", the player decides " + expectedKeys);

    for (std::uint8_t key : turn.Keys)
        game.PressKey(key);
    const TLanding& landing = game.LastLanding();
    // A piece still in play after the last key has not come to rest, so it fails whatever the last
    // landing says.
    if (game.HasPiece() || landing.Slot != slot || landing.Column != column || landing.Row != row)
        return Problem("came to rest at slot " + std::to_string(slot) + " column " + std::to_string(column) + " row " +
                       std::to_string(row) + ", the keys put it at slot " + std::to_string(landing.Slot) +
                       " column " + std::to_string(landing.Column) + " row " + std::to_string(landing.Row));
    return {TPieceOutcome::Played, {}};
}

} // namespace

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
        TLogLine split = SplitLine(line);
        const std::string kind = split.Words.empty() ? std::string() : split.Words.front();
        if (kind == "event") {
            if (split.Words.size() != 2)
                report("malformed line");
            else
                check.Events.push_back({split.Words[1], std::move(split.Fields), line});
            continue;
        }
        if (kind == "summary") {
            // Stays -1 when the field is absent, which leaves SummaryPieces as it is for a log
            // with no summary, but with a problem reported as well. With several summary lines the
            // last one counts.
            int pieces = -1;
            if (!ReadNumber(split.Fields, "pieces", pieces))
                report("malformed line");
            check.SummaryPieces = pieces;
            check.SummaryOver = split.Fields.count("over") != 0 && split.Fields.at("over") == "yes";
            continue;
        }
        // Whatever is neither event nor summary counts as a piece, so a blank line raises Pieces
        // and is reported as malformed.
        ++check.Pieces;
        const TPieceVerdict verdict = CheckPiece(split.Fields, options);
        if (verdict.Outcome == TPieceOutcome::Played)
            ++check.Played;
        else if (verdict.Outcome == TPieceOutcome::Missed)
            ++check.Missed;
        else
            report(verdict.Problem);
    }
    return check;
}

} // namespace tessolan
