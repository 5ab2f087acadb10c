#pragma once

#include <windows.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "controls/form.h"

namespace tessolan {

// The program's application object: it owns the forms, runs the message loop and shows
// exceptions in an error box titled with its title. The first form made is the main form:
// the loop shows it first and ends when it is closed.
class TApplication {
public:
    TApplication() = default;
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Makes the system's common controls (the tab control) available.
    void Initialize();

    void SetTitle(std::string title) { FTitle = std::move(title); }

    // Makes a form of the class, owned by the application, stores it in reference, makes
    // its window and then calls its creation handler.
    template <class TFormClass>
    void CreateForm(TFormClass*& reference)
    {
        auto form = std::make_unique<TFormClass>(*this);
        reference = form.get();
        FForms.push_back(std::move(form));
        if (FMainForm == nullptr)
            FMainForm = reference;
        reference->Create();
        reference->DoCreate();
    }

    bool IsMainForm(const TForm& form) const { return &form == FMainForm; }
    HWND MainFormHandle() const { return FMainForm != nullptr ? FMainForm->Handle() : nullptr; }

    // Shows the main form and dispatches messages until Terminate.
    void Run();
    void Terminate();
    // Shows the error box, or drops the error while a box is already shown: the box's own
    // loop goes on ticking timers, and a handler that fails on every tick would otherwise
    // stack up boxes.
    void ShowException(const std::exception& error);

private:
    std::string FTitle;
    std::vector<std::unique_ptr<TForm>> FForms;
    TForm* FMainForm = nullptr;
    bool FShowingException = false;
};

} // namespace tessolan
