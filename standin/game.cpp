/*
 * Plays the falling-blocks rules on a field of settled cells, with the falling piece kept apart as
 * an index, slot, row and column. Moves test the new position with FitsAt before they change
 * anything, so a refused move leaves the piece as it was. Drop and StepDown end in Lock, which
 * writes the piece into the field and sets FPiece to -1; only then can SpawnPiece bring in the
 * next one.
 */
#include "standin/game.h"

#include <algorithm>

#include "rules/field.h"
#include "rules/keys.h"
#include "rules/pieces.h"

namespace tessolan {

TGame::TGame(bool floor) : FFloor(floor)
{
    if (FFloor)
        std::fill_n(FCells.Cells.end() - BoardColumns, BoardColumns, FloorCell);
}

TGame::TGame(const TBoard& field, bool floor) : TGame(floor)
{
    // With a floor the last row is left out of the copy, which keeps the cells the delegated
    // constructor filled.
    const int playRows = FFloor ? BoardRows - 1 : BoardRows;
    for (int cell = 0; cell < playRows * BoardColumns; ++cell)
        FCells.Cells[cell] = field.Cells[cell] != 0 ? PlainBlock : EmptyCell;
}

bool TGame::PressKey(std::uint8_t key)
{
    switch (key) {
    case KeyUp:
        return Rotate();
    case KeyLeft:
        return MoveLeft();
    case KeyRight:
        return MoveRight();
    case KeyDown:
        if (!HasPiece())
            return false;
        // Down counts as a change even when the piece cannot fall further, because Drop still
        // locks it.
        Drop();
        return true;
    default:
        return false;
    }
}

// Needs a piece in play, since FPiece indexes the shape table.
bool TGame::FitsAt(int slot, int column, int row) const
{
    return PieceFits(FCells, PieceShapes[FPiece][slot], column, row);
}

bool TGame::SpawnPiece(int piece)
{
    if (FOver || HasPiece())
        return false;
    FPiece = piece;
    FSlot = 0;
    FRow = 0;
    FColumn = SpawnColumn;
    if (!FitsAt(FSlot, FColumn, FRow)) {
        // The piece that did not fit is taken back, so HasPiece is false and the field shows
        // settled cells only.
        FPiece = -1;
        FOver = true;
        return false;
    }
    return true;
}

bool TGame::Rotate()
{
    if (!HasPiece())
        return false;
    const int next = (FSlot + 1) % RotationSlots;
    if (!FitsAt(next, FColumn, FRow))
        return false;
    FSlot = next;
    return true;
}

bool TGame::MoveLeft()
{
    if (!HasPiece() || !FitsAt(FSlot, FColumn - 1, FRow))
        return false;
    --FColumn;
    return true;
}

bool TGame::MoveRight()
{
    if (!HasPiece() || !FitsAt(FSlot, FColumn + 1, FRow))
        return false;
    ++FColumn;
    return true;
}

bool TGame::StepDown()
{
    if (!HasPiece())
        return false;
    if (FitsAt(FSlot, FColumn, FRow + 1)) {
        ++FRow;
        return true;
    }
    Lock();
    return false;
}

TLanding TGame::Drop()
{
    // Without a piece nothing is placed or counted; the previous landing is returned, all zeros
    // before the first.
    if (!HasPiece())
        return FLastLanding;
    while (FitsAt(FSlot, FColumn, FRow + 1))
        ++FRow;
    return Lock();
}

TLanding TGame::Lock()
{
    // Stored as index + 1, since piece 0 would otherwise look like an empty cell.
    PlacePiece(PieceShapes[FPiece][FSlot], FCells, FColumn, FRow, static_cast<std::uint8_t>(FPiece + 1));

    TRows floor;
    if (FFloor)
        floor.set(BoardRows - 1);
    // The row is taken before full rows are cleared, so it tells where the piece came to rest, not
    // where its blocks end up.
    FLastLanding = {FRow, FColumn, FSlot, 0};
    FLastLanding.LinesCleared = ClearFullRows(FCells, floor);
    FLines += FLastLanding.LinesCleared;
    ++FPiecesPlaced;
    FPiece = -1;
    return FLastLanding;
}

std::uint8_t TGame::CellShown(int column, int row) const
{
    if (HasPiece()) {
        const int r = row - FRow;
        const int c = column - FColumn;
        // The bounds test must come before At; an empty cell inside the box falls through to the
        // settled cell behind it.
        if (r >= 0 && r < MaskSize && c >= 0 && c < MaskSize && PieceShapes[FPiece][FSlot].At(c, r) != 0)
            return static_cast<std::uint8_t>(FPiece + 1);
    }
    return FCells.At(column, row);
}

TBoard TGame::Snapshot() const
{
    TBoard board;
    for (int row = 0; row < BoardRows; ++row)
        for (int column = 0; column < BoardColumns; ++column)
            board.At(column, row) = CellShown(column, row) != EmptyCell ? 1 : 0;
    return board;
}

} // namespace tessolan
