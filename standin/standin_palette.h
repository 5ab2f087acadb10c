#pragma once

#include <cstdint>

namespace tessolan {

// The colours of one filled cell, 0xRRGGBB: the face (which holds the cell's sample
// pixel) and the lighter and darker edges that make neighbouring blocks tell apart.
struct TCellColors {
    std::uint32_t Face;
    std::uint32_t Light;
    std::uint32_t Dark;
};

// For a cell value of TGame::CellShown other than empty: a piece index + 1, or the floor.
TCellColors CellColors(std::uint8_t cell);

// Whether a filled cell of any kind shows this colour anywhere (face or edge).
bool PaletteShows(std::uint32_t color);

// Whether this colour is the face of some filled cell.
bool PaletteHasFace(std::uint32_t color);

} // namespace tessolan
