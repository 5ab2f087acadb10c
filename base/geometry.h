#pragma once

namespace tessolan {

// Screen and client positions and sizes in pixels; y grows downwards.
struct TPoint {
    int X = 0;
    int Y = 0;

    bool operator==(const TPoint&) const = default;
};

struct TSize {
    int Width = 0;
    int Height = 0;

    bool operator==(const TSize&) const = default;
};

// Right and bottom are exclusive.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    bool Contains(TPoint point) const
    {
        return point.X >= Left && point.X < Right && point.Y >= Top && point.Y < Bottom;
    }

    bool operator==(const TRect&) const = default;
};

// A control's place in its parent's client area, the way the form descriptions give it.
struct TBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    TRect Rect() const { return {Left, Top, Left + Width, Top + Height}; }

    bool operator==(const TBounds&) const = default;
};

} // namespace tessolan
