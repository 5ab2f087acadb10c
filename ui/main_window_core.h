#pragma once

#include <chrono>

#include "gamelink/game_link.h"
#include "player/turn.h"
#include "ui/helper_switch.h"
#include "ui/shown_state.h"

namespace tessolan {

// The main window apart from its window: the link to the game, the on/off switch, what the
// window shows of them and the main loop's two timers. The form sets its timers from it,
// calls it from them and from its switch, and shows Shown(); the end-to-end driver and the
// lab's race run the same timers from it.
class TMainWindowCore {
public:
    // The search timer runs all the time.
    static constexpr std::chrono::milliseconds SearchInterval{1000};
    // The play timer runs while PlayTimerRuns(), as often as the system lets it.
    static constexpr std::chrono::milliseconds PlayInterval{1};

    TMainWindowCore(IWindowSystem& windowSystem, IClock& clock, TTurnGuard guard = TTurnGuard::Follow);

    // The search timer's tick: follows the game window, which may turn the play timer on
    // or off. The player starts afresh with another window.
    void SearchTick();
    // Whether the play timer runs: while a game is linked, which only a search tick changes.
    bool PlayTimerRuns() const { return FGameLink.GameActive(); }
    // The play timer's tick: one turn while the game is linked and the switch is on.
    TTurnResult PlayTick();
    void SwitchClick();

    TShownState Shown() const;
    TSwitchGlyph SwitchGlyph() const { return FHelperSwitch.Glyph(); }
    const TGameLink& GameLink() const { return FGameLink; }
    TGameLink& GameLink() { return FGameLink; }

private:
    // The game window played, if any.
    TWindowHandle PlayedWindow() const;

    TGameLink FGameLink;
    THelperSwitch FHelperSwitch;
    TTurnPlayer FTurnPlayer;
};

} // namespace tessolan
