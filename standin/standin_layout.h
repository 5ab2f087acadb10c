#pragma once

#include "base/geometry.h"
#include "standin/standin_options.h"

namespace tessolan {

// Where everything of the game's picture lies in the window's client area: the board
// with its cells edge to edge, the frame around it beyond the gap, and the score text
// to the right of the frame, off the board's rows scanned by a reader.
struct TStandinLayout {
    TRect Board;
    // The frame is the outer rectangle less the inner one.
    TRect FrameOuter;
    TRect FrameInner;
    int CellWidth = 0;
    int CellHeight = 0;
    int TextLeft = 0;
    int TextTop = 0;
    int ClientWidth = 0;
    int ClientHeight = 0;

    TRect CellArea(int column, int row) const;
};

TStandinLayout LayOut(const TStandinOptions& options);

} // namespace tessolan
