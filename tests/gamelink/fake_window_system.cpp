/*
 * Simulates a desktop in memory: windows are bare handles, and they share one picture made of a
 * background and a list of fills. Pixel reads and copies both take their colours from PictureAt,
 * so the two ways of looking agree. A device context stays held until it is released, but gives
 * colours only while its window is open. Time stands still unless a call adds it to FClock.
 */
#include "tests/gamelink/fake_window_system.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "gamelink/game_link.h"

namespace tessolan {

TFakeWindowSystem::TFakeWindowSystem()
{
    OpenWindow();
}

void TFakeWindowSystem::ClearPicture(int width, int height, TColor background)
{
    FWidth = width;
    FHeight = height;
    FBackground = background;
    FFills.clear();
}

void TFakeWindowSystem::Fill(TBounds place, TColor colour)
{
    FFills.push_back({place, colour});
}

void TFakeWindowSystem::CloseWindow()
{
    // Device contexts taken from the window stay held: reads through them now give InvalidColor,
    // and they are still to be released with the old handle.
    FWindow = nullptr;
}

void TFakeWindowSystem::OpenWindow()
{
    FWindow = TWindowHandle(NewAddress());
}

TWindowHandle TFakeWindowSystem::OpenSecondWindow()
{
    FSecondWindow = TWindowHandle(NewAddress());
    return FSecondWindow;
}

void TFakeWindowSystem::SetCovered(bool covered)
{
    constexpr int Far = std::numeric_limits<int>::max();
    FCover = covered ? std::optional<TRect>(TRect{-Far, -Far, Far, Far}) : std::nullopt;
    // Drops the threshold an earlier CoverPart may have set, so this cover counts at once.
    FCoverFromRead = 0;
}

void TFakeWindowSystem::CoverPart(TBounds place, int fromRead)
{
    FCover = place.Rect();
    FCoverFromRead = fromRead;
}

void TFakeWindowSystem::SetCallTimes(TDuration minimisedCheck, TDuration coverCheck, TDuration key)
{
    FMinimisedCheckTime = minimisedCheck;
    FCoverCheckTime = coverCheck;
    FKeyTime = key;
}

TWindowHandle TFakeWindowSystem::FindTopLevelWindow(const char* className)
{
    if (std::string_view(className) != GameWindowClass)
        return nullptr;
    return FSecondWindow != nullptr ? FSecondWindow : FWindow;
}

bool TFakeWindowSystem::IsWindowOfClass(TWindowHandle window, const char* className)
{
    return IsOpen(window) && std::string_view(className) == GameWindowClass;
}

TDeviceContext TFakeWindowSystem::GetClientDC(TWindowHandle window)
{
    // Like GetDC, a null window gives a device context of the whole screen.
    if (FRefuseDCs || (window != nullptr && !IsOpen(window)))
        return nullptr;
    ++FDCsTaken;
    // A context of the screen is held with a null window, so it is released with null and is never
    // readable.
    FHeldDCs.push_back({TDeviceContext(NewAddress()), window});
    return FHeldDCs.back().Handle;
}

void TFakeWindowSystem::ReleaseClientDC(TWindowHandle window, TDeviceContext dc)
{
    const auto held = std::find_if(FHeldDCs.begin(), FHeldDCs.end(),
                                   [dc](const THeldDC& candidate) { return candidate.Handle == dc; });
    // Given back with the wrong window, the context stays held, so the mistake shows in DCsHeld as
    // well as in WrongReleases.
    if (held == FHeldDCs.end() || held->Window != window) {
        ++FWrongReleases;
        return;
    }
    FHeldDCs.erase(held);
    ++FDCsReleased;
}

TColor TFakeWindowSystem::ReadPixel(TDeviceContext dc, int x, int y)
{
    // A failed read is recorded and takes time too. The number of recorded reads also decides when
    // a cover from CoverPart begins.
    FReadPoints.push_back({x, y});
    FClock.Time += ReadTime;
    return Readable(dc) ? PictureAt(x, y) : InvalidColor;
}

bool TFakeWindowSystem::Readable(TDeviceContext dc) const
{
    return std::any_of(FHeldDCs.begin(), FHeldDCs.end(),
                       [this, dc](const THeldDC& held) { return held.Handle == dc && IsOpen(held.Window); });
}

std::optional<TSize> TFakeWindowSystem::ClientSize(TWindowHandle window)
{
    if (!IsOpen(window))
        return std::nullopt;
    return TSize{FWidth, FHeight};
}

TSurface TFakeWindowSystem::CreateSurface(TSize size)
{
    if (!FCopiesAllowed)
        return nullptr;
    FSurfaces.push_back({size, std::vector<TColor>(static_cast<std::size_t>(size.Width * size.Height))});
    // The handle is the address of the list element, which std::list keeps in place while other
    // surfaces come and go.
    return TSurface(static_cast<void*>(&FSurfaces.back()));
}

void TFakeWindowSystem::DestroySurface(TSurface surface)
{
    std::erase_if(FSurfaces, [surface](const TCopy& copy) { return &copy == surface.Value(); });
}

bool TFakeWindowSystem::CopyToSurface(TSurface surface, TWindowHandle window, TDeviceContext dc, TPoint origin)
{
    FClock.Time += TransferTime;
    if (FCopiesFail || !IsOpen(window) || !Readable(dc))
        return false;
    ++FTransfers;
    TCopy& copy = *static_cast<TCopy*>(surface.Value());
    for (int y = 0; y < copy.Size.Height; ++y)
        for (int x = 0; x < copy.Size.Width; ++x)
            copy.Pixels[static_cast<std::size_t>(y * copy.Size.Width + x)] = PictureAt(origin.X + x, origin.Y + y);
    return true;
}

TColor TFakeWindowSystem::SurfacePixel(TSurface surface, int x, int y)
{
    const TCopy& copy = *static_cast<const TCopy*>(surface.Value());
    return copy.Pixels[static_cast<std::size_t>(y * copy.Size.Width + x)];
}

bool TFakeWindowSystem::IsOpen(TWindowHandle window) const
{
    return window != nullptr && (window == FWindow || window == FSecondWindow);
}

bool TFakeWindowSystem::IsMinimised(TWindowHandle window)
{
    FClock.Time += FMinimisedCheckTime;
    return FMinimised && IsOpen(window);
}

bool TFakeWindowSystem::IsClientAreaHidden(TWindowHandle window, TRect area)
{
    ++FCoverChecks;
    FClock.Time += FCoverCheckTime;
    // Edges that only touch do not overlap: a cover from 10 to 20 leaves an area from 0 to 10
    // visible. With fromRead 5 the cover counts once five reads are recorded, and ForgetReads
    // starts that count again.
    return IsOpen(window) && FCover.has_value() && PixelReads() >= FCoverFromRead && FCover->Left < area.Right &&
           area.Left < FCover->Right && FCover->Top < area.Bottom && area.Top < FCover->Bottom;
}

bool TFakeWindowSystem::SendKeyDown(TWindowHandle window, std::uint8_t key)
{
    FSentKeys.push_back({window, key});
    FClock.Time += FKeyTime;
    const bool open = IsOpen(window);
    // Keys are tracked for one window at a time, so a key to another window drops the count kept
    // for the first.
    if (window != FKeysWindow) {
        FKeysWindow = window;
        FKeysInFlight = 0;
    }
    if (open && FBusy)
        ++FKeysInFlight;
    // No handling time stands while keys wait. With none waiting, the key counts as handled now,
    // after FKeyTime has been added.
    FKeysHandledAt.reset();
    if (open && FKeysInFlight == 0)
        FKeysHandledAt = FClock.Now();
    return open;
}

void TFakeWindowSystem::HandleKeys(int count)
{
    if (FKeysInFlight == 0)
        return;
    // Of six waiting keys, handling five leaves one and sets no time; handling that last one sets
    // it.
    FKeysInFlight = std::max(0, FKeysInFlight - count);
    if (FKeysInFlight == 0)
        FKeysHandledAt = FClock.Now();
}

std::optional<TDuration> TFakeWindowSystem::KeysHandledAt(TWindowHandle window)
{
    return IsOpen(window) && window == FKeysWindow ? FKeysHandledAt : std::nullopt;
}

int TFakeWindowSystem::WaitForKeys(TWindowHandle window, int)
{
    ++FKeyWaits;
    return KeysInFlight(window);
}

int TFakeWindowSystem::KeysInFlight(TWindowHandle window)
{
    return IsOpen(window) && window == FKeysWindow ? FKeysInFlight : 0;
}

TColor TFakeWindowSystem::PictureAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight)
        return InvalidColor;
    // The last fill painted over a point is the one seen there.
    for (auto fill = FFills.rbegin(); fill != FFills.rend(); ++fill) {
        if (fill->Place.Rect().Contains({x, y}))
            return fill->Colour;
    }
    return FBackground;
}

void* TFakeWindowSystem::NewAddress()
{
    // The number only grows, so no handle is given twice and a reopened window never equals the
    // closed one. The first window gets 0x1010.
    FLastHandle += 0x10;
    return reinterpret_cast<void*>(FLastHandle);
}

} // namespace tessolan
