/*
 * Keeps a GDI bitmap together with the size and see-through colour read from it. Loading and
 * copying both end in Measure, so that the stored values match the new handle when Draw uses them.
 */
#include "controls/bitmap.h"

#include <stdexcept>
#include <string>

namespace tessolan {

void TBitmap::LoadFromResourceName(const char* resourceName)
{
    FHandle.Reset(static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), resourceName, IMAGE_BITMAP, 0, 0, 0)));
    if (FHandle.Get() == nullptr)
        throw std::runtime_error(std::string("Resource ") + resourceName + " not found.");
    Measure();
}

void TBitmap::Assign(const TBitmap& source)
{
    FHandle.Reset(static_cast<HBITMAP>(CopyImage(source.FHandle.Get(), IMAGE_BITMAP, 0, 0, 0)));
    Measure();
}

void TBitmap::Measure()
{
    BITMAP info{};
    if (FHandle.Get() == nullptr || GetObjectA(FHandle.Get(), sizeof info, &info) == 0) {
        // FTransparentColor may keep an older value here; Draw returns before using it when there
        // is no handle.
        FWidth = FHeight = 0;
        return;
    }
    FWidth = info.bmWidth;
    FHeight = info.bmHeight;
    const TMemoryDC dc(nullptr);
    const TSelection selected(dc.Get(), FHandle.Get());
    // GetPixel reads only from a bitmap selected into a DC. Its rows count from the top, so in a
    // picture 16 pixels high the bottom row is 15.
    FTransparentColor = GetPixel(dc.Get(), 0, FHeight - 1);
}

void TBitmap::Draw(HDC dc, int x, int y) const
{
    if (FHandle.Get() == nullptr)
        return;
    const TMemoryDC source(dc);
    const TSelection selected(source.Get(), FHandle.Get());
    GdiTransparentBlt(dc, x, y, FWidth, FHeight, source.Get(), 0, 0, FWidth, FHeight, FTransparentColor);
}

} // namespace tessolan
