#include "gamelink/win32_window_system.h"

#include <windows.h>

#include <dwmapi.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <exception>
#include <utility>
#include <vector>

#include "win32/gdi_handles.h"

namespace tessolan {
namespace {

// Bit 30 alone: the key was already down, repeat count and scan code 0.
constexpr LPARAM KeyDownFlags = 0x40000000;

HWND AsWindow(TWindowHandle window)
{
    return static_cast<HWND>(window.Value());
}
HDC AsDC(TDeviceContext dc)
{
    return static_cast<HDC>(dc.Value());
}

// What a key's report finds: the count it belongs to, if that still exists. A report may
// come after the window system has gone, or never, if the game goes first.
using TKeyTicket = std::weak_ptr<TKeysInFlight>;

void CALLBACK KeyHandled(HWND window, UINT, ULONG_PTR data, LRESULT)
{
    const std::unique_ptr<TKeyTicket> ticket(reinterpret_cast<TKeyTicket*>(data));
    if (const auto inFlight = ticket->lock();
        inFlight && inFlight->Window == TWindowHandle(window) && inFlight->Count > 0 && --inFlight->Count == 0)
        inFlight->HandledAt = inFlight->Clock.Now();
}

// Whether the window is shown over part of the screen area: visible, and its shape, its
// window region where it has one, meets the area. Asked in order of cost, the rectangle
// first, which rules out nearly every window; a minimised window's lies far off the screen,
// or where its icon shows. Where it does, overlap is the part of the area its rectangle meets.
bool LiesOver(HWND window, const RECT& screenArea, RECT& overlap)
{
    RECT bounds{};
    if (GetWindowRect(window, &bounds) == FALSE || IntersectRect(&overlap, &bounds, &screenArea) == FALSE ||
        IsWindowVisible(window) == FALSE)
        return false;
    const TGdiObject<HRGN> region(CreateRectRgn(0, 0, 0, 0));
    if (region.Get() == nullptr || GetWindowRgn(window, region.Get()) == ERROR)
        return true;
    // A window region is given relative to the window's top-left corner.
    RECT inWindow = overlap;
    OffsetRect(&inWindow, -bounds.left, -bounds.top);
    return RectInRegion(region.Get(), &inWindow) != FALSE;
}

// Adds one monitor's area to the region passed in data; a named function because the
// 32-bit build needs the callback's calling convention, which a lambda does not have.
BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM region)
{
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoA(monitor, &info) != FALSE) {
        const TGdiObject<HRGN> screen(CreateRectRgnIndirect(&info.rcMonitor));
        CombineRgn(reinterpret_cast<HRGN>(region), reinterpret_cast<HRGN>(region), screen.Get(), RGN_OR);
    }
    return TRUE;
}

// A composited desktop keeps each window's own picture, so a covered window's pixels still
// read as its own; without composition they read as whatever lies over them.
bool IsDesktopComposited()
{
    BOOL composited = FALSE;
    return SUCCEEDED(DwmIsCompositionEnabled(&composited)) && composited != FALSE;
}

// Room for a busy desktop's top-level windows, hidden ones included; more make the list grow.
constexpr std::size_t ExpectedTopLevelWindows = 512;

// Where EnumWindows puts each window it lists; an exception is carried past the system's
// frames and thrown again on our side.
struct TWindowList {
    std::vector<TWindowHandle>& Windows;
    std::exception_ptr Error;
};

BOOL CALLBACK AddToList(HWND window, LPARAM data)
{
    auto* list = reinterpret_cast<TWindowList*>(data);
    try {
        list->Windows.push_back(TWindowHandle(window));
        return TRUE;
    } catch (...) {
        list->Error = std::current_exception();
        return FALSE;
    }
}

// The top-level windows from the top of the Z order down. EnumWindows takes the list in one
// go, so windows made or destroyed meanwhile cannot make it skip one or go round in a loop,
// as a walk from window to window with GetWindow can. False when the list could not be taken.
bool ListTopLevelWindows(std::vector<TWindowHandle>& windows)
{
    windows.clear();
    TWindowList list{windows, nullptr};
    const bool listed = EnumWindows(&AddToList, reinterpret_cast<LPARAM>(&list)) != FALSE;
    if (list.Error)
        std::rethrow_exception(list.Error);
    return listed;
}

bool RunsUnderWine()
{
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

} // namespace

// A picture in memory that BitBlt copies into: 32-bit pixels, rows top first, each 0x00RRGGBB.
struct TDibSurface {
    explicit TDibSurface(TSize size) : Size(size)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = size.Width;
        // Negative: rows top first.
        info.bmiHeader.biHeight = -size.Height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        Bitmap.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        Bits = static_cast<std::uint32_t*>(bits);
        if (DC.Get() != nullptr && Bitmap.Get() != nullptr)
            Selected.emplace(DC.Get(), Bitmap.Get());
    }

    bool Made() const { return Selected.has_value() && Bits != nullptr; }

    TSize Size;
    TMemoryDC DC{nullptr};
    TGdiObject<HBITMAP> Bitmap;
    std::uint32_t* Bits = nullptr;
    // Last, so that the bitmap is taken out of the device context before either goes.
    std::optional<TSelection> Selected;
};

