#pragma once

#include <cstdint>

#include "rules/board.h"

namespace tessolan {

// Where a dropped or fallen piece came to rest, and what its landing cleared.
struct TLanding {
    int Row = 0;
    int Column = 0;
    int Slot = 0;
    int LinesCleared = 0;
};

// The rules of the stand-in falling-blocks game on the same 23 x 10 field the player
// sees. A new piece enters in slot 0 with its box at row 0 of the spawn column; up turns
// it one slot on in place, left and right move it one column, down drops it straight
// down. Full rows are removed and everything above moves down. With a floor, the bottom
// row is a permanent filled row that is never removed.
class TGame {
public:
    static constexpr std::uint8_t EmptyCell = 0;
    static constexpr std::uint8_t FloorCell = 8;
    static constexpr std::uint8_t PlainBlock = 9; // a settled block of no known piece

    explicit TGame(bool floor = false);

    // A game whose settled field is given (any non-zero cell filled); with a floor,
    // its bottom row is the floor whatever the field holds there.
    TGame(const TBoard& field, bool floor);

    // Puts a new piece at the spawn position; false (and the game over) when it does not fit.
    bool SpawnPiece(int piece);

    bool Rotate();
    bool MoveLeft();
    bool MoveRight();
    // One arrow key as the game window takes it: up turns, left and right move, down
    // drops. Other keys do nothing. False when the key changed nothing.
    bool PressKey(std::uint8_t key);

    // Gravity: one row down, or the piece locks where it is.
    bool StepDown();
    TLanding Drop();

    bool HasPiece() const { return FPiece >= 0; }
    int Piece() const { return FPiece; }
    int Slot() const { return FSlot; }
    int Row() const { return FRow; }
    int Column() const { return FColumn; }
    bool Over() const { return FOver; }
    int Lines() const { return FLines; }
    int PiecesPlaced() const { return FPiecesPlaced; }
    const TLanding& LastLanding() const { return FLastLanding; }

    // What a cell shows: empty, the piece index + 1 of a settled or falling block, or the floor.
    std::uint8_t CellShown(int column, int row) const;

    // The field as the player reads it: 1 wherever CellShown is not empty.
    TBoard Snapshot() const;

private:
    bool FitsAt(int slot, int column, int row) const;
    TLanding Lock();

    bool FFloor;
    TBoard FCells; // settled cells as CellShown tells them
    int FPiece = -1;
    int FSlot = 0;
    int FRow = 0;
    int FColumn = 0;
    bool FOver = false;
    int FLines = 0;
    int FPiecesPlaced = 0;
    TLanding FLastLanding;
};

} // namespace tessolan
