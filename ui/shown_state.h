#pragma once

#include <string>

namespace tessolan {

// What the main window shows: the status line, the block-size label, whether the play
// timer runs and whether the switch is on.
struct TShownState {
    std::string StatusText;
    std::string BlockSizeText;
    bool PlayTimerEnabled = false;
    bool HelperOn = true;

    bool operator==(const TShownState&) const = default;
};

// One "name=value" line each: status, blocksize, helper (on/off), playtimer (on/off); the
// form in which tests that drive the program from outside read it.
std::string FormatShownState(const TShownState& state);

} // namespace tessolan
