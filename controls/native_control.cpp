/*
 * Ties a system child window to its parent in two steps. The constructor registers the object in
 * the parent's two lists and takes an identifier; CreateHandle later makes the window, when the
 * parent's handle exists to hold it.
 */
#include "controls/native_control.h"

#include <stdexcept>

namespace tessolan {

TNativeControl::TNativeControl(TWinControl& parent, TNativeControlParams params)
    : FParent(parent),
      FParams(std::move(params))
{
    FId = FParent.InsertNativeControl(*this);
    FParent.InsertChildWindow(*this);
}

TNativeControl::~TNativeControl()
{
    FParent.RemoveChildWindow(*this);
    FParent.RemoveNativeControl(*this);
}

void TNativeControl::CreateHandle()
{
    const TBounds& b = FParams.Bounds;
    FHandle.Reset(CreateWindowExA(FParams.ExStyle, FParams.ClassName, FParams.Text.c_str(),
                                  WS_CHILD | WS_VISIBLE | FParams.Style, b.Left, b.Top, b.Width, b.Height,
                                  FParent.Handle(), nullptr, GetModuleHandleA(nullptr), nullptr));
    if (FHandle.Get() == nullptr)
        throw std::runtime_error(std::string("A control of class ") + FParams.ClassName + " could not be created.");
    SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(FParent.Font()), FALSE);
    // The identifier is set after creation, so notifications sent while the window is being made
    // do not carry it yet.
    SetWindowLongPtrA(Handle(), GWLP_ID, FId);
}

} // namespace tessolan
