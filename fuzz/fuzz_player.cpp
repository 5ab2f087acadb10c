// Compares the player's mechanics and move choice with the plain reference on arbitrary
// boards and pieces; aborts with both results on the first difference.
//
// Input: byte 0 the piece (value mod 8, 7 meaning no piece); byte 1 the box row (mod 20)
// and byte 2 the box column (mod 7) for IdentifyPiece and LiftPiece; byte 3 the drop's
// slot (low two bits) and column (the rest mod 14, minus 2, so -2 to 11); byte 4 flags
// (bit 0: keep cell bytes as they are instead of reducing them to 0 or 1); then one byte
// a cell from the bottom row up, left to right, so short inputs give low stacks.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/reference_pieces.h"
#include "fuzz/reference_player.h"
#include "player/mechanics.h"
#include "player/move_choice.h"
#include "rules/pieces.h"

namespace tessolan {
namespace {

using namespace reference;

// One decoded input, shared unchanged by the checks, which work on copies of Board. Piece is -1
// for no piece and must not be used as a table index then.
struct TPlayerCase {
    TBoard Board;
    int Piece = -1;
    int BoxRow = 0;
    int BoxColumn = 0;
    int DropSlot = 0;
    int DropColumn = 0;
};

constexpr std::size_t HeaderSize = 5;

TPlayerCase Decode(const std::uint8_t* data, std::size_t size)
{
    // Bytes past the end read as 0, so an input of any length decodes. An empty one gives piece 0,
    // the box at row 0 column 0, and a drop of slot 0 at column -2.
    auto byteAt = [&](std::size_t index) -> int { return index < size ? data[index] : 0; };
    TPlayerCase input;
    int pieceByte = byteAt(0) % 8;
    input.Piece = pieceByte == 7 ? -1 : pieceByte;
    // The remainders keep the whole 4 by 4 box on the board: box row 19 reaches down to row 22,
    // and box column 6 reaches across to column 9.
    input.BoxRow = byteAt(1) % 20;
    input.BoxColumn = byteAt(2) % 7;
    input.DropSlot = byteAt(3) & 3;
    // The range runs past both side walls so that refused drops are compared too. A byte of 46
    // gives slot 2 (46 & 3) and column 9 (46 >> 2 is 11, less 2).
    input.DropColumn = (byteAt(3) >> 2) % 14 - 2;
    bool rawCells = (byteAt(4) & 1) != 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(BoardCellCount) && HeaderSize + i < size; ++i) {
        // Row numbers grow downwards, so the first cell byte lands in the last row. With the
        // reference's 23 rows of 10, i = 12 gives row 21, column 2.
        int row = BoardRows - 1 - static_cast<int>(i) / BoardColumns;
        int column = static_cast<int>(i) % BoardColumns;
        std::uint8_t value = data[HeaderSize + i];
        // Raw values test that a cell such as 2 counts as filled on both sides. Reduced cells keep
        // only the low bit, so there 2 becomes an empty cell.
        input.Board.At(column, row) = rawCells ? value : static_cast<std::uint8_t>(value & 1);
    }
    return input;
}

void PrintBoard(const char* title, const TBoard& board)
{
    std::fprintf(stderr, "%s\n", title);
    for (int row = 0; row < BoardRows; ++row) {
        std::fprintf(stderr, "  %2d ", row);
        for (int column = 0; column < BoardColumns; ++column) {
            std::uint8_t cell = board.At(column, row);
            std::fputc(cell == 0 ? '.' : cell == 1 ? '#' : '*', stderr);
        }
        std::fputc('\n', stderr);
    }
}

// Prints the decoded input and aborts, which the fuzzer records as a crash. Callers print the two
// differing results first, since nothing runs after this.
[[noreturn]] void Differ(const char* what, const TPlayerCase& input)
{
    std::fprintf(stderr, "fuzz_player: %s differs (piece %d, box row %d column %d, drop slot %d column %d)\n", what,
                 input.Piece, input.BoxRow, input.BoxColumn, input.DropSlot, input.DropColumn);
    PrintBoard("input board ('#' 1, '*' other non-zero):", input.Board);
    std::abort();
}

void CheckBoards(const char* what, const TPlayerCase& input, const TBoard& player, const TBoard& expected)
{
    if (player == expected)
        return;
    PrintBoard("player's board:", player);
    PrintBoard("reference board:", expected);
    Differ(what, input);
}

// Compares the player's piece table with the reference's. The player's At takes column then row,
// while the reference mask is indexed by row then column.
void CheckCatalogue()
{
    for (int piece = 0; piece < PieceCount; ++piece) {
        if (PieceRotationCounts[static_cast<std::size_t>(piece)] != RefRotationCount(piece)) {
            std::fprintf(stderr, "fuzz_player: rotation count of piece %d: player %d, reference %d\n", piece,
                         PieceRotationCounts[static_cast<std::size_t>(piece)], RefRotationCount(piece));
            std::abort();
        }
        // Slots beyond the piece's rotation count are compared as well, because CheckDropPiece may
        // use any of the four.
        for (int slot = 0; slot < RotationSlots; ++slot)
            for (int r = 0; r < MaskSize; ++r)
                for (int c = 0; c < MaskSize; ++c)
                    if ((PieceShapes[piece][slot].At(c, r) != 0) != (RefShape(piece, slot)[r][c] != 0)) {
                        std::fprintf(stderr, "fuzz_player: piece %d slot %d cell (%d,%d) differs\n", piece, slot, r, c);
                        std::abort();
                    }
    }
}

// Each side clears its own copy. The counts are compared before the boards, as equal boards can
// still hide a wrong count.
void CheckClearFullLines(const TPlayerCase& input)
{
    TBoard player = input.Board;
    TBoard expected = input.Board;
    int playerLines = ClearFullLines(player);
    int expectedLines = RefClearFullLines(expected);
    if (playerLines != expectedLines) {
        std::fprintf(stderr, "lines removed: player %d, reference %d\n", playerLines, expectedLines);
        Differ("ClearFullLines", input);
    }
    CheckBoards("ClearFullLines", input, player, expected);
}

void CheckRateBoard(const TPlayerCase& input)
{
    TBoard player = input.Board;
    int playerScore = RateBoard(player);
    int expectedScore = RefRateBoard(input.Board);
    if (playerScore != expectedScore) {
        std::fprintf(stderr, "score: player %d, reference %d\n", playerScore, expectedScore);
        Differ("RateBoard", input);
    }
    // Rating has to leave its argument as it was, although it scores the board as it stands after
    // full lines are removed.
    CheckBoards("RateBoard's input", input, player, input.Board);
}

// Compares recognition at the given box, then lifting from it. The column comes before the row
// here, but messages print the row first.
void CheckIdentifyAndLift(const TPlayerCase& input, int column, int row)
{
    int playerPiece = IdentifyPiece(input.Board, column, row);
    int expectedPiece = RefIdentifyPiece(input.Board, column, row);
    if (playerPiece != expectedPiece) {
        std::fprintf(stderr, "at row %d column %d: player %d, reference %d\n", row, column, playerPiece, expectedPiece);
        Differ("IdentifyPiece", input);
    }

    // The input's own piece is lifted too, though it need not match the cells in the box: lifting
    // empties the cells under the shape whatever they hold. Either value may be -1, for which the
    // board must stay unchanged.
    for (int piece : {expectedPiece, input.Piece}) {
        TBoard player = input.Board;
        TBoard expected = input.Board;
        LiftPiece(player, piece, column, row);
        RefLiftPiece(expected, piece, column, row);
        if (player != expected) {
            std::fprintf(stderr, "lifting piece %d at row %d column %d\n", piece, row, column);
            CheckBoards("LiftPiece", input, player, expected);
        }
    }
}

void CheckDropPiece(const TPlayerCase& input)
{
    // Without a piece there is no shape to look up, and -1 would index before the start of both
    // tables.
    if (input.Piece < 0)
        return;
    TBoard player = input.Board;
    TBoard expected = input.Board;
    bool playerPlaced = DropPiece(PieceShapes[input.Piece][input.DropSlot], player, input.DropColumn);
    bool expectedPlaced = RefDropPiece(RefShape(input.Piece, input.DropSlot), expected, input.DropColumn);
    if (playerPlaced != expectedPlaced) {
        std::fprintf(stderr, "placed: player %d, reference %d\n", playerPlaced, expectedPlaced);
        Differ("DropPiece", input);
    }
    // The boards are compared after a refused drop too: the reference writes nothing when it
    // refuses, so the player must not leave a half-placed piece.
    CheckBoards("DropPiece", input, player, expected);
}

// The score of a placement by the player's own drop and rating.
int PlayerScoreOf(const TBoard& board, int piece, int column, int rotation)
{
    TBoard work = board;
    // A refused drop scores 0, the same value the reference reports when it finds no move.
    if (!DropPiece(PieceShapes[piece][rotation], work, column))
        return 0;
    return RateBoard(work);
}

void CheckFindBestMove(const TPlayerCase& input, const TBoard& board, int piece)
{
    // A value no search writes, so that an untouched out-parameter shows.
    constexpr int Untouched = -99;
    int column = Untouched;
    int rotation = Untouched;
    TBoard player = board;
    bool found = FindBestMove(player, piece, column, rotation);
    // The search gets a copy that it must hand back unchanged, whatever it tried on it.
    CheckBoards("FindBestMove's input", input, player, board);

    // With no piece the search must report failure and write neither out-parameter. This returns
    // before RefFindBestMove, which would index its tables with the piece.
    if (piece < 0) {
        if (found || column != Untouched || rotation != Untouched) {
            std::fprintf(stderr, "no piece: player found=%d column=%d rotation=%d, reference leaves both alone\n",
                         found, column, rotation);
            Differ("FindBestMove", input);
        }
        return;
    }

    TRefMove expected = RefFindBestMove(board, piece);
    // The range is tested before scoring because PlayerScoreOf uses the rotation as an index. A
    // choice out of range scores 0 here and is reported by the comparison below.
    bool validChoice = found && column >= 0 && column < BoardColumns && rotation >= 0 && rotation < RotationSlots;
    int playerScore = validChoice ? PlayerScoreOf(board, piece, column, rotation) : 0;
    // Equal scores are not enough: column and rotation must match as well, so the player has to
    // break ties as the reference does. When nothing fits, they must equal the initial values of
    // TRefMove.
    if (found != expected.Found || column != expected.Column || rotation != expected.Rotation ||
        playerScore != expected.Score) {
        std::fprintf(stderr,
                     "piece %d\nplayer: found=%d column=%d rotation=%d score=%d\n"
                     "reference: found=%d column=%d rotation=%d score=%d\n",
                     piece, found, column, rotation, playerScore, expected.Found, expected.Column, expected.Rotation,
                     expected.Score);
        PrintBoard("board searched:", board);
        Differ("FindBestMove", input);
    }
}

// What a play tick does with a snapshot: recognise the new piece at the spawn box, lift
// it off and choose its move on the stack that remains.
void CheckTurnDecision(const TPlayerCase& input)
{
    // The reference prepares the stack, so this check depends on the player's search alone. The
    // player's own recognition and lifting at the spawn box are compared in CheckIdentifyAndLift.
    int piece = RefIdentifyPiece(input.Board, SpawnColumn, 0);
    if (piece < 0)
        return;
    TBoard stack = input.Board;
    RefLiftPiece(stack, piece, SpawnColumn, 0);
    CheckFindBestMove(input, stack, piece);
}

} // namespace
} // namespace tessolan

// The fuzzer calls this once before the first input. The catalogue does not depend on the input,
// and the later checks take matching shapes for granted.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tessolan::CheckCatalogue();
    return 0;
}

// Clearing, rating and dropping are checked before the search that combines them. As the first
// difference aborts, a fault in one of those steps is reported under its own name rather than as a
// wrong move.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tessolan;
    TPlayerCase input = Decode(data, size);
    CheckClearFullLines(input);
    CheckRateBoard(input);
    CheckIdentifyAndLift(input, SpawnColumn, 0);
    CheckIdentifyAndLift(input, input.BoxColumn, input.BoxRow);
    CheckDropPiece(input);
    CheckFindBestMove(input, input.Board, input.Piece);
    CheckTurnDecision(input);
    return 0;
}
