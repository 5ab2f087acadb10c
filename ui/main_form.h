#pragma once

#include <windows.h>

#include <memory>

#include "base/clock.h"
#include "controls/bevel.h"
#include "controls/form.h"
#include "controls/image.h"
#include "controls/label.h"
#include "controls/popup_menu.h"
#include "controls/speed_button.h"
#include "controls/timer.h"
#include "gamelink/win32_window_system.h"
#include "ui/drag_throw.h"
#include "ui/main_window_core.h"
#include "ui/test_hooks.h"

namespace tessolan {

// The main window's title, by which another start of the program finds it.
inline constexpr const char* MainFormCaption = "Tessolan";

// The main window: a 180 x 180 skin cut to a circle, with the game status, the on/off
// switch, the close button and a right-click menu. It can be dragged by its background
// and labels and thrown. It owns all of the program's state: the link to the game and the
// switch (through its core) and the motion.
class TMainFM final : public TForm {
public:
    explicit TMainFM(TApplication& owner);

protected:
    void Dispatch(TMessage& message) override;

private:
    void FaxUpdateTMTimer();
    void FindVorlaxTMTimer();
    void FormCreate();
    void SpeedButton1Click();
    void OnOffBTClick();
    void FormMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void FormMouseUp(TMouseButton button, TShiftState shift, int x, int y);
    void FormMouseMove(TShiftState shift, int x, int y);
    void FormPaint(HDC canvas);
    void ExitMIClick();
    void AboutMIClick();
    void FloatTMTimer();

    void WMEraseBkgnd(TMessage& message);
    // Puts the core's shown state on the play timer and the status labels, and tells the hooks.
    void ShowState();
    void MoveTo(TPoint position);

    // The play timer: one turn per tick while the game is linked. The core gives both
    // timers' intervals and says when this one runs.
    TTimer FaxUpdateTM;
    // The search timer: looks for the game window and measures it.
    TTimer FindVorlaxTM;
    // The status line: "Vorlax found!" or "Idle...".
    TLabel IsVorlaxActiveLB;
    // The caption "Auto block size:" before the cell width.
    TLabel BlockSizeDLB;
    // The measured cell width, or "...".
    TLabel BlockSizeLB;
    TLabel CopyrightLB;
    // The background picture, painted by the form itself.
    TImage FormBackIM;
    // The close button.
    TSpeedButton SpeedButton1;
    // The on/off switch.
    TSpeedButton OnOffBT;
    // The switch's two glyphs, swapped at each click.
    TImage OnIM;
    TImage OffIM;
    // The right-click menu and its items; N1 is the separator line.
    TPopupMenu MainPM;
    TMenuItem ExitMI;
    TMenuItem N1;
    TMenuItem AboutMI;
    // The glide timer (50 ms) of a thrown window.
    TTimer FloatTM;
    // The etched line above the credit text.
    TBevel Bevel1;

    TSteadyClock FClock;
    TWin32WindowSystem FWindowSystem{FClock};
    TMainWindowCore FCore;
    TDragThrow FDragThrow;
    // The test hooks; they do nothing in Tessolan.exe.
    std::unique_ptr<ITestHooks> FTestHooks = MakeTestHooks();
};

// The main form, made once at start-up.
extern TMainFM* MainFM;

} // namespace tessolan