namespace {

// Where a copy could not reach (clipped away, say) the surface keeps what it held: this mark,
// which no copy writes, as GDI gives the top byte of a 32-bit pixel 0 or 0xFF, or leaves it.
constexpr std::uint32_t NotCopied = 0x01FEFDFCu;

TDibSurface& DibSurface(TSurface surface)
{
    return *static_cast<TDibSurface*>(surface.Value());
}

} // namespace

TWin32WindowSystem::TWin32WindowSystem(IClock& clock)
    : FClock(clock),
      FInFlight(std::make_shared<TKeysInFlight>(nullptr, clock)),
      FUnderWine(RunsUnderWine())
{
    FTopLevel.reserve(ExpectedTopLevelWindows);
}

TWin32WindowSystem::~TWin32WindowSystem() = default;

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

std::optional<TSize> TWin32WindowSystem::ClientSize(TWindowHandle window)
{
    RECT client{};
    if (GetClientRect(AsWindow(window), &client) == FALSE)
        return std::nullopt;
    return TSize{client.right, client.bottom};
}

TSurface TWin32WindowSystem::CreateSurface(TSize size)
{
    if (size.Width <= 0 || size.Height <= 0)
        return nullptr;
    TDibSurface& made = FSurfaces.emplace_back(size);
    if (!made.Made()) {
        FSurfaces.pop_back();
        return nullptr;
    }
    return TSurface(static_cast<void*>(&made));
}

void TWin32WindowSystem::DestroySurface(TSurface surface)
{
    FSurfaces.remove_if([surface](const TDibSurface& held) { return &held == surface.Value(); });
}

bool TWin32WindowSystem::CopyToSurface(TSurface surface, TWindowHandle window, TDeviceContext dc, TPoint origin)
{
    TDibSurface& copy = DibSurface(surface);
    const std::optional<TSize> client = ClientSize(window);
    if (!client)
        return false;
    // Off every monitor a pixel read through a device context taken there gives CLR_INVALID,
    // where a copy brings black: the copy is clipped to the monitors, in the surface's
    // coordinates, and leaves the mark outside them. Nor does it reach past the client area as
    // it is now.
    const TGdiObject<HRGN> shown(CreateRectRgn(0, 0, 0, 0));
    POINT clientOrigin{0, 0};
    if (shown.Get() == nullptr || ClientToScreen(AsWindow(window), &clientOrigin) == FALSE)
        return false;
    const HRGN monitors = Monitors();
    if (monitors == nullptr || CombineRgn(shown.Get(), monitors, nullptr, RGN_COPY) == ERROR)
        return false;
    const std::size_t pixels = static_cast<std::size_t>(copy.Size.Width) * static_cast<std::size_t>(copy.Size.Height);
    std::fill_n(copy.Bits, pixels, NotCopied);
    OffsetRgn(shown.Get(), -clientOrigin.x - origin.X, -clientOrigin.y - origin.Y);
    SelectClipRgn(copy.DC.Get(), shown.Get());
    const int width = std::min(copy.Size.Width, client->Width - origin.X);
    const int height = std::min(copy.Size.Height, client->Height - origin.Y);
    if (width > 0 && height > 0 &&
        BitBlt(copy.DC.Get(), 0, 0, width, height, AsDC(dc), origin.X, origin.Y, SRCCOPY) == FALSE)
        return false;
    GdiFlush();
    return true;
}

TColor TWin32WindowSystem::SurfacePixel(TSurface surface, int x, int y)
{
    const TDibSurface& copy = DibSurface(surface);
    const std::uint32_t pixel = copy.Bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(copy.Size.Width) +
                                          static_cast<std::size_t>(x)];
    if (pixel == NotCopied)
        return InvalidColor;
    // A DIB holds 0x..RRGGBB, a pixel read 0x00BBGGRR.
    return ((pixel >> 16) & 0xFFu) | (pixel & 0xFF00u) | ((pixel & 0xFFu) << 16);
}

bool TWin32WindowSystem::IsMinimised(TWindowHandle window)
{
    return IsIconic(AsWindow(window)) != FALSE;
}

