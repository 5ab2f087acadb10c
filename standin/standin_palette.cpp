#include "standin/standin_palette.h"

#include <array>

namespace tessolan {

namespace {

constexpr std::uint32_t Blend(std::uint32_t color, std::uint32_t toward)
{
    std::uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t a = (color >> shift) & 0xFFu;
        const std::uint32_t b = (toward >> shift) & 0xFFu;
        result |= ((a + b) / 2) << shift;
    }
    return result;
}

constexpr TCellColors Shaded(std::uint32_t face)
{
    return {face, Blend(face, 0xFFFFFF), Blend(face, 0x000000)};
}

// Index 0 is never drawn (empty cells show the empty colour); 1 to 7 are the pieces
// I, O, L, J, T, Z, S and 8 the floor.
constexpr std::array<TCellColors, 9> Palette{
    Shaded(0x000000), Shaded(0x00C8E6), Shaded(0xE6D200), Shaded(0xE68200), Shaded(0x2850E6),
    Shaded(0xA028D2), Shaded(0xDC2828), Shaded(0x28C83C), Shaded(0x78787C),
};

} // namespace

TCellColors CellColors(std::uint8_t cell)
{
    return Palette.at(cell);
}

bool PaletteShows(std::uint32_t color)
{
    for (std::size_t cell = 1; cell < Palette.size(); ++cell) {
        const TCellColors& colors = Palette[cell];
        if (colors.Face == color || colors.Light == color || colors.Dark == color)
            return true;
    }
    return false;
}

bool PaletteHasFace(std::uint32_t color)
{
    for (std::size_t cell = 1; cell < Palette.size(); ++cell)
        if (Palette[cell].Face == color)
            return true;
    return false;
}

} // namespace tessolan
