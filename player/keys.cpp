/*
 * Turns a placement into key presses and gives keys readable names for messages.
 */
#include "player/keys.h"

#include "player/pieces.h"

namespace tessolan {

TKeySequence MakeKeySequence(int column, int rotation)
{
    TKeySequence sequence;
    auto press = [&sequence](std::uint8_t key, int times) {
        for (int i = 0; i < times; ++i)
            sequence.Keys[sequence.Count++] = key;
    };
    press(KeyUp, rotation);
    // The spawn column itself lands here and adds no sideways press.
    if (column <= SpawnColumn)
        press(KeyLeft, SpawnColumn - column);
    else
        press(KeyRight, column - SpawnColumn);
    press(KeyDown, 1);
    return sequence;
}

namespace {

const char* KeyName(std::uint8_t key)
{
    switch (key) {
    case KeyLeft: return "LEFT";
    case KeyUp: return "UP";
    case KeyRight: return "RIGHT";
    case KeyDown: return "DOWN";
    // An unknown code still leaves a mark, so the names match the keys in number.
    default: return "?";
    }
}

} // namespace

std::string KeyNames(std::span<const std::uint8_t> keys)
{
    std::string names;
    for (std::uint8_t key : keys) {
        // No comma leads the text, and no keys give an empty string.
        if (!names.empty())
            names += ',';
        names += KeyName(key);
    }
    return names;
}

} // namespace tessolan
