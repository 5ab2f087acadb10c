#pragma once

#include <optional>

#include "base/clock.h"
#include "rules/board.h"

namespace tessolan {

// A piece recognised at the spawn position is followed into a board read again after the
// decision, since the game lets it fall on its own clock meanwhile.

// The row the piece's box stands on in `board`, read after `stack` was taken from the board
// the decision was made on: it must show that stack unchanged and the piece in its slot-0
// shape on the spawn column, at the spawn row or lower, with every row on its way down free.
// Nothing when it shows anything else: the piece read across one of its steps down, another
// piece, another screen, or a stack a landing has changed.
std::optional<int> FindFallenPiece(const TBoard& stack, int piece, const TBoard& board);

// The latest moment by which the game must have taken a turn's last key, for a piece that
// stood on some row at a moment no later than firstSeenBy and rowsFallen rows lower at a moment
// no earlier than seenLast, and whose keys fit on rowsToSpare rows below that.
// Gravity moves a piece at a steady period; nothing when the sightings do not bound it. Where
// the game was seen to step faster before (fastestStepSeen, a lower bound on its period), the
// shorter period is taken.
std::optional<TDuration> KeyDeadline(TDuration firstSeenBy, int rowsFallen, TDuration seenLast, int rowsToSpare,
                                     std::optional<TDuration> fastestStepSeen = std::nullopt);

} // namespace tessolan
