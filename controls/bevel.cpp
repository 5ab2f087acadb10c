/*
 * Draws an etched line as two filled rectangles, each one pixel high, in the parent's client
 * coordinates.
 */
#include "controls/bevel.h"

namespace tessolan {

namespace {

void FillRow(HDC dc, int left, int top, int width, COLORREF colour)
{
    const RECT row{left, top, left + width, top + 1};
    // The stock DC_BRUSH takes its colour from the DC, so no brush has to be made and deleted for
    // each row.
    SetDCBrushColor(dc, colour);
    FillRect(dc, &row, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

} // namespace

void TBevel::Paint(HDC dc)
{
    FillRow(dc, Left(), Top(), Bounds().Width, GetSysColor(COLOR_BTNSHADOW));
    FillRow(dc, Left(), Top() + 1, Bounds().Width, GetSysColor(COLOR_BTNHIGHLIGHT));
}

} // namespace tessolan
