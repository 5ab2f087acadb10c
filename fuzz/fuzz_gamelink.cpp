// Runs the game link's calibration, capture and whole play ticks over arbitrary pictures
// in the fake window system, and aborts when the link reads where it must not, captures
// anything but 0 and 1, or sends keys that are not one move.
//
// Input, little-endian: client width and height (two bytes each, mod 1024); the
// background colour (three bytes); the play-tick count (low three bits) and game flags
// (bit 3: the game is slow, so sent keys stay in flight until a tick lets it handle them;
// bit 4: the window refuses device contexts); one event byte for each of eight ticks
// (see TickEvent); then rectangles of eleven bytes each, painted in order: left and top
// (signed), width and height, colour (three bytes).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "gamelink/game_link.h"
#include "player/turn.h"
#include "rules/keys.h"
#include "rules/pieces.h"
#include "tests/gamelink/fake_window_system.h"

namespace tessolan {
namespace {

constexpr int TickEventCount = 8;
constexpr int MaxRotations = 3;
constexpr int MaxSidewaysKeys = 5;
constexpr std::size_t MaxRectangles = 32;

enum TickEvent : std::uint8_t {
    MinimisedDuringTick = 1 << 0,
    GameHandlesKeysFirst = 1 << 1,
    WindowClosesFirst = 1 << 2,
    WindowOpensFirst = 1 << 3,
    SearchTickFirst = 1 << 4,
    HelperOff = 1 << 5,
    LastRectangleGoesFirst = 1 << 6,
    // The client area halves in both directions, as a resized window's would.
    WindowShrinksFirst = 1 << 7,
};

struct TRectangle {
    TBounds Rect;
    TColor Colour = 0;
};

struct TGameLinkCase {
    int Width = 0;
    int Height = 0;
    TColor Background = 0;
    int PlayTicks = 0;
    bool SlowGame = false;
    bool RefuseDCs = false;
    std::uint8_t Events[TickEventCount] = {};
    std::vector<TRectangle> Rectangles;
};

class TReader {
public:
    TReader(const std::uint8_t* data, std::size_t size) : FData(data), FSize(size) {}

