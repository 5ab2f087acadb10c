#pragma once

#include "controls/bevel.h"
#include "controls/button.h"
#include "controls/form.h"
#include "controls/image.h"
#include "controls/label.h"
#include "controls/memo.h"
#include "controls/page_control.h"
#include "controls/tab_sheet.h"

namespace tessolan {

// The About box: credits and help on two pages, and an OK button. It is made once, hidden,
// and shown modally as often as asked, keeping its page and place. A press on its icon with
// Shift, Ctrl and Alt held plays the sound stored in the program.
class TAboutFM final : public TForm {
public:
    explicit TAboutFM(TApplication& owner);

private:
    void OKBTClick();
    void LogoIMMouseDown(TMouseButton button, TShiftState shift, int x, int y);

    TButton OKBT;
    TPageControl AboutPC;
    TTabSheet CreditsTS;
    // The etched line above the OK button.
    TBevel Bevel1;
    TTabSheet HelpTS;
    TMemo HelpMO;
    TLabel CopyrightLB;
    TLabel AppNameLB;
    TImage LogoIM;
};

// The About form, made once at start-up.
extern TAboutFM* AboutFM;

} // namespace tessolan
