#include "player/key_path.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "player/mechanics.h"
#include "player/pieces.h"

namespace tessolan {
namespace {

// The spawn row and the row below it: the piece may have fallen one row by the time the
// first key comes, however soon it comes.
constexpr int TopRows = 2;

} // namespace

bool KeyPathFitsOnRow(const TBoard& stack, int piece, const TKeySequence& keys, int row)
{
    int slot = 0;
    int column = SpawnColumn;
    if (!PieceFits(stack, PieceShapes[piece][slot], column, row))
        return false;
    for (std::uint8_t key : keys) {
        if (key == KeyUp)
            slot = (slot + 1) % RotationSlots;
        else if (key == KeyLeft)
            --column;
        else if (key == KeyRight)
            ++column;
        else
            continue;
        if (!PieceFits(stack, PieceShapes[piece][slot], column, row))
            return false;
    }
    return true;
}

std::optional<TKeySequence> KeysFittingTheTopRows(const TBoard& stack, int piece, int column, int rotation)
{
    const int steps = std::abs(column - SpawnColumn);
    const std::uint8_t stepKey = column < SpawnColumn ? KeyLeft : KeyRight;
    // Which of the keys before the drop are steps; false first, so the orders run from the
    // usual one, all turns first, to all steps first.
    std::array<bool, MaxTurnKeys> isStep{};
    const auto first = isStep.begin();
    const auto last = first + rotation + steps;
    std::fill(first + rotation, last, true);
    do {
        TKeySequence keys;
        for (auto at = first; at != last; ++at)
            keys.Keys[static_cast<std::size_t>(keys.Count++)] = *at ? stepKey : KeyUp;
        keys.Keys[static_cast<std::size_t>(keys.Count++)] = KeyDown;
        bool fits = true;
        for (int row = 0; row < TopRows && fits; ++row)
            fits = KeyPathFitsOnRow(stack, piece, keys, row);
        if (fits)
            return keys;
    } while (std::next_permutation(first, last));
    return std::nullopt;
}

} // namespace tessolan
