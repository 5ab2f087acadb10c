#pragma once

#include <string>

#include "gamelink/game_link.h"

namespace tessolan {

// What the main window shows of the game link: whether the play timer runs, and the
// texts of the status and block-size labels.
struct TGameView {
    bool PlayTimerEnabled = false;
    std::string StatusText;
    std::string BlockSizeText;

    bool operator==(const TGameView&) const = default;
};

TGameView ViewOf(const TGameLink& link);

} // namespace tessolan