bool TWin32WindowSystem::IsClientAreaHidden(TWindowHandle window, TRect area)
{
    const HWND target = AsWindow(window);
    RECT screenArea{area.Left, area.Top, area.Right, area.Bottom};
    MapWindowPoints(target, nullptr, reinterpret_cast<POINT*>(&screenArea), 2);
    // A window's pixels off every monitor are not shown, and what a read gives there depends
    // on how it reads.
    const HRGN monitors = Monitors();
    const TGdiObject<HRGN> outside(CreateRectRgnIndirect(&screenArea));
    if (monitors == nullptr || outside.Get() == nullptr ||
        CombineRgn(outside.Get(), outside.Get(), monitors, RGN_DIFF) != NULLREGION)
        return true;
    if (IsDesktopComposited())
        return false;
    // A window left out of the list might lie over the area.
    if (!ListTopLevelWindows(FTopLevel))
        return true;
    bool covered = RecentlyCovered(screenArea);
    const TDuration now = FClock.Now();
    for (const TWindowHandle other : FTopLevel) {
        if (other == window) {
            // Wine's order of windows is its own guess at the X server's: it raises a window
            // that the server reports uncovered, and so, while another is dragged across it,
            // puts it above a window the screen still shows over it. There every other window
            // counts, above or below; elsewhere only those above the game, listed before it.
            if (!FUnderWine)
                break;
            continue;
        }
        RECT overlap{};
        if (!LiesOver(AsWindow(other), screenArea, overlap))
            continue;
        covered = true;
        const auto known = std::ranges::find(FCovering, other, &TCoveringWindow::Window);
        if (known == FCovering.end()) {
            FCovering.push_back({other, overlap, now, std::nullopt});
        } else {
            // Its picture may still show wherever it has been seen since it came.
            UnionRect(&known->Screen, &known->Screen, &overlap);
            known->SeenAt = now;
            known->LeftAt.reset();
        }
    }
    return covered;
}

void TWin32WindowSystem::DisplayChanged()
{
    FMonitors.Reset();
}

HRGN TWin32WindowSystem::Monitors()
{
    const TDuration now = FClock.Now();
    if (FMonitors.Get() != nullptr && now - FMonitorsTakenAt < MonitorsKept)
        return FMonitors.Get();
    FMonitors.Reset(CreateRectRgn(0, 0, 0, 0));
    if (FMonitors.Get() != nullptr)
        EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(FMonitors.Get()));
    FMonitorsTakenAt = now;
    return FMonitors.Get();
}

bool TWin32WindowSystem::RecentlyCovered(const RECT& screenArea)
{
    // A window the list no longer finds over the area has left it from the moment that is first
    // seen; a look that finds it there again takes that back.
    const TDuration now = FClock.Now();
    for (TCoveringWindow& covering : FCovering) {
        if (!covering.LeftAt && ListTellsWhereItShows(covering.Window))
            covering.LeftAt = now;
    }
    std::erase_if(FCovering, [now](const TCoveringWindow& covering) {
        return covering.LeftAt ? now - *covering.LeftAt >= GameRepaintTime : now - covering.SeenAt >= WineHideLag;
    });
    return std::ranges::any_of(FCovering, [&screenArea](const TCoveringWindow& covering) {
        RECT overlap{};
        return IntersectRect(&overlap, &covering.Screen, &screenArea) != FALSE;
    });
}

bool TWin32WindowSystem::ListTellsWhereItShows(TWindowHandle covering) const
{
    // A window gone or shown is where the list says; one hidden or minimised leaves the screen
    // at once, but under Wine may still show where it was for a while.
    const HWND other = AsWindow(covering);
    return IsWindow(other) == FALSE || (IsWindowVisible(other) != FALSE && IsIconic(other) == FALSE) || !FUnderWine;
}

bool TWin32WindowSystem::SendKeyDown(TWindowHandle window, std::uint8_t key)
{
    if (FInFlight->Window != window)
        FInFlight = std::make_shared<TKeysInFlight>(window, FClock);
    auto ticket = std::make_unique<TKeyTicket>(FInFlight);
    // Counted first: a window of this thread handles the key, and reports it, at once.
    ++FInFlight->Count;
    const std::optional<TDuration> handledBefore = std::exchange(FInFlight->HandledAt, std::nullopt);
    if (SendMessageCallbackA(AsWindow(window), WM_KEYDOWN, key, KeyDownFlags, &KeyHandled,
                             reinterpret_cast<ULONG_PTR>(ticket.get())) == 0) {
        if (--FInFlight->Count == 0)
            FInFlight->HandledAt = handledBefore;
        return false;
    }
    ticket.release();
    return true;
}

int TWin32WindowSystem::KeysInFlight(TWindowHandle window)
{
    return FInFlight->Window == window ? FInFlight->Count : 0;
}

std::optional<TDuration> TWin32WindowSystem::KeysHandledAt(TWindowHandle window)
{
    return FInFlight->Window == window ? FInFlight->HandledAt : std::nullopt;
}

int TWin32WindowSystem::WaitForKeys(TWindowHandle window, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (KeysInFlight(window) > 0 && std::chrono::steady_clock::now() < deadline) {
        // The reports come as sent messages, which a peek takes whatever it is asked for;
        // the short waits keep the bound however they are woken.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_SENDMESSAGE);
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    return KeysInFlight(window);
}

} // namespace tessolan
