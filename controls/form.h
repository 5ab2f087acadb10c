#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/events.h"
#include "controls/win_control.h"

namespace tessolan {

class TApplication;
class TTimer;

enum class TBorderStyle {
    bsNone,   // a pop-up window without frame: window size equals client size
    bsDialog, // a dialog frame with a title bar and a close box; not resizable
};

// What a form description gives of the form itself. Forms are centred on the desktop when
// first shown.
struct TFormSettings {
    std::string Caption;
    TBorderStyle BorderStyle = TBorderStyle::bsNone;
    int ClientWidth = 0;
    int ClientHeight = 0;
};

using TPaintEvent = std::function<void(HDC canvas)>;

// A top-level window of the program, owned by the application, which makes its window
// once the form object is whole. Hiding keeps it, with its state and place, for the next
// showing.
class TForm : public TWinControl {
public:
    TForm(TApplication& owner, const TFormSettings& settings);

    // Makes the window and its child windows, then starts the enabled timers.
    void Create();

    void Show();
    void Hide();
    // Ends a modal showing; closing the main form ends the program; other forms are hidden.
    void Close();
    // Shows the form with the other windows of the program disabled and dispatches messages,
    // timer ticks included, until the form is closed; then hides it again.
    void ShowModal();

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetBounds(int left, int top, int width, int height);

    // Called by the application once the form and its components have been made.
    void DoCreate();

    // Timers tick on the form's window.
    UINT_PTR InsertTimer(TTimer& timer);
    void RemoveTimer(TTimer& timer);

    TNotifyEvent OnCreate;
    // Paints the background; the controls are painted over it afterwards.
    TPaintEvent OnPaint;

protected:
    void Dispatch(TMessage& message) override;
    void PaintBackground(HDC dc) override;

private:
    RECT WindowRect() const;
    void RunModalLoop();
    void FocusControl();
    // For the Enter key: the focused button, if a button has the focus.
    LRESULT DefaultButton() const;
    void TimerTick(UINT_PTR id);

    TFormSettings FSettings;
    bool FPlaced = false;
    bool FModal = false;
    // Set by Close while shown modally: the modal loop ends.
    bool FModalEnded = false;
    HWND FLastFocus = nullptr;
    std::vector<TTimer*> FTimers;
    UINT_PTR FLastTimerId = 0;
};

} // namespace tessolan
