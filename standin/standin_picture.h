#pragma once

#include <cstdint>
#include <vector>

#include "base/geometry.h"
#include "standin/game.h"
#include "standin/standin_layout.h"
#include "standin/standin_options.h"

namespace tessolan {

// One rectangle of the game's picture in one colour, 0xRRGGBB.
struct TPaint {
    TRect Area;
    std::uint32_t Color = 0;

    bool operator==(const TPaint&) const = default;
};

// The game's client area as rectangles painted in order, each over those before it. The
// score text and the pause screen's caption are drawn by the window over this and left out:
// they lie right of the frame and in the middle of a screen that shows no board.
using TPicture = std::vector<TPaint>;

TPicture DescribePicture(const TStandinLayout& layout, const TStandinOptions& options, const TGame& game, bool paused);

// The colour as a pixel read returns it (a Win32 COLORREF): red in the low byte. Its own
// inverse: it turns a pixel read back into 0xRRGGBB.
constexpr std::uint32_t ScreenColor(std::uint32_t rrggbb)
{
    return ((rrggbb >> 16) & 0xFFu) | (rrggbb & 0xFF00u) | ((rrggbb & 0xFFu) << 16);
}

// A picture laid out in a grid of pixels, for reading it pixel by pixel.
class TPictureRaster {
public:
    TPictureRaster(int width, int height);

    void Paint(const TPicture& picture);
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // 0xRRGGBB; the point lies in the raster.
    std::uint32_t ColorAt(TPoint point) const;

private:
    int FWidth;
    int FHeight;
    std::vector<std::uint32_t> FPixels;
};

} // namespace tessolan
