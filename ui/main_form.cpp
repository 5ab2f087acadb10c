/*
 * Joins the window's controls and timers to the core, which decides what is shown, and to the drag
 * logic, which decides where the window goes. A search tick updates the core, then ShowState
 * starts or stops the play timer, whose ticks run the core's turns. Mouse events feed FDragThrow
 * and the glide timer asks it for further steps; both ways of moving end in MoveTo.
 */
#include "ui/main_form.h"

#include "controls/work_area.h"
#include "ui/about_form.h"

namespace tessolan {

TMainFM* MainFM = nullptr;

namespace {

UINT TimerInterval(std::chrono::milliseconds interval)
{
    return static_cast<UINT>(interval.count());
}

} // namespace

// FCore is built from FWindowSystem and FClock, so the header must keep declaring both before it:
// members are made in declaration order.
TMainFM::TMainFM(TApplication& owner)
    : TForm(owner, {MainFormCaption, TBorderStyle::bsNone, 180, 180}),
      FaxUpdateTM(*this, {.Interval = TimerInterval(TMainWindowCore::PlayInterval), .Enabled = false}),
      FindVorlaxTM(*this, {.Interval = TimerInterval(TMainWindowCore::SearchInterval), .Enabled = true}),
      IsVorlaxActiveLB(*this, {{44, 16, 93, 13}, "n/a", TAlignment::taCenter, false}),
      BlockSizeDLB(*this, {{36, 36, 75, 13}, "Auto block size:"}),
      BlockSizeLB(*this, {{124, 36, 17, 13}, "n/a"}),
      CopyrightLB(*this, {{20, 118, 141, 13}, "(c) Tessolan developers", TAlignment::taCenter, false}),
      FormBackIM(*this, {.Bounds = {0, 0, 180, 180}, .Bitmap = "FORMBACK", .Visible = false, .Enabled = false}),
      SpeedButton1(*this, {{78, 144, 23, 22}, "CLOSEGLYPH"}),
      OnOffBT(*this, {{63, 64, 53, 22}, "ONGLYPH"}),
      OnIM(*this,
           {.Bounds = {4, 4, 40, 16}, .Bitmap = "ONGLYPH", .AutoSize = true, .Visible = false, .Enabled = false}),
      OffIM(*this,
            {.Bounds = {4, 20, 40, 16}, .Bitmap = "OFFGLYPH", .AutoSize = true, .Visible = false, .Enabled = false}),
      ExitMI("E&xit"),
      N1("-"),
      AboutMI("&About..."),
      FloatTM(*this, {.Interval = 50, .Enabled = true}),
      Bevel1(*this, {8, 102, 161, 5}),
      FCore(FWindowSystem, FClock)
{
    // No background colour: the picture covers every pixel of the circle.
    Color.reset();
    PopupMenu = &MainPM;
    MainPM.Items = {&AboutMI, &N1, &ExitMI};

    FaxUpdateTM.OnTimer = [this] { FaxUpdateTMTimer(); };
    FindVorlaxTM.OnTimer = [this] { FindVorlaxTMTimer(); };
    FloatTM.OnTimer = [this] { FloatTMTimer(); };
    OnCreate = [this] { FormCreate(); };
    OnPaint = [this](HDC canvas) { FormPaint(canvas); };
    SpeedButton1.OnClick = [this] { SpeedButton1Click(); };
    OnOffBT.OnClick = [this] { OnOffBTClick(); };
    ExitMI.OnClick = [this] { ExitMIClick(); };
    AboutMI.OnClick = [this] { AboutMIClick(); };

    const TMouseEvent mouseDown = [this](TMouseButton button, TShiftState shift, int x, int y) {
        FormMouseDown(button, shift, x, y);
    };
    const TMouseMoveEvent mouseMove = [this](TShiftState shift, int x, int y) { FormMouseMove(shift, x, y); };
    const TMouseEvent mouseUp = [this](TMouseButton button, TShiftState shift, int x, int y) {
        FormMouseUp(button, shift, x, y);
    };
    OnMouseDown = mouseDown;
    OnMouseMove = mouseMove;
    OnMouseUp = mouseUp;
    // The labels share the form's handlers, so a drag can begin on them too. Their x and y are
    // relative to the label, which is enough because the drag uses only the travel from the grab
    // point.
    for (TLabel* label : {&IsVorlaxActiveLB, &BlockSizeDLB, &BlockSizeLB, &CopyrightLB}) {
        label->OnMouseDown = mouseDown;
        label->OnMouseMove = mouseMove;
        label->OnMouseUp = mouseUp;
    }
}

void TMainFM::Dispatch(TMessage& message)
{
    if (message.Msg == WM_ERASEBKGND) {
        WMEraseBkgnd(message);
        return;
    }
    // Unlike the erase message, this one still goes on to the base class.
    if (message.Msg == WM_DISPLAYCHANGE)
        FWindowSystem.DisplayChanged();
    TForm::Dispatch(message);
}

void TMainFM::WMEraseBkgnd(TMessage& message)
{
    // Every pixel comes from the paint; a fill here would flash before it.
    message.Result = 1;
}

void TMainFM::FormCreate()
{
    ShowState();
    // The width is passed as the height too, since the region below is a circle only in a square
    // window.
    SetBounds(Left(), Top(), Width(), Width());
    // The corner ellipse is as large as the box, so no straight edge is left: at 180 pixels the
    // box runs from 2 to 178, and the ellipse is 176 across.
    TGdiObject<HRGN> circle(CreateRoundRectRgn(2, 2, Width() - 2, Height() - 2, Width() - 4, Height() - 4));
    // Once set, the region belongs to the system.
    if (SetWindowRgn(Handle(), circle.Get(), TRUE) != 0)
        circle.Release();
}

void TMainFM::FormPaint(HDC canvas)
{
    // FormBackIM is invisible and serves only as the holder of the bitmap.
    FormBackIM.Bitmap().Draw(canvas, 0, 0);
}

void TMainFM::FindVorlaxTMTimer()
{
    // The search comes first because it can link or lose the game, which ShowState then carries
    // over to the play timer.
    FCore.SearchTick();
    ShowState();
    FTestHooks->Looks(FCore.GameLink().Looks());
}

void TMainFM::FaxUpdateTMTimer()
{
    // If the hook throws, the core's turn for this tick is skipped.
    FTestHooks->PlayTick();
    FCore.PlayTick();
}

void TMainFM::ShowState()
{
    const TShownState shown = FCore.Shown();
    FaxUpdateTM.SetEnabled(shown.PlayTimerEnabled);
    IsVorlaxActiveLB.SetCaption(shown.StatusText);
    BlockSizeLB.SetCaption(shown.BlockSizeText);
    FTestHooks->Shown(shown);
}

void TMainFM::OnOffBTClick()
{
    FCore.SwitchClick();
    // Read after the click, so the glyph shows the new state; the two hidden images only supply
    // the bitmaps.
    OnOffBT.SetGlyph(FCore.SwitchGlyph() == TSwitchGlyph::On ? OnIM.Bitmap() : OffIM.Bitmap());
    ShowState();
}

void TMainFM::SpeedButton1Click()
{
    Close();
}

void TMainFM::ExitMIClick()
{
    Close();
}

void TMainFM::AboutMIClick()
{
    AboutFM->ShowModal();
}

void TMainFM::FormMouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    FDragThrow.MouseDown(button, shift, x, y);
}

void TMainFM::FormMouseMove(TShiftState, int x, int y)
{
    // The window's position is read anew at each movement, because the previous one may have moved
    // it.
    if (const auto position = FDragThrow.MouseMove(x, y, {Left(), Top()}))
        MoveTo(*position);
}

void TMainFM::FormMouseUp(TMouseButton, TShiftState, int, int)
{
    FDragThrow.MouseUp();
}

void TMainFM::FloatTMTimer()
{
    // Passed as a function so that GlideTick gets the work area of the monitor the window is on at
    // that moment.
    const auto workArea = [this] { return ReadWorkArea(Handle()); };
    if (const auto position = FDragThrow.GlideTick({Left(), Top()}, {Width(), Height()}, workArea))
        MoveTo(*position);
}

void TMainFM::MoveTo(TPoint position)
{
    SetBounds(position.X, position.Y, Width(), Height());
}

} // namespace tessolan
