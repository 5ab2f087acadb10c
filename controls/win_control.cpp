/*
 * Connects system windows to their objects and shares out their messages. WindowProc finds the
 * object stored in the window and calls Dispatch, which handles painting, mouse, focus and
 * notifications or falls back to the default handler. Mouse messages pass through MouseReceiver,
 * which picks a control, and TargetOf, which converts the point. Capture and hover are kept as
 * separate states, since a held control need not be the one under the pointer.
 */
#include "controls/win_control.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "controls/application.h"
#include "controls/control.h"
#include "controls/font.h"
#include "controls/mouse_message.h"
#include "controls/native_control.h"
#include "controls/popup_menu.h"

namespace tessolan {

namespace {

void RegisterWindowClass(WNDPROC windowProc)
{
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // The class is shared by the windows of this module, so it is registered for the first one and
    // found here for the later ones.
    if (GetClassInfoExA(instance, OwnWindowClass, &windowClass))
        return;
    // Without this style the system sends no double-click messages, and Dispatch would see two
    // plain presses.
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, "MAINICON");
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = OwnWindowClass;
    if (RegisterClassExA(&windowClass) == 0)
        throw std::runtime_error("The window class could not be registered.");
}

void FillArea(HDC dc, HWND window, COLORREF colour)
{
    RECT client{};
    GetClientRect(window, &client);
    // The stock DC brush takes its colour from the device context, so no brush has to be created
    // and deleted for a fill.
    SetDCBrushColor(dc, colour);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

} // namespace

TWinControl::TWinControl(TApplication& application) : FApplication(application), FFont(CreateFormFont())
{
}

void TWinControl::CreateWindowFrom(const TWindowParams& params)
{
    RegisterWindowClass(&TWinControl::WindowProc);
    const TBounds& b = params.Bounds;
    // The returned handle is not needed: passing this lets WindowProc store FHandle at
    // WM_NCCREATE, so handlers can use it while creation is still going on. If creation fails
    // after that, WM_NCDESTROY clears it again, and the test below sees null.
    CreateWindowExA(params.ExStyle, OwnWindowClass, params.Caption.c_str(), params.Style, b.Left, b.Top, b.Width,
                    b.Height, params.Parent, nullptr, GetModuleHandleA(nullptr), this);
    if (FHandle == nullptr)
        throw std::runtime_error("The window \"" + params.Caption + "\" could not be created.");
    // Children need this window's handle as their parent, so they come after it. Insertion order
    // matters: a tab sheet asks its page control for the page area, so the page control's window
    // must exist first.
    for (IChildWindow* child : FChildWindows)
        child->CreateHandle();
}

TWinControl::~TWinControl()
{
    // The handle is null if the window was not made or the system has already destroyed it.
    if (FHandle != nullptr) {
        // The derived parts are gone: the messages of the destruction go to the default handler.
        SetWindowLongPtrA(FHandle, GWLP_USERDATA, 0);
        DestroyWindow(FHandle);
    }
}

LRESULT CALLBACK TWinControl::WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NCCREATE) {
        auto* created = static_cast<TWinControl*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        created->FHandle = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* self = reinterpret_cast<TWinControl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Some messages, such as WM_GETMINMAXINFO, can arrive before WM_NCCREATE, when no object is
    // attached yet.
    if (self == nullptr)
        return DefWindowProcA(window, msg, wParam, lParam);

    // The result starts at 0, which is also what the system gets if a handler throws before
    // setting it.
    TMessage message{msg, wParam, lParam, 0};
    try {
        self->Dispatch(message);
    } catch (const std::exception& error) {
        // An exception must not unwind through the system's code: it is shown and the loop goes on.
        self->FApplication.ShowException(error);
    } catch (...) {
        self->FApplication.ShowException(std::runtime_error("An unexpected error occurred."));
    }
    // This is the last message a window gets. Forgetting the handle keeps the destructor from
    // destroying the window a second time.
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        self->FHandle = nullptr;
    }
    return message.Result;
}

