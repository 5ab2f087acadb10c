#include "gamelink/win32_window_system.h"

#include <windows.h>

namespace tessolan {
namespace {

// Bit 30 alone: the key was already down, repeat count and scan code 0.
constexpr LPARAM KeyDownFlags = 0x40000000;

HWND AsWindow(TWindowHandle window) { return static_cast<HWND>(window); }
HDC AsDC(TDeviceContext dc) { return static_cast<HDC>(dc); }

} // namespace

TWindowHandle TWin32WindowSystem::FindTopLevelWindow(const char* className)
{
    return FindWindowA(className, nullptr);
}

TDeviceContext TWin32WindowSystem::GetClientDC(TWindowHandle window)
{
    return GetDC(AsWindow(window));
}

void TWin32WindowSystem::ReleaseClientDC(TWindowHandle window, TDeviceContext dc)
{
    ReleaseDC(AsWindow(window), AsDC(dc));
}

TColor TWin32WindowSystem::ReadPixel(TDeviceContext dc, int x, int y)
{
    return GetPixel(AsDC(dc), x, y);
}

bool TWin32WindowSystem::IsMinimised(TWindowHandle window)
{
    return IsIconic(AsWindow(window)) != FALSE;
}

bool TWin32WindowSystem::SendKeyDown(TWindowHandle window, std::uint8_t key)
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(AsWindow(window), WM_KEYDOWN, key, KeyDownFlags,
               SMTO_NORMAL | SMTO_ABORTIFHUNG, KeyTimeoutMs, &result) != 0;
}

} // namespace tessolan
