#pragma once

#include <windows.h>

#include "gamelink/game_link.h"
#include "gamelink/win32_window_system.h"
#include "ui/bevel.h"
#include "ui/drag_throw.h"
#include "ui/form.h"
#include "ui/helper_switch.h"
#include "ui/image.h"
#include "ui/injected_fault.h"
#include "ui/label.h"
#include "ui/popup_menu.h"
#include "ui/speed_button.h"
#include "ui/state_file.h"
#include "ui/timer.h"

namespace tessolan {

// The main window: a 180 x 180 skin cut to a circle, with the game status, the on/off
// switch, the close button and a right-click menu. It can be dragged by its background
// and labels and thrown. It owns all of the program's state: the link to the game, the
// switch and the motion.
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
    // Puts the game link's state on the play timer and the status labels.
    void ShowGameState();
    void MoveTo(TPoint position);

    TTimer FaxUpdateTM;
    TTimer FindVorlaxTM;
    TLabel IsVorlaxActiveLB;
    TLabel BlockSizeDLB;
    TLabel BlockSizeLB;
    TLabel CopyrightLB;
    TImage FormBackIM;
    TSpeedButton SpeedButton1;
    TSpeedButton OnOffBT;
    TImage OnIM;
    TImage OffIM;
    TPopupMenu MainPM;
    TMenuItem ExitMI;
    TMenuItem N1;
    TMenuItem AboutMI;
    TTimer FloatTM;
    TBevel Bevel1;

    TWin32WindowSystem FWindowSystem;
    TGameLink FGameLink;
    THelperSwitch FHelperSwitch;
    TDragThrow FDragThrow;
    TStateFile FStateFile;
    TInjectedFault FInjectedFault;
};

// The main form, made once at start-up.
extern TMainFM* MainFM;

} // namespace tessolan
