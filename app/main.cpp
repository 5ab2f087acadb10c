#include <windows.h>

#include <exception>

#include "controls/application.h"
#include "ui/about_form.h"
#include "ui/main_form.h"

// The program takes no command line and always ends with exit code 0.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    using namespace tessolan;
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
