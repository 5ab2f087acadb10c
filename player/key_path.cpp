#include "player/key_path.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "player/mechanics.h"
#include "rules/pieces.h"

namespace tessolan {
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

bool KeysFitOnRows(const TBoard& stack, int piece, int column, int rotation, const TKeySequence& keys, int fromRow,
                   int toRow)
{
    // Dropped from any of these rows, the piece must come to rest where a drop from the spawn
    // row brings it, so it may not pass below a ledge that would have stopped it there.
    for (int row = 0; row <= toRow; ++row)
        if (!PieceFits(stack, PieceShapes[piece][rotation], column, row))
            return false;
    for (int row = fromRow; row <= toRow; ++row)
        if (!KeyPathFitsOnRow(stack, piece, keys, row))
            return false;
    return true;
}

std::optional<TKeySequence> KeysFittingTwoRows(const TBoard& stack, int piece, int column, int rotation, int row)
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
        if (KeysFitOnRows(stack, piece, column, rotation, keys, row, row + 1))
            return keys;
    } while (std::next_permutation(first, last));
    return std::nullopt;
}

} // namespace tessolan
