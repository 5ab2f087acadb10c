#include "ui/main_window_core.h"

#include <string>

namespace tessolan {

TMainWindowCore::TMainWindowCore(IWindowSystem& windowSystem, IClock& clock, TTurnGuard guard)
    : FGameLink(windowSystem, clock),
      FTurnPlayer(clock, guard)
{
}

void TMainWindowCore::SearchTick()
{
    const TWindowHandle played = PlayedWindow();
    FGameLink.SearchTick();
    if (PlayedWindow() != played)
        FTurnPlayer.Reset();
}

TWindowHandle TMainWindowCore::PlayedWindow() const
{
    return FGameLink.GameActive() ? FGameLink.GameWnd() : nullptr;
}

TTurnResult TMainWindowCore::PlayTick()
{
    // The play timer runs only while the game is linked; a tick may come after it stopped.
    if (!PlayTimerRuns())
        return {};
    return FTurnPlayer.PlayTick(FHelperSwitch.HelperOn(), FGameLink, FGameLink);
}

void TMainWindowCore::SwitchClick()
{
    FHelperSwitch.Click();
    // Pieces may have landed unplayed while it was off.
    if (FHelperSwitch.HelperOn())
        FTurnPlayer.Reset();
}

TShownState TMainWindowCore::Shown() const
{
    const bool active = FGameLink.GameActive();
    return {.StatusText = active ? "Vorlax found!" : "Idle...",
            .BlockSizeText = active ? std::to_string(FGameLink.CellWidth()) : "...",
            .PlayTimerEnabled = PlayTimerRuns(),
            .HelperOn = FHelperSwitch.HelperOn()};
}

} // namespace tessolan
