/*
 * Creates a probe form through the application and checks what exists afterwards: the creation
 * messages its own Dispatch saw, the parents of its child windows, and which timers tick. Timer
 * messages arrive only while the thread handles its queue, so the timer test pumps messages until
 * a tick count is reached.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "controls/application.h"
#include "controls/button.h"
#include "controls/form.h"
#include "controls/page_control.h"
#include "controls/tab_sheet.h"
#include "controls/timer.h"

namespace tessolan {
namespace {

// A form whose own handler records the messages it is given, with a button on it, a
// page control with a button on its second page, and two timers.
class TProbeForm final : public TForm {
public:
    explicit TProbeForm(TApplication& owner)
        : TForm(owner, {"Probe", TBorderStyle::bsDialog, 200, 150}),
          Button(*this, {4, 4, 60, 20}, "Go"),
          Pages(*this, {4, 30, 190, 110}),
          First(Pages, "First"),
          Second(Pages, "Second"),
          ButtonOnPage(Second, {8, 8, 60, 20}, "Page"),
          Running(*this, {.Interval = 10, .Enabled = true}),
          Stopped(*this, {.Interval = 10, .Enabled = false})
    {
        Running.OnTimer = [this] { ++RunningTicks; };
        Stopped.OnTimer = [this] { ++StoppedTicks; };
    }

    std::vector<UINT> Seen;
    TButton Button;
    // Members are built in the order declared, so the page control must precede its sheets, and
    // the second sheet the button placed on it.
    TPageControl Pages;
    TTabSheet First;
    TTabSheet Second;
    TButton ButtonOnPage;
    TTimer Running;
    TTimer Stopped;
    int RunningTicks = 0;
    int StoppedTicks = 0;

protected:
    void Dispatch(TMessage& message) override
    {
        // Recorded before the base class acts, so messages sent during its handling come later in
        // the list.
        Seen.push_back(message.Msg);
        TForm::Dispatch(message);
    }
};

bool Saw(const std::vector<UINT>& seen, UINT msg)
{
    return std::find(seen.begin(), seen.end(), msg) != seen.end();
}

// Handles this thread's messages until the condition holds or about two seconds pass.
template <typename TCondition>
bool PumpUntil(TCondition condition)
{
    // At most 200 waits of 10 ms each; a wait ends early when a message arrives, so a busy queue
    // makes the total shorter.
    for (int i = 0; i < 200 && !condition(); ++i) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG message;
        // Empties the queue, because the wait above wakes only for new messages, not for ones
        // already seen and left there.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
    }
    return condition();
}

TEST(FormCreation, TheFormsOwnHandlerSeesItsCreationMessages)
{
    TApplication application;
    application.Initialize();
    TProbeForm* form = nullptr;
    application.CreateForm(form);

    // During the base constructor a virtual call does not reach TProbeForm, so this holds only if
    // the window is created after the form is fully built.
    EXPECT_TRUE(Saw(form->Seen, WM_NCCREATE));
    EXPECT_TRUE(Saw(form->Seen, WM_CREATE));
}

TEST(FormCreation, ChildWindowsAreMadeOnTheirParentsWindows)
{
    TApplication application;
    application.Initialize();
    TProbeForm* form = nullptr;
    application.CreateForm(form);

    ASSERT_NE(form->Handle(), nullptr);
    EXPECT_EQ(GetParent(form->Button.Handle()), form->Handle());
    EXPECT_EQ(GetParent(form->Pages.Handle()), form->Handle());
    // The sheet is constructed with the page control, yet its window is a child of the form.
    EXPECT_EQ(GetParent(form->Second.Handle()), form->Handle());
    EXPECT_EQ(GetParent(form->ButtonOnPage.Handle()), form->Second.Handle());
    EXPECT_EQ(SendMessageA(form->Pages.Handle(), TCM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(GetDlgCtrlID(form->Button.Handle()), form->Button.Id());
}

TEST(FormCreation, OnlyTheEnabledTimerRunsOnceTheWindowExists)
{
    TApplication application;
    application.Initialize();
    TProbeForm* form = nullptr;
    application.CreateForm(form);

    EXPECT_TRUE(PumpUntil([form] { return form->RunningTicks >= 3; }));
    // Zero means something here because the running timer, with the same interval, ticked three
    // times during the same pumping.
    EXPECT_EQ(form->StoppedTicks, 0);
    form->Stopped.SetEnabled(true);
    EXPECT_TRUE(PumpUntil([form] { return form->StoppedTicks >= 1; }));
}

} // namespace
} // namespace tessolan
