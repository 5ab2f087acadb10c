/*
 * Turns the command line into a checked set of options, a request for help or a single error
 * message. Tables tie option names to struct members, and the parser walks the arguments once,
 * looking up each name and storing its value if that is valid on its own. Rules that involve
 * several options are checked after the last argument, and the pause colour is chosen last, from
 * the final colours. The tables of numbers also supply the limits that callers can look up by
 * name.
 */
#include "standin/standin_options.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "base/number_text.h"
#include "standin/standin_palette.h"

namespace tessolan {

namespace {

// Large enough for any screen, small enough that no pixel sum overflows.
constexpr int MaxPixels = 10000;
constexpr int MaxMilliseconds = 3600000;
// The system runs a window's timer at most every 10 ms.
constexpr int MinGravityMs = 10;
constexpr int MaxPieces = 1000000000;

// A flag without a value: its presence sets the field to true, and repeating it changes nothing.
struct TSwitchOption {
    std::string_view Name;
    bool TStandinOptions::*Field;
};

// The owner is a parameter because a member pointer is tied to its struct: the same row type and
// SetNumber serve both the options and the fault requests nested in them. Min and Max are both
// allowed values.
template <typename TOwner>
struct TNumberOption {
    std::string_view Name;
    int TOwner::*Field;
    int Min;
    int Max;
};

// A fault's piece number and its duration, asked for together or not at all.
struct TFaultPair {
    std::string_view PieceName;
    int TFaultRequests::*Piece;
    std::string_view DurationName;
    int TFaultRequests::*Duration;
};

struct TColorOption {
    std::string_view Name;
    std::uint32_t TStandinOptions::*Field;
};

constexpr TSwitchOption SwitchOptions[] = {
    {"--floor", &TStandinOptions::Floor},
    {"--bag", &TStandinOptions::Bag},
    {"--exit-at-end", &TStandinOptions::ExitAtEnd},
};

// A new row reaches the parser and StandinOptionLimits by itself, but the text of StandinUsage is
// written by hand and needs its own line.
constexpr TNumberOption<TStandinOptions> NumberOptions[] = {
    {"--cell-width", &TStandinOptions::CellWidth, 1, MaxPixels},
    {"--cell-height", &TStandinOptions::CellHeight, 1, MaxPixels},
    {"--board-left", &TStandinOptions::BoardLeft, 1, MaxPixels},
    {"--board-top", &TStandinOptions::BoardTop, 1, MaxPixels},
    {"--frame", &TStandinOptions::Frame, 0, MaxPixels},
    {"--gap", &TStandinOptions::Gap, 0, MaxPixels},
    {"--gravity", &TStandinOptions::GravityMs, 0, MaxMilliseconds},
    {"--start-delay", &TStandinOptions::StartDelayMs, 0, MaxMilliseconds},
    {"--pieces", &TStandinOptions::PieceLimit, 1, MaxPieces},
};

// Each at most once: a fault asked for twice is a mistake in the command line.
constexpr TNumberOption<TFaultRequests> FaultOptions[] = {
    {"--hang-at", &TFaultRequests::HangAtPiece, 1, MaxPieces},
    {"--hang-ms", &TFaultRequests::HangMs, 1, MaxMilliseconds},
    {"--minimise-at", &TFaultRequests::MinimiseAtPiece, 1, MaxPieces},
    {"--minimise-ms", &TFaultRequests::MinimiseMs, 1, MaxMilliseconds},
    {"--close-after", &TFaultRequests::CloseAtPiece, 1, MaxPieces},
    {"--pause-at", &TFaultRequests::PauseAtPiece, 1, MaxPieces},
    {"--pause-ms", &TFaultRequests::PauseMs, 1, MaxMilliseconds},
};

// The close fault has no duration and so no row here.
constexpr TFaultPair FaultPairs[] = {
    {"--hang-at", &TFaultRequests::HangAtPiece, "--hang-ms", &TFaultRequests::HangMs},
    {"--minimise-at", &TFaultRequests::MinimiseAtPiece, "--minimise-ms", &TFaultRequests::MinimiseMs},
    {"--pause-at", &TFaultRequests::PauseAtPiece, "--pause-ms", &TFaultRequests::PauseMs},
};

// More candidates than colours to avoid, so one is always left.
constexpr std::uint32_t PauseColorCandidates[] = {0x304070, 0x703040, 0x407030, 0x604020, 0x206050};

// The pause colour has no option, as it is derived from these three.
constexpr TColorOption ColorOptions[] = {
    {"--background", &TStandinOptions::Background},
    {"--frame-color", &TStandinOptions::FrameColor},
    {"--empty-color", &TStandinOptions::EmptyColor},
};

// Matches the whole name, case included. The result points into the table, which lasts as long as
// the program, or is null when no row has the name.
template <typename TOption, std::size_t N>
const TOption* Find(const TOption (&table)[N], std::string_view name)
{
    for (const TOption& option : table)
        if (option.Name == name)
            return &option;
    return nullptr;
}

// The error message, or empty when the value was set.
template <typename TOwner>
std::string SetNumber(const TNumberOption<TOwner>& option, std::string_view text, TOwner& owner)
{
    // Text that does not parse and a number out of range get the same message, and the field keeps
    // its old value. For example, 0 for --cell-width gives "--cell-width needs a whole number from
    // 1 to 10000, not 0".
    const std::optional<int> parsed = ParseDigits<int>(text);
    if (!parsed || *parsed < option.Min || *parsed > option.Max)
        return std::string(option.Name) + " needs a whole number from " + std::to_string(option.Min) + " to " +
               std::to_string(option.Max) + ", not " + std::string(text);
    owner.*(option.Field) = *parsed;
    return {};
}

bool ParseColor(std::string_view text, std::uint32_t& value)
{
    if (text.size() != 6)
        return false;
    // Each character is checked first because from_chars stops quietly at the first one that is no
    // hex digit: 12G456 would otherwise be read as 0x12.
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    // The result needs no check: six hex digits parse fully and reach at most 0xFFFFFF, which
    // fits.
    std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return true;
}

// What makes the options unusable together, or empty when nothing does.
std::string CheckCombination(const TStandinOptions& options)
{
    // The table's range starts at 0 to let gravity be switched off, so the gap from 1 to 9 has to
    // be refused here.
    if (options.GravityMs > 0 && options.GravityMs < MinGravityMs)
        return "--gravity must be 0 (off) or at least " + std::to_string(MinGravityMs) +
               " ms, the shortest timer interval";
    // The default gap 2 and frame 1 make this 4. A board at 4 puts the outer frame edge at 1,
    // which leaves pixel 0 as background; a board at 3 is refused.
    const int border = options.Gap + options.Frame + 1;
    if (options.BoardLeft < border || options.BoardTop < border)
        return "the board must leave room for the gap, the frame and one background pixel: "
               "--board-left and --board-top must be at least gap + frame + 1";
    // A frame of width 0 is not drawn, so its colour may then equal the background.
    if (options.Frame > 0 && options.FrameColor == options.Background)
        return "the frame colour must differ from the background";
    if (options.EmptyColor == options.Background)
        return "the empty-cell colour must differ from the background";
    if (PaletteShows(options.Background))
        return "the background colour is one of the colours of the blocks";
    // Only faces count here, while the background must avoid the edge colours too. 734100, the
    // dark edge of the E68200 block, is accepted for empty cells but refused as background.
    if (PaletteHasFace(options.EmptyColor))
        return "the empty-cell colour is the colour of a block";
    // Accepted values start at 1, so a positive field counts as given. The comparison of the two
    // tests refuses a pair with just one of them positive.
    for (const TFaultPair& pair : FaultPairs)
        if ((options.Faults.*(pair.Piece) > 0) != (options.Faults.*(pair.Duration) > 0))
            return std::string(pair.PieceName) + " and " + std::string(pair.DurationName) + " go together";
    return {};
}

std::optional<TGravityClock> ParseGravityClock(std::string_view text)
{
    if (text == "piece")
        return TGravityClock::Piece;
    if (text == "steady")
        return TGravityClock::Steady;
    return std::nullopt;
}

std::uint32_t PauseColorFor(const TStandinOptions& options)
{
    // The first candidate that fits wins: 0x304070 with the default colours, 0x703040 if the
    // background is set to 304070. The frame colour is avoided even when the frame has no width.
    for (const std::uint32_t color : PauseColorCandidates)
        if (color != options.Background && color != options.FrameColor && color != options.EmptyColor &&
            !PaletteShows(color))
            return color;
    // None of the five candidates is a block colour in the present palette, so the three option
    // colours cannot rule out all of them and the loop returns first. A change to the palette or
    // the candidates must keep that so.
    return PauseColorCandidates[0];
}

} // namespace

TParsedOptions ParseStandinOptions(const std::vector<std::string>& args)
{
    TParsedOptions result;
    TStandinOptions& options = result.Options;
    // Returns a copy of the result with whatever options were stored before the error, so Options
    // is meaningful only when Outcome is Run.
    auto fail = [&result](std::string message) {
        result.Outcome = TParseOutcome::Error;
        result.Error = std::move(message);
        return result;
    };

    // Holds views of the names in the fault table, not of the arguments. Options outside that
    // table may be repeated, and the last value wins.
    std::set<std::string_view> faultsGiven;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        // Help ends the parse at once: later arguments are not read and the combination is not
        // checked. A mistake earlier in the line is still reported first.
        if (name == "--help" || name == "-h") {
            result.Outcome = TParseOutcome::Help;
            return result;
        }
        if (const TSwitchOption* option = Find(SwitchOptions, name)) {
            options.*(option->Field) = true;
            continue;
        }

        const TNumberOption<TStandinOptions>* number = Find(NumberOptions, name);
        const TNumberOption<TFaultRequests>* fault = Find(FaultOptions, name);
        const TColorOption* color = Find(ColorOptions, name);
        // A name that belongs to no table must be listed here as well as in the chain below, whose
        // last branch takes whatever is left to be --log.
        if (number == nullptr && fault == nullptr && color == nullptr && name != "--seed" && name != "--log" &&
            name != "--gravity-clock")
            return fail("unknown option " + name);
        if (fault != nullptr && !faultsGiven.insert(fault->Name).second)
            return fail(name + " may be given only once");
        // Tested before the index moves on, so the read of the value stays within the arguments.
        if (i + 1 == args.size())
            return fail(name + " needs a value");
        // The next argument is the value whatever it looks like: "--log --help" names a log file
        // called --help and shows no help.
        const std::string& value = args[++i];

        if (number != nullptr) {
            if (std::string problem = SetNumber(*number, value, options); !problem.empty())
                return fail(problem);
        } else if (fault != nullptr) {
            if (std::string problem = SetNumber(*fault, value, options.Faults); !problem.empty())
                return fail(problem);
        } else if (color != nullptr) {
            if (!ParseColor(value, options.*(color->Field)))
                return fail(name + " needs a colour as six hex digits RRGGBB, not " + value);
        } else if (name == "--gravity-clock") {
            const std::optional<TGravityClock> clock = ParseGravityClock(value);
            if (!clock)
                return fail("--gravity-clock needs piece or steady, not " + value);
            options.GravityClock = *clock;
        } else if (name == "--seed") {
            const std::optional<std::uint64_t> seed = ParseDigits<std::uint64_t>(value);
            if (!seed)
                return fail("--seed needs a whole number from 0 to 18446744073709551615, not " + value);
            // Filling the optional marks the seed as given, so --seed 0 differs from no seed at
            // all.
            options.Seed = *seed;
        } else {
            if (value.empty())
                return fail("--log needs a file name");
            options.LogPath = value;
        }
    }

