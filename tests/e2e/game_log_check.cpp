#include "tests/e2e/game_log_check.h"

#include <istream>
#include <map>
#include <sstream>

#include "player/board.h"
#include "player/keys.h"
#include "player/pieces.h"
#include "player/turn.h"
#include "standin/game.h"

namespace tessolan {
namespace {

using TFields = std::map<std::string, std::string>;

TFields SplitFields(const std::string& line)
{
    TFields fields;
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
        const auto equals = word.find('=');
        if (equals != std::string::npos)
            fields[word.substr(0, equals)] = word.substr(equals + 1);
    }
    return fields;
}

bool ParseField(const std::string& text, TBoard& field)
{
    if (text.size() != static_cast<std::size_t>(BoardCellCount))
        return false;
    for (int cell = 0; cell < BoardCellCount; ++cell) {
        const char value = text[static_cast<std::size_t>(cell)];
        if (value != '0' && value != '1')
            return false;
        field.Cells[cell] = value == '1' ? 1 : 0;
    }
    return true;
}

// The problem with one piece line, or an empty string when it is as the player decided.
std::string CheckPiece(const TFields& fields, bool floor)
{
    TBoard field;
    int piece = -1, slot = -1, column = -1, row = -1;
    try {
        piece = std::stoi(fields.at("piece"));
        slot = std::stoi(fields.at("slot"));
        column = std::stoi(fields.at("column"));
        row = std::stoi(fields.at("row"));
        if (piece < 0 || piece >= PieceCount || !ParseField(fields.at("board"), field))
            return "malformed line";
        if (fields.at("gravity") != "no")
            return "missed: gravity moved the piece before the first key";
    } catch (const std::exception&) {
        return "malformed line";
    }

    TGame game(field, floor);
    if (!game.SpawnPiece(piece))
        return "the piece cannot enter the logged field";
    TBoard snapshot = game.Snapshot();
    const TTurnResult turn = DecideTurn(snapshot);
    const std::string expectedKeys = KeyNames(turn.Keys.View());
    const std::string& receivedKeys = fields.at("keys");
    if (receivedKeys != expectedKeys)
        return "keys " + receivedKeys + ", the player decides " + expectedKeys;

    for (std::uint8_t key : turn.Keys)
        game.PressKey(key);
    const TLanding& landing = game.LastLanding();
    if (game.HasPiece() || landing.Slot != slot || landing.Column != column || landing.Row != row)
        return "came to rest at slot " + std::to_string(slot) + " column " + std::to_string(column) + " row " +
               std::to_string(row) + ", the keys put it at slot " + std::to_string(landing.Slot) + " column " +
               std::to_string(landing.Column) + " row " + std::to_string(landing.Row);
    return {};
}

} // namespace

TLogCheck CheckGameLog(std::istream& log, bool floor)
{
    TLogCheck check;
    std::string line;
    int lineNumber = 0;
    while (std::getline(log, line)) {
        ++lineNumber;
        const TFields fields = SplitFields(line);
        if (line.rfind("summary ", 0) == 0) {
            check.SummaryPieces = fields.count("pieces") ? std::stoi(fields.at("pieces")) : -1;
            check.SummaryOver = fields.count("over") && fields.at("over") == "yes";
            continue;
        }
        ++check.Pieces;
        const std::string problem = CheckPiece(fields, floor);
        if (!problem.empty())
            check.Problems.push_back("line " + std::to_string(lineNumber) + ": " + problem);
    }
    return check;
}

} // namespace tessolan
