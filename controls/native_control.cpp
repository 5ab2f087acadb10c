#include "controls/native_control.h"

#include <stdexcept>

#include "controls/win_control.h"

namespace tessolan {

TNativeControl::TNativeControl(TWinControl& parent, const char* className, const std::string& text, DWORD style,
                               DWORD exStyle, TBounds bounds)
    : FParent(parent),
      FHandle(CreateWindowExA(exStyle, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, bounds.Left,
                              bounds.Top, bounds.Width, bounds.Height, parent.Handle(), nullptr,
                              GetModuleHandleA(nullptr), nullptr))
{
    if (FHandle == nullptr)
        throw std::runtime_error(std::string("A control of class ") + className + " could not be created.");
    SendMessageA(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(parent.Font()), FALSE);
    FId = FParent.InsertNativeControl(*this);
    SetWindowLongPtrA(FHandle, GWLP_ID, FId);
}

TNativeControl::~TNativeControl()
{
    FParent.RemoveNativeControl(*this);
    DestroyWindow(FHandle);
}

} // namespace tessolan