    // Waiting until here lets options come in any order: --gap 10 needs a board at 12 or more,
    // which the default 8 fails, but a later --board-left 20 and --board-top 20 make it valid.
    if (std::string problem = CheckCombination(options); !problem.empty())
        return fail(problem);
    options.PauseColor = PauseColorFor(options);
    return result;
}

std::vector<TOptionLimit> StandinOptionLimits()
{
    std::vector<TOptionLimit> limits;
    // The names are views of string literals, so they outlive the returned vector. Gravity's table
    // minimum of 0 is replaced by 10 because CheckCombination refuses the values between.
    for (const TNumberOption<TStandinOptions>& option : NumberOptions)
        limits.push_back({option.Name, option.Name == "--gravity" ? MinGravityMs : option.Min, option.Max});
    for (const TNumberOption<TFaultRequests>& option : FaultOptions)
        limits.push_back({option.Name, option.Min, option.Max});
    return limits;
}

TOptionLimit StandinOptionLimit(std::string_view name)
{
    const std::vector<TOptionLimit> limits = StandinOptionLimits();
    const auto found = std::ranges::find(limits, name, &TOptionLimit::Name);
    // An unknown name is a mistake in the calling code, so the program stops. That includes
    // options outside the two number tables, such as --seed.
    if (found == limits.end())
        std::abort();
    // Returned by value, since the vector is local.
    return *found;
}