    bool AtEnd() const { return FPosition >= FSize; }
    int Byte() { return FPosition < FSize ? FData[FPosition++] : 0; }
    int Unsigned16() { return Byte() | Byte() << 8; }
    int Signed16() { return static_cast<std::int16_t>(static_cast<std::uint16_t>(Unsigned16())); }
    TColor Colour() { return static_cast<TColor>(Byte() | Byte() << 8 | Byte() << 16); }

private:
    const std::uint8_t* FData;
    std::size_t FSize;
    std::size_t FPosition = 0;
};

TGameLinkCase Decode(const std::uint8_t* data, std::size_t size)
{
    TReader reader(data, size);
    TGameLinkCase input;
    input.Width = reader.Unsigned16() % 1024;
    input.Height = reader.Unsigned16() % 1024;
    input.Background = reader.Colour();
    int flags = reader.Byte();
    input.PlayTicks = flags & 7;
    input.SlowGame = (flags & (1 << 3)) != 0;
    input.RefuseDCs = (flags & (1 << 4)) != 0;
    for (std::uint8_t& event : input.Events)
        event = static_cast<std::uint8_t>(reader.Byte());
    while (!reader.AtEnd() && input.Rectangles.size() < MaxRectangles) {
        TRectangle rectangle;
        rectangle.Rect.Left = reader.Signed16();
        rectangle.Rect.Top = reader.Signed16();
        rectangle.Rect.Width = reader.Unsigned16();
        rectangle.Rect.Height = reader.Unsigned16();
        rectangle.Colour = reader.Colour();
        input.Rectangles.push_back(rectangle);
    }
    return input;
}

// What the game window shows at the moment: the input's picture, maybe shrunk, with its
// first Rectangles rectangles painted.
struct TShownPicture {
    int Width = 0;
    int Height = 0;
    std::size_t Rectangles = 0;
};

void PaintPicture(TFakeWindowSystem& windows, const TGameLinkCase& input, const TShownPicture& shown)
{
    windows.ClearPicture(shown.Width, shown.Height, input.Background);
    for (std::size_t i = 0; i < shown.Rectangles; ++i)
        windows.Fill(input.Rectangles[i].Rect, input.Rectangles[i].Colour);
}

[[noreturn]] void Fail(const char* what, const TGameLinkCase& input, const TGameLink& link)
{
    std::fprintf(stderr, "fuzz_gamelink: %s\n", what);
    std::fprintf(stderr, "client %d x %d, background %06X, %d play ticks, slow %d, refuse DCs %d, events", input.Width,
                 input.Height, input.Background, input.PlayTicks, input.SlowGame, input.RefuseDCs);
    for (std::uint8_t event : input.Events)
        std::fprintf(stderr, " %02X", event);
    std::fprintf(stderr, "\n");
    for (const TRectangle& rectangle : input.Rectangles)
        std::fprintf(stderr, "  rect (%d, %d) %d x %d colour %06X\n", rectangle.Rect.Left, rectangle.Rect.Top,
                     rectangle.Rect.Width, rectangle.Rect.Height, rectangle.Colour);
    std::fprintf(stderr, "link: active %d, board at (%d, %d) %d x %d, cells %d x %d, empty colour %06X\n",
                 link.GameActive(), link.BoardLeft(), link.BoardTop(), link.BoardWidth(), link.BoardHeight(),
                 link.CellWidth(), link.CellHeight(), link.EmptyColor());
    std::abort();
}

bool InsidePicture(const TPixelPoint& point, const TShownPicture& shown)
{
    return point.X >= 0 && point.Y >= 0 && point.X < shown.Width && point.Y < shown.Height;
}

// The calibration's diagonal walk stops at its limit and its width and height scans before
// TGameLink::EdgeLimit, the greater. Past the picture's edge the fake answers InvalidColor, as
// GetPixel does outside a client area, and a scan that finds no edge walks on to its limit; so
// a calibration read may lie outside the picture, but never at a negative coordinate nor at or
// past that limit. A capture or a play tick may read outside the picture (a window that shrank
// after it was measured) only when the link then takes the capture for no board: such a tick
// sends no key.
void CheckCalibrationReads(const TFakeWindowSystem& windows, const TGameLinkCase& input, const TGameLink& link)
{
    for (const TPixelPoint& point : windows.ReadPoints())
        if (point.X < 0 || point.Y < 0 || point.X >= TGameLink::EdgeLimit || point.Y >= TGameLink::EdgeLimit) {
            std::fprintf(stderr, "read at (%d, %d)\n", point.X, point.Y);
            Fail("a calibration read lies outside the scan limits", input, link);
        }
}

// True when every read since the last ForgetReads lay inside the picture.
bool CheckPlayReads(const TFakeWindowSystem& windows, const TShownPicture& shown, const TGameLinkCase& input,
                    const TGameLink& link)
{
    bool inside = true;
    for (const TPixelPoint& point : windows.ReadPoints()) {
        if (point.X < 0 || point.Y < 0) {
            std::fprintf(stderr, "read at (%d, %d)\n", point.X, point.Y);
            Fail("a play read has a negative coordinate", input, link);
        }
        inside = inside && InsidePicture(point, shown);
    }
    return inside;
}

void CheckCapture(TFakeWindowSystem& windows, const TShownPicture& shown, const TGameLinkCase& input, TGameLink& link)
{
    windows.ForgetReads();
    TBoard board;
    board.Cells.fill(0xAA);
    TCaptureTimes times;
    bool captured = link.CaptureBoard(board, times);
    bool inside = CheckPlayReads(windows, shown, input, link);
    if (captured && !inside)
        Fail("a capture that read outside the picture reported a board", input, link);
    if (!captured)
        return;
    for (int i = 0; i < BoardCellCount; ++i)
        if (board.Cells[static_cast<std::size_t>(i)] > 1) {
            std::fprintf(stderr, "cell %d holds %d\n", i, board.Cells[static_cast<std::size_t>(i)]);
            Fail("a captured cell is neither 0 nor 1", input, link);
        }
}

// The keys of one tick: nothing, or up to three UPs and up to five LEFTs or up to five RIGHTs
// in any order, then one DOWN, agreeing with the rotation and column the turn chose.
void CheckTickKeys(const std::vector<TSentKey>& sent, std::size_t first, const TTurnResult& result,
                   const TGameLinkCase& input, const TGameLink& link)
{
    std::size_t count = sent.size() - first;
    if (count == 0)
        return;
    if (!result.Played)
        Fail("a tick that played no move sent keys", input, link);
    if (static_cast<int>(count) != result.KeysSent)
        Fail("the keys sent differ from the turn's count", input, link);

    int ups = 0;
    int lefts = 0;
    int rights = 0;
    std::size_t i = first;
    for (; i < sent.size() && sent[i].Key != KeyDown; ++i) {
        ups += sent[i].Key == KeyUp ? 1 : 0;
        lefts += sent[i].Key == KeyLeft ? 1 : 0;
        rights += sent[i].Key == KeyRight ? 1 : 0;
    }
    bool endsWithOneDown = i + 1 == sent.size() && sent[i].Key == KeyDown;
    if (!endsWithOneDown || ups > MaxRotations || lefts > MaxSidewaysKeys || rights > MaxSidewaysKeys ||
        (lefts > 0 && rights > 0)) {
        std::fprintf(stderr, "keys:");
        for (std::size_t k = first; k < sent.size(); ++k)
            std::fprintf(stderr, " %02X", sent[k].Key);
        std::fprintf(stderr, "\n");
        Fail("a tick's keys are not one move", input, link);
    }
    if (ups != result.Rotation || SpawnColumn - lefts + rights != result.Column) {
        std::fprintf(stderr, "%d UP, %d LEFT, %d RIGHT for column %d rotation %d\n", ups, lefts, rights, result.Column,
                     result.Rotation);
        Fail("a tick's keys do not lead to the chosen placement", input, link);
    }
}

void CheckKeysAreArrows(const TFakeWindowSystem& windows, const TGameLinkCase& input, const TGameLink& link)
{
    for (const TSentKey& sent : windows.SentKeys())
        if (sent.Key < KeyLeft || sent.Key > KeyDown) {
            std::fprintf(stderr, "key %02X\n", sent.Key);
            Fail("a key other than an arrow was sent", input, link);
        }
}

void SearchTick(TFakeWindowSystem& windows, const TGameLinkCase& input, TGameLink& link)
{
    windows.ForgetReads();
    link.SearchTick();
    CheckCalibrationReads(windows, input, link);
    if (windows.DCsHeld() > 1)
        Fail("the link holds more than one device context", input, link);
}

void PlayTick(TFakeWindowSystem& windows, const TShownPicture& shown, const TGameLinkCase& input, TGameLink& link,
              TTurnPlayer& player, std::uint8_t event)
{
    windows.SetMinimised((event & MinimisedDuringTick) != 0);
    bool keysPending = windows.KeysInFlight(link.GameWnd()) > 0;
    std::size_t keysBefore = windows.SentKeys().size();

    windows.ForgetReads();
    TTurnResult result = player.PlayTick((event & HelperOff) == 0, link, link);
    bool inside = CheckPlayReads(windows, shown, input, link);
    const std::vector<TSentKey>& sent = windows.SentKeys();
    bool sentKeys = sent.size() > keysBefore;

    if (sentKeys && !inside)
        Fail("a tick sent keys after reading outside the picture", input, link);
    if (sentKeys && (event & MinimisedDuringTick) != 0)
        Fail("a tick sent keys to a minimised game", input, link);
    if (sentKeys && (event & HelperOff) != 0)
        Fail("a tick sent keys with the helper off", input, link);
    if (sentKeys && keysPending)
        Fail("a tick sent keys while the game still had keys to handle", input, link);
    CheckTickKeys(sent, keysBefore, result, input, link);

    CheckCapture(windows, shown, input, link);
    windows.SetMinimised(false);
}

void Run(const TGameLinkCase& input)
{
    TFakeWindowSystem windows;
    TShownPicture shown{input.Width, input.Height, input.Rectangles.size()};
    PaintPicture(windows, input, shown);
    windows.SetBusy(input.SlowGame);
    windows.RefuseDCs(input.RefuseDCs);
    {
        TGameLink link(windows, windows.Clock());
        TTurnPlayer player(windows.Clock());
        SearchTick(windows, input, link);
        for (int tick = 0; tick < input.PlayTicks; ++tick) {
            std::uint8_t event = input.Events[tick];
            if ((event & GameHandlesKeysFirst) != 0)
                windows.HandleKeys();
            if ((event & WindowClosesFirst) != 0)
                windows.CloseWindow();
            if ((event & WindowOpensFirst) != 0)
                windows.OpenWindow();
            if ((event & LastRectangleGoesFirst) != 0 && shown.Rectangles > 0) {
                --shown.Rectangles;
                PaintPicture(windows, input, shown);
            }
            if ((event & WindowShrinksFirst) != 0) {
                shown.Width /= 2;
                shown.Height /= 2;
                PaintPicture(windows, input, shown);
            }
            if ((event & SearchTickFirst) != 0)
                SearchTick(windows, input, link);
            // The play timer runs only while the link is active.
            if (link.GameActive())
                PlayTick(windows, shown, input, link, player, event);
        }
        CheckKeysAreArrows(windows, input, link);
        if (windows.WrongReleases() != 0)
            Fail("the link gave back a device context it did not hold", input, link);
    }
    if (windows.DCsHeld() != 0) {
        std::fprintf(stderr, "fuzz_gamelink: a destroyed link still holds %d device contexts\n", windows.DCsHeld());
        std::abort();
    }
}

} // namespace
} // namespace tessolan

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tessolan::Run(tessolan::Decode(data, size));
    return 0;
}
