/*
 * Wraps the system's push button and passes its BN_CLICKED notification on to OnClick, if a
 * handler is set.
 */
#include "controls/button.h"

namespace tessolan {

TButton::TButton(TWinControl& parent, TBounds bounds, const std::string& caption)
    : TNativeControl(parent, {"BUTTON", caption, WS_TABSTOP | BS_PUSHBUTTON, 0, bounds})
{
}

void TButton::Command(WORD code)
{
    if (code == BN_CLICKED && OnClick)
        OnClick();
}

} // namespace tessolan
