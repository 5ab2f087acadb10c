/*
 * Formats the shown state as text, ending every line, the last included, with a newline.
 */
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
    // An unlinked game gives "status=Idle..." and "playtimer=off".
    return "status=" + state.StatusText + "\n" + "blocksize=" + state.BlockSizeText + "\n" +
           "helper=" + OnOff(state.HelperOn) + "\n" + "playtimer=" + OnOff(state.PlayTimerEnabled) + "\n";
}

} // namespace tessolan
