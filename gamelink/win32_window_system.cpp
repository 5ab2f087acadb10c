#include "gamelink/win32_window_system.h"

#include <windows.h>

#include <cstring>

namespace tessolan {
namespace {

// Bit 30 alone: the key was already down, repeat count and scan code 0.
constexpr LPARAM KeyDownFlags = 0x40000000;

HWND AsWindow(TWindowHandle window) { return static_cast<HWND>(window.Value()); }
HDC AsDC(TDeviceContext dc) { return static_cast<HDC>(dc.Value()); }

// What a key's report finds: the count it belongs to, if that still exists. A report may
// come after the window system has gone, or never, if the game goes first.
using TKeyTicket = std::weak_ptr<TKeysInFlight>;

void CALLBACK KeyHandled(HWND window, UINT, ULONG_PTR data, LRESULT)
{
    const std::unique_ptr<TKeyTicket> ticket(reinterpret_cast<TKeyTicket*>(data));
    if (const auto inFlight = ticket->lock(); inFlight && inFlight->Window == TWindowHandle(window) && inFlight->Count > 0)
        --inFlight->Count;
}

} // namespace

TWin32WindowSystem::TWin32WindowSystem()
    : FInFlight(std::make_shared<TKeysInFlight>())
{
}

TWindowHandle TWin32WindowSystem::FindTopLevelWindow(const char* className)
{
    return TWindowHandle(FindWindowA(className, nullptr));
}

bool TWin32WindowSystem::IsWindowOfClass(TWindowHandle window, const char* className)
{
    char name[256] = {};
    return IsWindow(AsWindow(window)) != FALSE && GetClassNameA(AsWindow(window), name, sizeof(name)) > 0 &&
           std::strcmp(name, className) == 0;
}

TDeviceContext TWin32WindowSystem::GetClientDC(TWindowHandle window)
{
    return TDeviceContext(GetDC(AsWindow(window)));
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

bool TWin32WindowSystem::IsClientAreaCovered(TWindowHandle window, TRect area)
{
    RECT screenArea{area.Left, area.Top, area.Right, area.Bottom};
    MapWindowPoints(AsWindow(window), nullptr, reinterpret_cast<POINT*>(&screenArea), 2);
    for (HWND above = GetWindow(AsWindow(window), GW_HWNDPREV); above != nullptr; above = GetWindow(above, GW_HWNDPREV)) {
        RECT bounds{};
        RECT overlap{};
        if (IsWindowVisible(above) != FALSE && GetWindowRect(above, &bounds) != FALSE &&
            IntersectRect(&overlap, &bounds, &screenArea) != FALSE)
            return true;
    }
    return false;
}

bool TWin32WindowSystem::SendKeyDown(TWindowHandle window, std::uint8_t key)
{
    if (FInFlight->Window != window)
        FInFlight = std::make_shared<TKeysInFlight>(TKeysInFlight{window, 0});
    auto ticket = std::make_unique<TKeyTicket>(FInFlight);
    // Counted first: a window of this thread handles the key, and reports it, at once.
    ++FInFlight->Count;
    if (SendMessageCallbackA(AsWindow(window), WM_KEYDOWN, key, KeyDownFlags, &KeyHandled,
                             reinterpret_cast<ULONG_PTR>(ticket.get())) == 0) {
        --FInFlight->Count;
        return false;
    }
    ticket.release();
    return true;
}

int TWin32WindowSystem::KeysInFlight(TWindowHandle window)
{
    return FInFlight->Window == window ? FInFlight->Count : 0;
}

} // namespace tessolan
