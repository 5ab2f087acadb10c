#pragma once

#include <windows.h>

#include "win32/owned_handle.h"

namespace tessolan {

struct TDeleteGdiObject {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};

// A bitmap, brush, font or region that is ours to delete.
template <typename THandle>
using TGdiObject = TOwnedHandle<THandle, TDeleteGdiObject>;

// A device context from GetDC, given back with its window.
class TWindowDC {
public:
    explicit TWindowDC(HWND window) : FWindow(window), FDC(GetDC(window)) {}
    ~TWindowDC()
    {
        if (FDC != nullptr)
            ReleaseDC(FWindow, FDC);
    }
    TWindowDC(const TWindowDC&) = delete;
    TWindowDC& operator=(const TWindowDC&) = delete;

    HDC Get() const { return FDC; }

private:
    HWND FWindow;
    HDC FDC;
};

// The painting context of a WM_PAINT message.
class TPaintDC {
public:
    explicit TPaintDC(HWND window) : FWindow(window), FDC(BeginPaint(window, &FPaint)) {}
    ~TPaintDC() { EndPaint(FWindow, &FPaint); }
    TPaintDC(const TPaintDC&) = delete;
    TPaintDC& operator=(const TPaintDC&) = delete;

    HDC Get() const { return FDC; }

private:
    HWND FWindow;
    PAINTSTRUCT FPaint{};
    HDC FDC;
};

// A memory device context compatible with another one (null: with the screen).
class TMemoryDC {
public:
    explicit TMemoryDC(HDC compatibleWith) : FDC(CreateCompatibleDC(compatibleWith)) {}
    ~TMemoryDC()
    {
        if (FDC != nullptr)
            DeleteDC(FDC);
    }
    TMemoryDC(const TMemoryDC&) = delete;
    TMemoryDC& operator=(const TMemoryDC&) = delete;

    HDC Get() const { return FDC; }

private:
    HDC FDC;
};

// Selects an object into a device context and puts the previous one back.
class TSelection {
public:
    TSelection(HDC dc, HGDIOBJ object) : FDC(dc), FPrevious(SelectObject(dc, object)) {}
    ~TSelection()
    {
        if (FPrevious != nullptr)
            SelectObject(FDC, FPrevious);
    }
    TSelection(const TSelection&) = delete;
    TSelection& operator=(const TSelection&) = delete;

private:
    HDC FDC;
    HGDIOBJ FPrevious;
};

} // namespace tessolan
