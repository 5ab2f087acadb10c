#pragma once

#include <windows.h>

#include <string>

#include "controls/events.h"
#include "controls/native_control.h"

namespace tessolan {

// A push button. It is the default button only while it has the focus, so Enter presses
// it only then.
class TButton final : public TNativeControl {
public:
    TButton(TWinControl& parent, TBounds bounds, const std::string& caption);

    TNotifyEvent OnClick;

    bool DefaultWhileFocused() const override { return true; }
    void Command(WORD code) override;
};

} // namespace tessolan
