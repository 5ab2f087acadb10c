#pragma once

#include <optional>

#include "player/board.h"
#include "player/keys.h"

namespace tessolan {

// The keys of a turn move the piece through states (slot, column) on whatever row it
// stands when they come: from slot 0 on the spawn column, one state per turn or step, and the
// drop last, which takes the piece straight down from the final state.

// Whether the piece, standing on `row`, fits there in every state the keys take it through
// before the drop, the first state included.
bool KeyPathFitsOnRow(const TBoard& stack, int piece, const TKeySequence& keys, int row);

// The keys for the move (column, rotation): the usual order (turns on the spawn column, then
// steps) when its every state fits on the spawn row and the row below, and otherwise the first
// other order of the same turns and steps that does. Either way the piece ends in the same
// slot and column, so it comes to rest where the move choice put it. Nothing when no order
// fits both rows.
std::optional<TKeySequence> KeysFittingTheTopRows(const TBoard& stack, int piece, int column, int rotation);

} // namespace tessolan
