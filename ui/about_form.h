#pragma once

#include "ui/bevel.h"
#include "ui/button.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/memo.h"
#include "ui/page_control.h"
#include "ui/tab_sheet.h"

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
