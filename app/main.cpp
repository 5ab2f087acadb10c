#include <windows.h>

#include <exception>

#include "app/running_instance.h"
#include "controls/application.h"
#include "ui/about_form.h"
#include "ui/main_form.h"
#include "win32/named_mutex.h"

// The program takes no command line and always ends with exit code 0. A second start in the
// same session shows the first one's window and ends before it makes any of its own.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    using namespace tessolan;
    const TNamedMutex instance(InstanceMutexName);
    if (instance.HeldElsewhere()) {
        BringRunningInstanceToFront();
        return 0;
    }
    TApplication application;
    try {
        application.Initialize();
        application.SetTitle("Tessolan");
        application.CreateForm(MainFM);
        application.CreateForm(AboutFM);
        application.Run();
    } catch (const std::exception& error) {
        application.ShowException(error);
    }
    return 0;
}
