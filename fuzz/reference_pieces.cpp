#include "fuzz/reference_pieces.h"

namespace tessolan::reference {
namespace {

// Slot 0 is the entry orientation; each further slot is the previous one turned a
// quarter-turn counter-clockwise and pushed into the top-left corner.
constexpr const char* ShapeText[RefPieceCount][RefSlotCount] = {
    {"1111/0000/0000/0000", "1000/1000/1000/1000", "1111/0000/0000/0000", "1000/1000/1000/1000"}, // I
    {"1100/1100/0000/0000", "1100/1100/0000/0000", "1100/1100/0000/0000", "1100/1100/0000/0000"}, // O
    {"1110/1000/0000/0000", "1000/1000/1100/0000", "0010/1110/0000/0000", "1100/0100/0100/0000"}, // L
    {"1110/0010/0000/0000", "1100/1000/1000/0000", "1000/1110/0000/0000", "0100/0100/1100/0000"}, // J
    {"0100/1110/0000/0000", "0100/1100/0100/0000", "1110/0100/0000/0000", "1000/1100/1000/0000"}, // T
    {"1100/0110/0000/0000", "0100/1100/1000/0000", "1100/0110/0000/0000", "0100/1100/1000/0000"}, // Z
    {"0110/1100/0000/0000", "1000/1100/0100/0000", "0110/1100/0000/0000", "1000/1100/0100/0000"}, // S
};

constexpr int RotationCounts[RefPieceCount] = {2, 1, 4, 4, 4, 2, 2};

// "abcd/efgh/ijkl/mnop": four rows of four digits, separated by slashes.
constexpr TRefMask ParseMask(const char* text)
{
    TRefMask mask{};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            mask[row][column] = text[row * 5 + column] == '1' ? 1 : 0;
    return mask;
}

constexpr std::array<std::array<TRefMask, RefSlotCount>, RefPieceCount> ParseCatalogue()
{
    std::array<std::array<TRefMask, RefSlotCount>, RefPieceCount> shapes{};
    for (int piece = 0; piece < RefPieceCount; ++piece)
        for (int slot = 0; slot < RefSlotCount; ++slot)
            shapes[piece][slot] = ParseMask(ShapeText[piece][slot]);
    return shapes;
}

constexpr auto Shapes = ParseCatalogue();

} // namespace

const TRefMask& RefShape(int piece, int slot)
{
    return Shapes[piece][slot];
}

int RefRotationCount(int piece)
{
    return RotationCounts[piece];
}

} // namespace tessolan::reference