void TWinControl::Dispatch(TMessage& message)
{
    // A case that returns has handled the message, with result 0 unless it set another; a case
    // that breaks goes on to the default handler.
    switch (message.Msg) {
    case WM_PAINT:
        Paint();
        return;
    case WM_PRINTCLIENT:
        PaintTo(reinterpret_cast<HDC>(message.WParam));
        return;
    case WM_ERASEBKGND:
        EraseBackground(message);
        return;
    case WM_LBUTTONDOWN:
    // The second press of a double click comes as this message in place of WM_LBUTTONDOWN, so it
    // must count as a press too.
    case WM_LBUTTONDBLCLK:
        MousePressed(TMouseButton::mbLeft, message);
        return;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        MousePressed(TMouseButton::mbRight, message);
        return;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        MousePressed(TMouseButton::mbMiddle, message);
        return;
    case WM_MOUSEMOVE:
        MouseMoved(message);
        return;
    case WM_LBUTTONUP:
        MouseReleased(TMouseButton::mbLeft, message);
        return;
    case WM_RBUTTONUP:
        MouseReleased(TMouseButton::mbRight, message);
        // The default handler turns the release into WM_CONTEXTMENU.
        DefaultHandler(message);
        return;
    case WM_MBUTTONUP:
        MouseReleased(TMouseButton::mbMiddle, message);
        return;
    case WM_MOUSELEAVE:
        // A leave request is used up once it is answered; clearing the flag lets the next move ask
        // again.
        FTrackingLeave = false;
        TrackHover({-1, -1});
        return;
    case WM_CAPTURECHANGED:
        CaptureLost();
        return;
    case WM_CONTEXTMENU:
        ContextMenu(message);
        return;
    case WM_CLOSE:
        // A multi-line edit asks its parent to close on Escape; this window goes only with its object.
        return;
    case WM_NEXTDLGCTL:
        // A multi-line edit passes the Tab key on to its parent.
        FocusNextControl(message);
        return;
    case WM_COMMAND:
        if (PassToNativeControl(reinterpret_cast<HWND>(message.LParam), message))
            return;
        break;
    case WM_NOTIFY:
        if (PassToNativeControl(reinterpret_cast<const NMHDR*>(message.LParam)->hwndFrom, message))
            return;
        break;
    default:
        break;
    }
    DefaultHandler(message);
}

void TWinControl::DefaultHandler(TMessage& message) const
{
    message.Result = DefWindowProcA(FHandle, message.Msg, message.WParam, message.LParam);
}

TSize TWinControl::TextExtent(const std::string& text) const
{
    const TWindowDC dc(FHandle);
    // A fresh device context holds the system font, which would give other widths than the text
    // has when drawn in the window's font.
    const TSelection font(dc.Get(), FFont.Get());
    SIZE size{};
    GetTextExtentPoint32A(dc.Get(), text.c_str(), static_cast<int>(text.size()), &size);
    return {size.cx, size.cy};
}

void TWinControl::InvalidateArea(const TRect& rect) const
{
    // Before the window exists there is nothing to repaint, and a null window would mean
    // the whole screen.
    if (FHandle == nullptr)
        return;
    const RECT area{rect.Left, rect.Top, rect.Right, rect.Bottom};
    InvalidateRect(FHandle, &area, TRUE);
}

void TWinControl::PaintTo(HDC dc)
{
    PaintBackground(dc);
    // Later controls are painted over earlier ones; ControlAt searches backwards to match.
    for (TControl* control : FControls)
        if (control->Visible())
            control->Paint(dc);
}

void TWinControl::PaintBackground(HDC dc)
{
    if (Color)
        FillArea(dc, FHandle, *Color);
}

void TWinControl::InsertControl(TControl& control)
{
    FControls.push_back(&control);
}

void TWinControl::RemoveControl(TControl& control)
{
    std::erase(FControls, &control);
    // Both pointers are dropped so that later mouse messages do not reach a control that is gone.
    // FMouseCaptured stays set: until the button is released, the moves go to the window itself.
    if (FHotControl == &control)
        FHotControl = nullptr;
    if (FCaptureControl == &control)
        FCaptureControl = nullptr;
}

void TWinControl::InsertChildWindow(IChildWindow& child)
{
    FChildWindows.push_back(&child);
}

