/*
 * Builds the About form with its controls and connects two handlers: OK closes the form, and a
 * press on the icon may play a sound.
 */
#include "ui/about_form.h"

#include "tessolan_version.h"
#include "ui/hidden_sound.h"

namespace tessolan {

TAboutFM* AboutFM = nullptr;

// Members are built in the order the class declares them, so the page control must be declared
// before its sheets, and each sheet before the controls on it.
TAboutFM::TAboutFM(TApplication& owner)
    : TForm(owner, {"About Tessolan", TBorderStyle::bsDialog, 243, 239}),
      OKBT(*this, {84, 208, 75, 25}, "OK"),
      AboutPC(*this, {4, 4, 237, 193}),
      CreditsTS(AboutPC, "Credits"),
      Bevel1(*this, {4, 200, 237, 13}),
      HelpTS(AboutPC, "Help"),
      HelpMO(HelpTS, {8, 8, 213, 149},
             {"1. To start a new game, press the start ", "button in Vorlax 2000.", "",
              "2. To disable/enable the helper ", "function, press the on/off switch.", "",
              "3. The pause button in Vorlax 2000 ", "does not work."}),
      CopyrightLB(CreditsTS, {{8, 104, 213, 13}, "Written by the Tessolan developers", TAlignment::taCenter, false}),
      AppNameLB(CreditsTS, {{92, 44, 67, 13}, "Tessolan v" TESSOLAN_VERSION_SHORT_TEXT}),
      LogoIM(CreditsTS, {.Bounds = {32, 36, 32, 32}, .Icon = "MAINICON", .AutoSize = true})
{
    AboutPC.SetActivePage(CreditsTS);
    OKBT.OnClick = [this] { OKBTClick(); };
    LogoIM.OnMouseDown = [this](TMouseButton button, TShiftState shift, int x, int y) {
        LogoIMMouseDown(button, shift, x, y);
    };
}

void TAboutFM::OKBTClick()
{
    Close();
}

void TAboutFM::LogoIMMouseDown(TMouseButton, TShiftState shift, int, int)
{
    // All three keys must be held; one missing ends the call. The mouse button is not looked at,
    // so any of them will do.
    if (!shift.Contains(TShift::ssAlt) || !shift.Contains(TShift::ssShift) || !shift.Contains(TShift::ssCtrl))
        return;
    PlayHiddenSound();
}

} // namespace tessolan
