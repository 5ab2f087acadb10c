/*
 * Gathers the game link's state and label texts into one comparable value.
 */
#include "ui/game_view.h"

namespace tessolan {

TGameView ViewOf(const TGameLink& link)
{
    return {link.GameActive(), link.StatusText(), link.BlockSizeText()};
}

} // namespace tessolan