void TWinControl::RemoveChildWindow(IChildWindow& child)
{
    std::erase(FChildWindows, &child);
}

int TWinControl::InsertNativeControl(TNativeControl& control)
{
    FNativeControls.push_back(&control);
    // The first control gets 99 + 1 = 100. The counter does not go back on removal, so an
    // identifier is not used twice.
    return ++FLastControlId;
}

void TWinControl::RemoveNativeControl(TNativeControl& control)
{
    std::erase(FNativeControls, &control);
}

TControl* TWinControl::ControlAt(TPoint point) const
{
    // Hidden and disabled controls are passed over, so a press on a disabled control reaches an
    // enabled one beneath it, or else the window.
    const auto hit = std::find_if(FControls.rbegin(), FControls.rend(), [point](const TControl* control) {
        return control->Visible() && control->Enabled() && control->Bounds().Rect().Contains(point);
    });
    return hit == FControls.rend() ? nullptr : *hit;
}

TControl* TWinControl::MouseReceiver(TPoint point) const
{
    // The flag is separate from the pointer because a null FCaptureControl during capture means
    // that the window itself took the press.
    return FMouseCaptured ? FCaptureControl : ControlAt(point);
}

std::pair<TMouseTarget&, TPoint> TWinControl::TargetOf(TControl* receiver, TPoint point)
{
    if (receiver == nullptr)
        return {*this, point};
    // For a control at (50, 20), the window point (60, 25) becomes (10, 5). During capture the
    // result may be negative or beyond the control's size.
    return {*receiver, {point.X - receiver->Left(), point.Y - receiver->Top()}};
}

void TWinControl::MousePressed(TMouseButton button, const TMessage& message)
{
    const TPoint point = MousePosition(message.LParam);
    TControl* receiver = MouseReceiver(point);
    if (button == TMouseButton::mbLeft) {
        // The capture is recorded before the target is called, so if the handler causes its loss,
        // CaptureLost can still find the control and cancel the press.
        FMouseCaptured = true;
        FCaptureControl = receiver;
        SetCapture(FHandle);
    }
    const auto [target, at] = TargetOf(receiver, point);
    target.MouseDown(button, ShiftStateOf(message.WParam, IsDoubleClick(message.Msg)), at.X, at.Y);
}

void TWinControl::MouseMoved(const TMessage& message)
{
    const TPoint point = MousePosition(message.LParam);
    // Hover follows the control under the pointer even during capture, so a held button loses its
    // hot state when the pointer leaves it.
    TrackHover(point);
    const auto [target, at] = TargetOf(MouseReceiver(point), point);
    target.MouseMove(ShiftStateOf(message.WParam, false), at.X, at.Y);
}

void TWinControl::MouseReleased(TMouseButton button, const TMessage& message)
{
    const TPoint point = MousePosition(message.LParam);
    // The receiver must be found before the capture is released, as that clears FCaptureControl. A
    // release outside the pressed control would otherwise go to whatever lies under the pointer.
    const auto [target, at] = TargetOf(MouseReceiver(point), point);
    // Capture ends before MouseUp, so a click handler that opens a menu or another window runs
    // with the mouse free.
    if (button == TMouseButton::mbLeft)
        ReleaseMouseCapture();
    target.MouseUp(button, ShiftStateOf(message.WParam, false), at.X, at.Y);
}

void TWinControl::TrackHover(TPoint point)
{
    // One request lasts until WM_MOUSELEAVE, so it is not repeated on each move. The point (-1,
    // -1) comes from that message itself, when the pointer is already gone.
    if (!FTrackingLeave && point != TPoint{-1, -1}) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, FHandle, 0};
        FTrackingLeave = TrackMouseEvent(&track) != FALSE;
    }
    TControl* hot = ControlAt(point);
    if (hot == FHotControl)
        return;
    if (FHotControl != nullptr)
        FHotControl->MouseLeave();
    FHotControl = hot;
    if (hot != nullptr)
        hot->MouseEnter();
}

void TWinControl::ReleaseMouseCapture()
{
    if (!FMouseCaptured)
        return;
    // ReleaseCapture sends WM_CAPTURECHANGED before it returns. With the flag already cleared,
    // CaptureLost ignores it, and a normal release is not taken for a cancelled press.
    FMouseCaptured = false;
    FCaptureControl = nullptr;
    ReleaseCapture();
}

