#include "standin/game_log.h"

#include "player/keys.h"

namespace tessolan {

TGameLog::TGameLog(std::ostream& out) : FOut(out) {}

void TGameLog::PieceAppeared(int piece, const TBoard& settled)
{
    FPiece = piece;
    FSettled = settled;
    FKeys.clear();
    FGravityBeforeKeys = false;
}

void TGameLog::KeyReceived(std::uint8_t key)
{
    FKeys.push_back(key);
}

void TGameLog::GravityStep()
{
    if (FKeys.empty())
        FGravityBeforeKeys = true;
}

void TGameLog::PieceLanded(const TLanding& landing, int totalLines)
{
    FOut << "piece=" << FPiece << " keys=" << KeyNames(FKeys) << " slot=" << landing.Slot << " column=" << landing.Column << " row=" << landing.Row
         << " lines=" << totalLines << " gravity=" << (FGravityBeforeKeys ? "yes" : "no") << " board=";
    for (const std::uint8_t cell : FSettled.Cells)
        FOut << (cell != 0 ? '1' : '0');
    FOut << std::endl;
}

void TGameLog::Event(std::string_view name, std::initializer_list<TEventField> fields)
{
    FOut << "event " << name;
    for (const TEventField& field : fields)
        FOut << ' ' << field.Name << '=' << field.Value;
    FOut << std::endl;
}

void TGameLog::Summary(int pieces, int lines, bool over)
{
    FOut << "summary pieces=" << pieces << " lines=" << lines << " over=" << (over ? "yes" : "no") << std::endl;
}

} // namespace tessolan
