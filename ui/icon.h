#pragma once

#include <windows.h>

namespace tessolan {

// An icon loaded from an ICON resource of the program at 32 x 32 pixels.
class TIcon {
public:
    // Throws when the program has no such resource.
    explicit TIcon(const char* resourceName);
    ~TIcon();
    TIcon(const TIcon&) = delete;
    TIcon& operator=(const TIcon&) = delete;

    static constexpr int Size = 32;

    // Draws the icon through its mask.
    void Draw(HDC dc, int x, int y) const;

private:
    HICON FHandle;
};

} // namespace tessolan
