#pragma once

#include <windows.h>

#include "win32/system_handles.h"

namespace tessolan {

// An icon loaded from an ICON resource of the program at 32 x 32 pixels.
class TIcon {
public:
    // Throws when the program has no such resource.
    explicit TIcon(const char* resourceName);

    static constexpr int Size = 32;

    // Draws the icon through its mask.
    void Draw(HDC dc, int x, int y) const;

private:
    TIconHandle FHandle;
};

} // namespace tessolan
