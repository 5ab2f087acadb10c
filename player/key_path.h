#pragma once

#include <optional>

#include "player/key_sequence.h"
#include "rules/board.h"
#include "rules/keys.h"

namespace tessolan {

// The keys of a turn move the piece through states (slot, column) on whatever row it
// stands when they come: from slot 0 on the spawn column, one state per turn or step, and the
// drop last, which takes the piece straight down from the final state.

// Whether the piece, standing on `row`, fits there in every state the keys take it through
// before the drop, the first state included.
bool KeyPathFitsOnRow(const TBoard& stack, int piece, const TKeySequence& keys, int row);

// Whether the keys of the move (column, rotation) still put the piece where they put it from
// the spawn position when they reach it anywhere on the rows fromRow to toRow, one key at a
// time, with gravity free to move it down between keys: every state the keys take it through
// fits on those rows, and the piece falls from there to the same place.
bool KeysFitOnRows(const TBoard& stack, int piece, int column, int rotation, const TKeySequence& keys, int fromRow,
                   int toRow);

// The keys for the move (column, rotation), for a piece that stands on `row` of the spawn column
// (row 0 when it has just entered): the usual order (turns on the spawn column, then steps)
// when it fits on that row and the row below, and otherwise the first other order of the same
// turns and steps that does. Either way the piece ends in the same slot and column, so it comes
// to rest where the move choice put it. Nothing when no order fits both rows.
std::optional<TKeySequence> KeysFittingTwoRows(const TBoard& stack, int piece, int column, int rotation, int row);

} // namespace tessolan
