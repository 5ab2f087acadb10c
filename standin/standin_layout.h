#pragma once

#include "standin/standin_options.h"

namespace tessolan {

// A rectangle in client pixels, right and bottom exclusive.
struct TPixelRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    bool operator==(const TPixelRect&) const = default;
};

// Where everything of the game's picture lies in the window's client area: the board
// with its cells edge to edge, the frame around it beyond the gap, and the score text
// to the right of the frame, off the board's rows scanned by a reader.
struct TStandinLayout {
    TPixelRect Board;
    // The frame is the outer rectangle less the inner one.
    TPixelRect FrameOuter;
    TPixelRect FrameInner;
    int CellWidth = 0;
    int CellHeight = 0;
    int TextLeft = 0;
    int TextTop = 0;
    int ClientWidth = 0;
    int ClientHeight = 0;

    TPixelRect Cell(int row, int column) const;
};

TStandinLayout LayOut(const TStandinOptions& options);

} // namespace tessolan
