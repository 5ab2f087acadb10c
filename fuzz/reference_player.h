#pragma once

#include "fuzz/reference_pieces.h"
#include "rules/board.h"

namespace tessolan::reference {

// A second, deliberately plain implementation of the player's rules, written from the
// rules rather than from the player's code, for the fuzz targets to compare against.
// Positions are (column, row) of the mask box's top-left corner.

int RefIdentifyPiece(const TBoard& board, int column, int row);
void RefLiftPiece(TBoard& board, int piece, int column, int row);
bool RefDropPiece(const TRefMask& mask, TBoard& board, int column);
int RefClearFullLines(TBoard& board);
int RefRateBoard(const TBoard& board);

struct TRefMove {
    bool Found = false;
    int Column = 0;
    int Rotation = 0;
    int Score = 0;
};

// Every distinct rotation in every column, rotation first; the first strictly best
// placement wins. Only called with a piece 0 to 6.
TRefMove RefFindBestMove(const TBoard& board, int piece);

} // namespace tessolan::reference
