/*
 * Draws a board picture with a newly entered piece painted on it, and lists the keys expected for
 * that piece.
 */
#include "tests/gamelink/game_with_new_piece.h"

#include "player/mechanics.h"
#include "rules/keys.h"
#include "rules/pieces.h"

namespace tessolan {

TGameWithNewPiece::TGameWithNewPiece()
{
    DrawBoardPicture(WindowSystem, Picture);
    TBoard piece;
    // On an empty board of its own only the piece's cells are non-zero, so the loop paints nothing
    // else.
    PlacePiece(PieceShapes[0][0], piece, SpawnColumn, 0);
    for (int row = 0; row < BoardRows; ++row)
        for (int column = 0; column < BoardColumns; ++column)
            if (piece.At(column, row) != 0)
                FillCell(WindowSystem, Picture, column, row, Picture.Filled);
}

std::vector<TSentKey> TGameWithNewPiece::PlayedKeys() const
{
    const TWindowHandle game = WindowSystem.Window();
    return {{game, KeyLeft}, {game, KeyLeft}, {game, KeyLeft}, {game, KeyLeft}, {game, KeyLeft}, {game, KeyDown}};
}

} // namespace tessolan
