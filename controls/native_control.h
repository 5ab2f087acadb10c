#pragma once

#include <windows.h>

#include <string>

#include "base/geometry.h"

namespace tessolan {

class TWinControl;

// A real child control of a system window class, in the font of its parent, told by
// the parent of the notifications it sends.
class TNativeControl {
public:
    virtual ~TNativeControl();
    TNativeControl(const TNativeControl&) = delete;
    TNativeControl& operator=(const TNativeControl&) = delete;

    HWND Handle() const { return FHandle; }
    TWinControl& Parent() const { return FParent; }
    // The control identifier, unique among its parent's controls.
    int Id() const { return FId; }
    // The Enter key presses the control while it has the focus.
    virtual bool DefaultWhileFocused() const { return false; }

    // A WM_COMMAND notification code, or a WM_NOTIFY header, from this control.
    virtual void Command(WORD) {}
    virtual void Notify(const NMHDR&) {}

protected:
    TNativeControl(TWinControl& parent, const char* className, const std::string& text, DWORD style, DWORD exStyle,
                   TBounds bounds);

private:
    TWinControl& FParent;
    HWND FHandle;
    int FId = 0;
};

} // namespace tessolan
