/*
 * Gathers what happens to the current piece and writes it as one line when it lands. PieceAppeared
 * must come first for each piece, as it clears the record that KeyReceived and GravityStep then
 * fill and PieceLanded completes.
 */
#include "standin/game_log.h"

namespace tessolan {

// Only a reference is kept, so the stream must outlive the log.
TGameLog::TGameLog(std::ostream& out) : FOut(out)
{
}

void TGameLog::PieceAppeared(int piece, const TBoard& settled)
{
    FPiece = {};
    FPiece.Piece = piece;
    FPiece.Field = settled;
}

void TGameLog::KeyReceived(std::uint8_t key, int row)
{
    // Only the first key sets the row, so this test has to precede the push_back.
    if (FPiece.Keys.empty())
        FPiece.KeyRow = row;
    FPiece.Keys.push_back(key);
}

void TGameLog::GravityStep()
{
    // Steps after the first key leave the flag alone.
    if (FPiece.Keys.empty())
        FPiece.GravityBeforeKeys = true;
}

void TGameLog::PieceLanded(const TLanding& landing, int totalLines)
{
    FPiece.Slot = landing.Slot;
    FPiece.Column = landing.Column;
    FPiece.Row = landing.Row;
    FPiece.Lines = totalLines;
    Write(FPiece);
}

void TGameLog::Event(std::string_view name, std::initializer_list<TEventField> fields)
{
    Write(TEventLine{std::string(name), fields});
}

void TGameLog::Summary(int pieces, int lines, bool over)
{
    Write(TSummaryLine{pieces, lines, over});
}

void TGameLog::Write(const TGameLogLine& line)
{
    FOut << FormatGameLogLine(line) << std::endl;
}

} // namespace tessolan
