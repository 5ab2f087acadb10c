/*
 * Spells out a placement as key presses: one turn and two columns left of the spawn column give
 * up, left, left, down.
 */
#include "player/key_sequence.h"

#include "rules/keys.h"
#include "rules/pieces.h"

namespace tessolan {

// Turns, steps and drop together must fit MaxTurnKeys.
TKeySequence MakeKeySequence(int column, int rotation)
{
    TKeySequence sequence;
    auto press = [&sequence](std::uint8_t key, int times) {
        for (int i = 0; i < times; ++i)
            sequence.Keys[sequence.Count++] = key;
    };
    press(KeyUp, rotation);
    if (column <= SpawnColumn)
        press(KeyLeft, SpawnColumn - column);
    else
        press(KeyRight, column - SpawnColumn);
    press(KeyDown, 1);
    return sequence;
}

} // namespace tessolan
