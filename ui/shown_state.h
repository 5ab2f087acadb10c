#pragma once

#include <string>

#include "ui/game_view.h"

namespace tessolan {

// What the main window shows, as tests that drive it from outside read it.
struct TShownState {
    TGameView Game;
    bool HelperOn = true;
};

// One "name=value" line each: status, blocksize, helper (on/off), playtimer (on/off).
std::string FormatShownState(const TShownState& state);

} // namespace tessolan
