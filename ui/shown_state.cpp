#include "ui/shown_state.h"

namespace tessolan {

namespace {

const char* OnOff(bool on)
{
    return on ? "on" : "off";
}

} // namespace

std::string FormatShownState(const TShownState& state)
{
    return "status=" + state.Game.StatusText + "\n" + "blocksize=" + state.Game.BlockSizeText + "\n" +
           "helper=" + OnOff(state.HelperOn) + "\n" + "playtimer=" + OnOff(state.Game.PlayTimerEnabled) + "\n";
}

} // namespace tessolan
