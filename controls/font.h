#pragma once

#include <windows.h>

namespace tessolan {

// The font of both forms and everything on them: "MS Sans Serif", 8 points at 96 pixels
// per inch, regular. The caller owns the font.
HFONT CreateFormFont();

} // namespace tessolan
