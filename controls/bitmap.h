#pragma once

#include <windows.h>

#include "win32/gdi_handles.h"

namespace tessolan {

// A picture loaded from a BITMAP resource of the program. Its see-through colour is the
// colour of its bottom-left pixel.
class TBitmap {
public:
    TBitmap() = default;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // Throws when the program has no such resource.
    void LoadFromResourceName(const char* resourceName);
    // Replaces this picture with a copy of another.
    void Assign(const TBitmap& source);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

    // Draws the picture at its own size, leaving out the pixels of the see-through colour.
    void Draw(HDC dc, int x, int y) const;

private:
    void Measure();

    TGdiObject<HBITMAP> FHandle;
    int FWidth = 0;
    int FHeight = 0;
    COLORREF FTransparentColor = 0;
};

} // namespace tessolan
