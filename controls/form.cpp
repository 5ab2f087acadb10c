/*
 * Gives a form its window, place, timers and two ways of being shown. Create has to come first,
 * because showing, placing and measuring work on the window handle. Show leaves message handling
 * to the loop already running, while ShowModal runs a nested loop that Close ends through a flag.
 * Window messages arrive in Dispatch, which handles timers, closing and the default-button query
 * itself and hands the rest to TWinControl.
 */
#include "controls/form.h"

#include <algorithm>

#include "controls/application.h"
#include "controls/native_control.h"
#include "controls/task_windows.h"
#include "controls/timer.h"

namespace tessolan {

namespace {

TWindowParams WindowParamsOf(const TApplication& owner, const TFormSettings& settings)
{
    DWORD style = WS_POPUP | WS_CLIPCHILDREN;
    DWORD exStyle = WS_EX_CONTROLPARENT;
    if (settings.BorderStyle == TBorderStyle::bsDialog) {
        style |= WS_CAPTION | WS_SYSMENU;
        exStyle |= WS_EX_DLGMODALFRAME;
    }
    // AdjustWindowRectEx grows the client rectangle outwards, so with a frame left and top become
    // negative and only the differences give the window size. Without a frame the size stays as it
    // is.
    RECT frame{0, 0, settings.ClientWidth, settings.ClientHeight};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    return {settings.Caption,
            style,
            exStyle,
            owner.MainFormHandle(),
            {0, 0, frame.right - frame.left, frame.bottom - frame.top}};
}

// Centred on the whole desktop, as Windows reports it.
POINT DesktopCentre(int width, int height)
{
    // The virtual screen covers all monitors and its origin can be negative. With left -1920,
    // width 3840 and a form 400 wide, the result is -1920 + 1720 = -200.
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return {left + (GetSystemMetrics(SM_CXVIRTUALSCREEN) - width) / 2,
            top + (GetSystemMetrics(SM_CYVIRTUALSCREEN) - height) / 2};
}

} // namespace

TForm::TForm(TApplication& owner, const TFormSettings& settings) : TWinControl(owner), FSettings(settings)
{
}

void TForm::Create()
{
    CreateWindowFrom(WindowParamsOf(Application(), FSettings));
    for (TTimer* timer : FTimers)
        timer->OwnerCreated();
}

void TForm::Show()
{
    // A position set before the first showing is overwritten here, but the size is kept. Later
    // showings leave the form where it is.
    if (!FPlaced) {
        const POINT centre = DesktopCentre(Width(), Height());
        SetBounds(centre.x, centre.y, Width(), Height());
        FPlaced = true;
    }
    ShowWindow(Handle(), SW_SHOW);
}

void TForm::Hide()
{
    // The focus has to be read before the window is hidden, as hiding takes it away. FocusControl
    // gives it back at the next modal showing.
    const HWND focus = GetFocus();
    if (focus != nullptr && IsChild(Handle(), focus))
        FLastFocus = focus;
    ShowWindow(Handle(), SW_HIDE);
}

void TForm::Close()
{
    // A modal form stays visible here: ShowModal hides it after the loop has ended and the other
    // windows are enabled again.
    if (FModal) {
        FModalEnded = true;
        return;
    }
    Hide();
    if (Application().IsMainForm(*this))
        Application().Terminate();
}

void TForm::ShowModal()
{
    // Clears what an earlier showing left behind; a flag still set would end the loop before its
    // first message.
    FModalEnded = false;
    {
        const TDisabledTaskWindows disabled(Handle());
        FModal = true;
        Show();
        // The owner just disabled may still hold the foreground, and with it the keyboard.
        SetForegroundWindow(Handle());
        FocusControl();
        RunModalLoop();
        FModal = false;
    }
    // The other windows are enabled again first, so that one of them takes the activation.
    Hide();
}

void TForm::RunModalLoop()
{
    MSG message{};
    // The flag is tested between messages, so a Close called in a handler takes effect once that
    // handler has returned.
    while (!FModalEnded) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got <= 0) {
            // The program is ending: the main loop must see the quit request too.
            if (got == 0)
                PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        // The dialog keys: Tab moves the focus, Enter presses a focused button.
        if (!IsDialogMessageA(Handle(), &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
}

RECT TForm::WindowRect() const
{
    RECT rect{};
    GetWindowRect(Handle(), &rect);
    return rect;
}

int TForm::Left() const
{
    return WindowRect().left;
}

int TForm::Top() const
{
    return WindowRect().top;
}

int TForm::Width() const
{
    const RECT rect = WindowRect();
    return rect.right - rect.left;
}

int TForm::Height() const
{
    const RECT rect = WindowRect();
    return rect.bottom - rect.top;
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    SetWindowPos(Handle(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::DoCreate()
{
    if (OnCreate)
        OnCreate();
}

UINT_PTR TForm::InsertTimer(TTimer& timer)
{
    FTimers.push_back(&timer);
    // Ids start at 1 and a removed timer's id is not handed out again, so a WM_TIMER still queued
    // for it finds no match in TimerTick.
    return ++FLastTimerId;
}

void TForm::RemoveTimer(TTimer& timer)
{
    std::erase(FTimers, &timer);
}

void TForm::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_TIMER:
        TimerTick(message.WParam);
        return;
    case WM_CLOSE:
        Close();
        return;
    case DM_GETDEFID:
        message.Result = DefaultButton();
        return;
    default:
        TWinControl::Dispatch(message);
    }
}

void TForm::PaintBackground(HDC dc)
{
    TWinControl::PaintBackground(dc);
    if (OnPaint)
        OnPaint(dc);
}

// Answers the question IsDialogMessageA asks when Enter is pressed. Zero means that there is no
// default button; otherwise the low word is the button's id and the high word DC_HASDEFID.
LRESULT TForm::DefaultButton() const
{
    const TNativeControl* focused = FindNativeControl(GetFocus());
    if (focused == nullptr || !focused->DefaultWhileFocused())
        return 0;
    return MAKELRESULT(focused->Id(), DC_HASDEFID);
}

void TForm::FocusControl()
{
    // With no remembered control, or one that is no longer a child of this form, the first tab
    // stop takes the focus.
    if (FLastFocus == nullptr || !IsChild(Handle(), FLastFocus))
        FLastFocus = GetNextDlgTabItem(Handle(), nullptr, FALSE);
    if (FLastFocus != nullptr)
        SetFocus(FLastFocus);
}

void TForm::TimerTick(UINT_PTR id)
{
    const auto found =
        std::find_if(FTimers.begin(), FTimers.end(), [id](const TTimer* timer) { return timer->Id() == id; });
    // The iterator is not used again after Tick, so a handler that adds or removes timers cannot
    // upset this search.
    if (found != FTimers.end())
        (*found)->Tick();
}

} // namespace tessolan
