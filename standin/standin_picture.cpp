#include "standin/standin_picture.h"

#include <algorithm>
#include <cstddef>

#include "rules/board.h"
#include "standin/standin_palette.h"

namespace tessolan {

namespace {

// A block with one-pixel lighter top and left edges and darker bottom and right edges,
// drawn only where the cell is large enough to keep its centre on the face.
void AddBlock(TPicture& picture, const TRect& cell, const TCellColors& colors)
{
    picture.push_back({cell, colors.Face});
    if (cell.Right - cell.Left < 3 || cell.Bottom - cell.Top < 3)
        return;
    picture.push_back({{cell.Left, cell.Top, cell.Right, cell.Top + 1}, colors.Light});
    picture.push_back({{cell.Left, cell.Top, cell.Left + 1, cell.Bottom}, colors.Light});
    picture.push_back({{cell.Left, cell.Bottom - 1, cell.Right, cell.Bottom}, colors.Dark});
    picture.push_back({{cell.Right - 1, cell.Top, cell.Right, cell.Bottom}, colors.Dark});
}

} // namespace

TPicture DescribePicture(const TStandinLayout& layout, const TStandinOptions& options, const TGame& game, bool paused)
{
    const TRect client{0, 0, layout.ClientWidth, layout.ClientHeight};
    // No frame and no board anywhere on the pause screen: a reader must see that this is not the game.
    if (paused)
        return {{client, options.PauseColor}};
    TPicture picture{{client, options.Background}};
    if (options.Frame > 0) {
        picture.push_back({layout.FrameOuter, options.FrameColor});
        picture.push_back({layout.FrameInner, options.Background});
    }
    picture.push_back({layout.Board, options.EmptyColor});
    for (int row = 0; row < BoardRows; ++row) {
        for (int column = 0; column < BoardColumns; ++column) {
            const std::uint8_t cell = game.CellShown(column, row);
            if (cell != TGame::EmptyCell)
                AddBlock(picture, layout.CellArea(column, row), CellColors(cell));
        }
    }
    return picture;
}

TPictureRaster::TPictureRaster(int width, int height)
    : FWidth(width),
      FHeight(height),
      FPixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
{
}

void TPictureRaster::Paint(const TPicture& picture)
{
    for (const TPaint& paint : picture) {
        const int left = std::max(paint.Area.Left, 0);
        const int right = std::min(paint.Area.Right, FWidth);
        if (left >= right)
            continue;
        for (int y = std::max(paint.Area.Top, 0); y < std::min(paint.Area.Bottom, FHeight); ++y) {
            const auto rowStart = FPixels.begin() + static_cast<std::ptrdiff_t>(y) * FWidth;
            std::fill(rowStart + left, rowStart + right, paint.Color);
        }
    }
}

std::uint32_t TPictureRaster::ColorAt(TPoint point) const
{
    return FPixels[static_cast<std::size_t>(point.Y) * static_cast<std::size_t>(FWidth) +
                   static_cast<std::size_t>(point.X)];
}

} // namespace tessolan
