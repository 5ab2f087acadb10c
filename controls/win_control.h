#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/geometry.h"
#include "controls/events.h"
#include "win32/gdi_handles.h"

namespace tessolan {

class TApplication;
class TControl;
class TNativeControl;
class TPopupMenu;

// A window message as a handler sees it; Result is what the window procedure returns.
struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

// The window class of every window of our own, forms and tab sheets alike.
inline constexpr const char* OwnWindowClass = "TessolanWindow";

// How a window of our own class is made.
struct TWindowParams {
    std::string Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    HWND Parent = nullptr;
    TBounds Bounds;
};

// A child with a window of its own (a system control, a tab sheet): it is made before its
// parent's window and gets its own window right after the parent's.
class IChildWindow {
public:
    virtual void CreateHandle() = 0;

protected:
    ~IChildWindow() = default;
};

// A window of our own class that hosts windowless controls. It is made in two steps:
// the object with its controls, then the window, so that the window's first messages
// reach the finished object. It paints its background
// and then its visible controls in the order in which they were made; gives a mouse
// press to the last visible and enabled control under the pointer, or else keeps it;
// after a left press it sends the following moves and the release to the same receiver,
// in that receiver's coordinates, until the left button is released; and opens its popup
// menu on a right-button release.
// Notifications of its real child controls are passed on to them, and their requests to
// move the focus are followed; their requests to close it are not, since it goes only
// with its object.
class TWinControl : public TMouseTarget {
public:
    virtual ~TWinControl();
    TWinControl(const TWinControl&) = delete;
    TWinControl& operator=(const TWinControl&) = delete;

    HWND Handle() const { return FHandle; }
    HFONT Font() const { return FFont.Get(); }
    TApplication& Application() const { return FApplication; }

    // The width and height of text in this window's font.
    TSize TextExtent(const std::string& text) const;
    void InvalidateArea(const TRect& rect) const;
    // The whole window's picture: background, then the visible controls.
    void PaintTo(HDC dc);

    void InsertControl(TControl& control);
    void RemoveControl(TControl& control);
    void InsertChildWindow(IChildWindow& child);
    void RemoveChildWindow(IChildWindow& child);
    // Returns the control's identifier.
    int InsertNativeControl(TNativeControl& control);
    void RemoveNativeControl(TNativeControl& control);

    // The background colour; none leaves the background to the paint handler.
    std::optional<COLORREF> Color = GetSysColor(COLOR_BTNFACE);
    TPopupMenu* PopupMenu = nullptr;

protected:
    explicit TWinControl(TApplication& application);

    // Makes the window, then the windows of its children in the order in which they were made.
    void CreateWindowFrom(const TWindowParams& params);

    TNativeControl* FindNativeControl(HWND handle) const;

    // Every message of the window comes here; what is not handled goes to DefaultHandler.
    virtual void Dispatch(TMessage& message);
    void DefaultHandler(TMessage& message) const;
    virtual void PaintBackground(HDC dc);

private:
    // Identifiers below this one mean the dialog keys' IDOK and IDCANCEL.
    static constexpr int FirstControlId = 100;

    static LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

    TControl* ControlAt(TPoint point) const;
    // The captured control, or else the control under the point; null for the window itself.
    TControl* MouseReceiver(TPoint point) const;
    // The receiver, or the window itself for none, and the point in its coordinates.
    std::pair<TMouseTarget&, TPoint> TargetOf(TControl* receiver, TPoint point);
    void MousePressed(TMouseButton button, const TMessage& message);
    void MouseMoved(const TMessage& message);
    void MouseReleased(TMouseButton button, const TMessage& message);
    void TrackHover(TPoint point);
    void ReleaseMouseCapture();
    void CaptureLost();
    void ContextMenu(TMessage& message);
    void Paint();
    void EraseBackground(TMessage& message);
    void FocusNextControl(const TMessage& message) const;
    bool PassToNativeControl(HWND child, TMessage& message);

    TApplication& FApplication;
    HWND FHandle = nullptr;
    TGdiObject<HFONT> FFont;
    std::vector<TControl*> FControls;
    std::vector<IChildWindow*> FChildWindows;
    std::vector<TNativeControl*> FNativeControls;
    int FLastControlId = FirstControlId - 1;
    bool FMouseCaptured = false;
    TControl* FCaptureControl = nullptr;
    TControl* FHotControl = nullptr;
    bool FTrackingLeave = false;
};

} // namespace tessolan
