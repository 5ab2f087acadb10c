/*
 * Makes a GDI font of fixed face and size.
 */
#include "controls/font.h"

namespace tessolan {

HFONT CreateFormFont()
{
    // A negative height means character height rather than cell height: 8 * 96 / 72 = 10.67,
    // rounded to 11.
    return CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
}

} // namespace tessolan