const char* StandinUsage()
{
    // The defaults and limits quoted here repeat the initialisers of TStandinOptions and the
    // constants above, so a change to either must be made here too.
    return "vorlax-standin: a small falling-blocks game in a window of class TfrmVorlax.\n"
           "Arrow keys: up turns the piece, left and right move it, down drops it.\n"
           "\n"
           "Options:\n"
           "  --cell-width N     cell width in pixels (default 15)\n"
           "  --cell-height N    cell height in pixels (default 15)\n"
           "  --board-left X     client x of the board's top-left pixel (default 8)\n"
           "  --board-top Y      client y of the board's top-left pixel (default 8)\n"
           "  --frame N          frame width in pixels, 0 for none (default 1)\n"
           "  --gap N            background pixels between frame and board (default 2)\n"
           "  --background RRGGBB   window background (default 1E1E28)\n"
           "  --frame-color RRGGBB  frame (default B4B4C8)\n"
           "  --empty-color RRGGBB  empty cell (default 000000)\n"
           "  --floor            the bottom row is a permanent filled floor\n"
           "  --gravity MS       one row down every MS milliseconds, 10 or more; 0 for none (default 800)\n"
           "  --gravity-clock piece|steady  piece: the gravity interval starts afresh at each new piece;\n"
           "                     steady: it keeps its period from the start and after a pause (default piece)\n"
           "  --start-delay MS   the first piece comes MS milliseconds after the window shows (default 0)\n"
           "  --seed N           seed of the piece sequence (default: from the clock)\n"
           "  --bag              deal the pieces from shuffled bags of seven\n"
           "  --pieces M         stop after M pieces; the game then counts as ended\n"
           "  --log FILE         append a line per placed piece and a summary at exit\n"
           "  --exit-at-end      close and exit 0 when the game ends\n"
           "  --help             show this text\n"
           "\n"
           "Faults on request (K counts the pieces dealt from 1; MS is 1 to 3600000; each at most once):\n"
           "  --hang-at K --hang-ms MS          stop answering for MS at the first arrow key for piece K\n"
           "  --minimise-at K --minimise-ms MS  minimise the window when piece K appears, restore it MS later\n"
           "  --close-after K                   end the game at once when piece K appears\n"
           "  --pause-at K --pause-ms MS        hide the board behind a pause screen for MS when piece K appears;\n"
           "                                    gravity stops and arrow keys are ignored meanwhile\n"
           "Each fault writes event lines to the log.\n"
           "\n"
           "Board left and top must be at least gap + frame + 1. Exit code 2 on a bad option.\n";
}

} // namespace tessolan
