#pragma once

#include <windows.h>

#include <string>

#include "base/geometry.h"
#include "controls/win_control.h"
#include "win32/system_handles.h"

namespace tessolan {

// How a real child control is made: its system window class, text, styles and place.
struct TNativeControlParams {
    const char* ClassName = nullptr;
    std::string Text;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    TBounds Bounds;
};

// A real child control of a system window class, in the font of its parent, told by
// the parent of the notifications it sends. Its window is made with its parent's.
class TNativeControl : public IChildWindow {
public:
    virtual ~TNativeControl();
    TNativeControl(const TNativeControl&) = delete;
    TNativeControl& operator=(const TNativeControl&) = delete;

    HWND Handle() const { return FHandle.Get(); }
    TWinControl& Parent() const { return FParent; }
    // The control identifier, unique among its parent's controls.
    int Id() const { return FId; }

    // The Enter key presses the control while it has the focus.
    virtual bool DefaultWhileFocused() const { return false; }
    // A WM_COMMAND notification code, or a WM_NOTIFY header, from this control.
    virtual void Command(WORD) {}
    virtual void Notify(const NMHDR&) {}

    void CreateHandle() override;

protected:
    TNativeControl(TWinControl& parent, TNativeControlParams params);

private:
    TWinControl& FParent;
    TNativeControlParams FParams;
    TOwnedWindow FHandle;
    int FId = 0;
};

} // namespace tessolan
