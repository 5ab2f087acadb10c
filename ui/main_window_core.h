#pragma once

#include "gamelink/game_link.h"
#include "player/turn.h"
#include "ui/helper_switch.h"
#include "ui/shown_state.h"

namespace tessolan {

// The main window apart from its window: the link to the game, the on/off switch and what
// the window shows of them. The form calls it from its timers and its switch, and shows
// Shown(); the end-to-end driver calls it the same way.
class TMainWindowCore {
public:
    TMainWindowCore(IWindowSystem& windowSystem, IClock& clock, TTurnGuard guard = TTurnGuard::Follow);

    // The search timer's tick: follows the game window, which may turn the play timer on
    // or off.
    void SearchTick();
    // The play timer's tick: one turn while the game is linked and the switch is on.
    TTurnResult PlayTick();
    void SwitchClick();

    TShownState Shown() const;
    TSwitchGlyph SwitchGlyph() const { return FHelperSwitch.Glyph(); }
    const TGameLink& GameLink() const { return FGameLink; }
    TGameLink& GameLink() { return FGameLink; }

private:
    TGameLink FGameLink;
    THelperSwitch FHelperSwitch;
    TTurnPlayer FTurnPlayer;
};

} // namespace tessolan