void TWinControl::CaptureLost()
{
    if (!FMouseCaptured)
        return;
    // Reached when the capture goes without a left release, for example to another window. The
    // state is cleared before CancelMode runs, so the handler finds the capture already ended.
    TControl* control = FCaptureControl;
    FMouseCaptured = false;
    FCaptureControl = nullptr;
    if (control != nullptr)
        control->CancelMode();
}

void TWinControl::ContextMenu(TMessage& message)
{
    // WM_CONTEXTMENU carries screen coordinates, unlike the button messages, so the point goes to
    // the menu unconverted. From the keyboard its parameter is -1, which reads as (-1, -1).
    TPoint screen = MousePosition(message.LParam);
    if (screen == TPoint{-1, -1}) {
        // Asked for from the keyboard: the menu opens at the pointer.
        POINT cursor{};
        GetCursorPos(&cursor);
        screen = {cursor.x, cursor.y};
    }
    if (PopupMenu == nullptr) {
        // The default handler asks the parent window.
        DefaultHandler(message);
        return;
    }
    PopupMenu->Popup(FHandle, screen);
}

void TWinControl::Paint()
{
    const TPaintDC paint(FHandle);
    RECT client{};
    GetClientRect(FHandle, &client);
    // The picture is composed in a bitmap and copied in one step, so the background does not
    // flicker through. If the bitmap or its context cannot be made, the window is painted
    // directly.
    const TGdiObject<HBITMAP> buffer(CreateCompatibleBitmap(paint.Get(), client.right, client.bottom));
    const TMemoryDC bufferDC(paint.Get());
    if (buffer.Get() == nullptr || bufferDC.Get() == nullptr) {
        PaintTo(paint.Get());
        return;
    }
    // Declared last, the selection is destroyed first; GDI does not delete a bitmap that is still
    // selected into a context.
    const TSelection selected(bufferDC.Get(), buffer.Get());
    PaintTo(bufferDC.Get());
    BitBlt(paint.Get(), 0, 0, client.right, client.bottom, bufferDC.Get(), 0, 0, SRCCOPY);
}

void TWinControl::EraseBackground(TMessage& message)
{
    if (!Color) {
        DefaultHandler(message);
        return;
    }
    FillArea(reinterpret_cast<HDC>(message.WParam), FHandle, *Color);
    // A nonzero result tells the system that the background has been erased.
    message.Result = 1;
}

void TWinControl::FocusNextControl(const TMessage& message) const
{
    HWND next = reinterpret_cast<HWND>(message.WParam);
    // A zero low word means that wParam is a direction, nonzero for the previous control;
    // otherwise it is the handle to focus. The search starts from the root window, so Tab can
    // leave a tab sheet for controls outside it.
    if (LOWORD(message.LParam) == 0)
        next = GetNextDlgTabItem(GetAncestor(FHandle, GA_ROOT), GetFocus(), message.WParam != 0);
    if (next != nullptr)
        SetFocus(next);
}

TNativeControl* TWinControl::FindNativeControl(HWND handle) const
{
    const auto found = std::find_if(FNativeControls.begin(), FNativeControls.end(),
                                    [handle](const TNativeControl* control) { return control->Handle() == handle; });
    // A control without a window also has a null handle and would match. Menu and accelerator
    // commands come with a null handle, so null must find nothing.
    return handle == nullptr || found == FNativeControls.end() ? nullptr : *found;
}

bool TWinControl::PassToNativeControl(HWND child, TMessage& message)
{
    TNativeControl* control = FindNativeControl(child);
    if (control == nullptr)
        return false;
    // For WM_COMMAND the high word holds the notification code; for WM_NOTIFY the parameter points
    // to a header, which is passed by reference for the length of the call.
    if (message.Msg == WM_COMMAND)
        control->Command(HIWORD(message.WParam));
    else
        control->Notify(*reinterpret_cast<const NMHDR*>(message.LParam));
    message.Result = 0;
    return true;
}

} // namespace tessolan
