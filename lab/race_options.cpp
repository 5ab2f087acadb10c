#include "lab/race_options.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "base/number_text.h"
#include "lab/duration_text.h"

namespace tessolan {

namespace {

using namespace std::chrono_literals;

constexpr std::uint64_t DefaultSeed = 1;
constexpr int DefaultPieces = 300;
constexpr TDuration DefaultKeyLatency = 200us;
constexpr int DefaultMaxGames = 20;
// The most that --max-games accepts, not what is used without it.
constexpr int MaxGames = 100000;

// Min and Max are both allowed values, held as durations whatever the Unit; Unit only scales the
// number typed and the limits shown. Field gives the place in the settings to write to, and
// calling it may itself change the settings, as --transfer-us does.
struct TDurationOption {
    std::string_view Name;
    TDuration& (*Field)(TRaceSettings&);
    TDuration Unit;
    std::string_view UnitName;
    TDuration Min;
    TDuration Max;
};

// A new row is enough for an option to be recognised, range-checked and listed among the limits;
// only the usage text is separate. The emplace for --transfer-us makes a given 0 differ from an
// option left out, which keeps the cost empty. The least --timer-ms is 1ns rather than 0, so a
// period of zero is refused.
constexpr TDurationOption DurationOptions[] = {
    {"--read-us", [](TRaceSettings& s) -> TDuration& { return s.ReadCost; }, 1us, "microseconds", 0us, 1000ms},
    {"--call-us", [](TRaceSettings& s) -> TDuration& { return s.CallCost; }, 1us, "microseconds", 0us, 1000ms},
    {"--transfer-us", [](TRaceSettings& s) -> TDuration& { return s.TransferCost.emplace(); }, 1us, "microseconds", 0us,
     1000ms},
    {"--memory-read-us", [](TRaceSettings& s) -> TDuration& { return s.MemoryReadCost; }, 1us, "microseconds", 0us,
     1000ms},
    {"--key-us", [](TRaceSettings& s) -> TDuration& { return s.KeyLatency; }, 1us, "microseconds", 0us, 1000ms},
    {"--timer-ms", [](TRaceSettings& s) -> TDuration& { return s.TimerPeriod; }, 1ms, "milliseconds", 1ns, 60000ms},
    {"--jitter-us", [](TRaceSettings& s) -> TDuration& { return s.Thread.CostJitter; }, 1us, "microseconds", 0us,
     1000ms},
    {"--timer-jitter-ms", [](TRaceSettings& s) -> TDuration& { return s.TimerJitter; }, 1ms, "milliseconds", 0ms,
     60000ms},
    {"--stall-every-ms", [](TRaceSettings& s) -> TDuration& { return s.Thread.StallEvery; }, 1ms, "milliseconds", 0ms,
     3600000ms},
    {"--stall-ms", [](TRaceSettings& s) -> TDuration& { return s.Thread.StallLength; }, 1ms, "milliseconds", 0ms,
     60000ms},
    {"--busy-every-ms", [](TRaceSettings& s) -> TDuration& { return s.GameHabits.BusyEvery; }, 1ms, "milliseconds", 0ms,
     3600000ms},
    {"--busy-ms", [](TRaceSettings& s) -> TDuration& { return s.GameHabits.BusyLength; }, 1ms, "milliseconds", 0ms,
     60000ms},
    {"--deal-delay-ms", [](TRaceSettings& s) -> TDuration& { return s.GameHabits.DealDelay; }, 1ms, "milliseconds", 0ms,
     60000ms},
    {"--lock-delay-ms", [](TRaceSettings& s) -> TDuration& { return s.GameHabits.LockDelay; }, 1ms, "milliseconds", 0ms,
     60000ms},
};

// The pointer leads into the constant table, so it stays valid; null means the name is no duration
// option, which IsRaceOption relies on.
const TDurationOption* FindDuration(std::string_view name)
{
    for (const TDurationOption& option : DurationOptions)
        if (option.Name == name)
            return &option;
    return nullptr;
}

// The error message, or empty when the value was set.
std::string SetDuration(const TDurationOption& option, std::string_view text, TRaceSettings& settings)
{
    // The unit scales the text: "15.6" with a unit of 1ms becomes 15,600,000 ns, and the limits
    // are compared at that precision.
    const std::optional<TDuration> value = ParseDuration(text, option.Unit);
    if (!value || *value < option.Min || *value > option.Max)
        return std::string(option.Name) + " needs " + std::string(option.UnitName) + " from " +
               DurationText(option.Min, option.Unit) + " to " + DurationText(option.Max, option.Unit) +
               " as a decimal number to the nanosecond, not '" + std::string(text) + "'";
    // Field is called only after the value has passed, since for --transfer-us the call alone
    // would mark the cost as given.
    option.Field(settings) = *value;
    return {};
}

// Game after game: how many pieces in all, and how many games at the most.
struct TCountOption {
    std::string_view Name;
    int Min = 0;
    int Max = 0;
};

std::vector<TCountOption> CountOptions()
{
    return {{"--total-pieces", 1, StandinOptionLimit("--pieces").Max}, {"--max-games", 1, MaxGames}};
}

// The error message, or empty when the value was set.
std::string SetCount(std::string_view name, std::string_view text, int& count)
{
    // The vector needs a name here, as the reference below points into it. The search result is
    // used without a check, so the name must be one that CountOptions lists.
    const std::vector<TCountOption> options = CountOptions();
    const TCountOption& option = *std::ranges::find(options, name, &TCountOption::Name);
    const std::optional<int> value = ParseDigits<int>(text);
    if (!value || *value < option.Min || *value > option.Max)
        return std::string(name) + " needs a whole number from " + std::to_string(option.Min) + " to " +
               std::to_string(option.Max) + ", not '" + std::string(text) + "'";
    count = *value;
    return {};
}

// The race's own options, each with a value; the others, gravity and the start delay among
// them, are the game's and take the stand-in's limits.
bool IsRaceOption(std::string_view name)
{
    return FindDuration(name) != nullptr || name == "--guard" || name == "--log" || name == "--total-pieces" ||
           name == "--max-games";
}

} // namespace

// On an error the result still holds whatever was set before it, so the outcome must be looked at
// before the settings. An option given twice keeps its last value.
TParsedRace ParseRaceOptions(const std::vector<std::string>& args)
{
    TParsedRace result;
    TRaceSettings& settings = result.Settings;
    // The lambda changes the shared result and returns a copy of it, so each failure can be
    // reported in one return statement.
    auto fail = [&result](std::string message) {
        result.Outcome = TParseOutcome::Error;
        result.Error = std::move(message);
        return result;
    };

    settings.KeyLatency = DefaultKeyLatency;
    // Flags are needed because the value cannot tell: --read-us 0 is allowed and must count as
    // given.
    bool readCostGiven = false, timerGiven = false;
    std::optional<int> maxGames;
    std::vector<std::string> gameArgs;
    const auto gameGiven = [&gameArgs](std::string_view option) {
        return std::ranges::find(gameArgs, option) != gameArgs.end();
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        // Help ends the parsing at once, before the required options are checked, but a mistake
        // earlier on the line is reported first.
        if (name == "--help" || name == "-h") {
            result.Outcome = TParseOutcome::Help;
            return result;
        }
        // The one race option without a value, so it is taken before the step that demands one.
        if (name == "--gravity-between-keys") {
            settings.GameHabits.GravityBetweenKeys = true;
            continue;
        }
        if (!IsRaceOption(name)) {
            gameArgs.push_back(name);
            continue;
        }
        if (i + 1 == args.size())
            return fail(name + " needs a value");
        // Moving the index on keeps the value from being read as an option in the next round;
        // whatever word follows is taken as the value.
        const std::string& value = args[++i];

        if (const TDurationOption* duration = FindDuration(name)) {
            if (std::string problem = SetDuration(*duration, value, settings); !problem.empty())
                return fail(problem);
            readCostGiven = readCostGiven || name == "--read-us";
            timerGiven = timerGiven || name == "--timer-ms";
        } else if (name == "--total-pieces" || name == "--max-games") {
            // The emplace puts a 0 in place for SetCount to overwrite. If SetCount refuses the
            // text, that 0 stays behind, but the error returns at once.
            int& count = name == "--max-games" ? maxGames.emplace() : result.TotalPieces.emplace();
            if (std::string problem = SetCount(name, value, count); !problem.empty())
                return fail(problem);
        } else if (name == "--guard") {
            const std::optional<TTurnGuard> guard = ParseTurnGuard(value);
            if (!guard)
                return fail("--guard needs none, spawn-box or follow, not '" + value + "'");
            settings.Guard = *guard;
        } else {
            // An empty path already means that no log is kept, so an empty name could not be told
            // from a missing option.
            if (value.empty())
                return fail("--log needs a file name");
            result.LogPath = value;
        }
    }
    if (!readCostGiven)
        return fail("race needs --read-us R");
    if (!timerGiven)
        return fail("race needs --timer-ms T");
    if (!gameGiven("--gravity"))
        return fail("race needs --gravity MS");
    // RaceGameAfterGame sets the seed and the piece limit anew before each game, so values given
    // here would be lost.
    if (result.TotalPieces && (gameGiven("--seed") || gameGiven("--pieces") || !result.LogPath.empty()))
        return fail("--total-pieces plays seeds 1, 2, ... each with the pieces still wanted: "
                    "it takes no --seed, --pieces or --log");
    if (maxGames && !result.TotalPieces)
        return fail("--max-games goes with --total-pieces");
    result.MaxGames = maxGames.value_or(DefaultMaxGames);
    // An explicit --memory-read-us 0 passes without --transfer-us, as it equals the default.
    if (settings.MemoryReadCost > 0ns && !settings.TransferCost)
        return fail("--memory-read-us goes with --transfer-us");
    // The two comparisons differ only when exactly one value is above 0; leaving out both, or
    // giving both as 0, means no stalls.
    if ((settings.Thread.StallEvery > 0ns) != (settings.Thread.StallLength > 0ns))
        return fail("--stall-every-ms and --stall-ms go together, both above 0");
    const TGameHabits& habits = settings.GameHabits;
    // The busy spell must leave free time in each period. With 10 ms of every 100, a step due at
    // 305 ms moves to 310; with 100 of every 100, one due at 250 would move to 300, which is
    // itself busy.
    if ((habits.BusyEvery > 0ns) != (habits.BusyLength > 0ns) ||
        (habits.BusyEvery > 0ns && habits.BusyLength >= habits.BusyEvery))
        return fail("--busy-every-ms and --busy-ms go together, both above 0 and the busy spell the shorter");

    // The help words never get this far, since the loop returns at them, so only an error needs
    // handling.
    const TParsedOptions game = ParseStandinOptions(gameArgs);
    if (game.Outcome == TParseOutcome::Error)
        return fail(game.Error);
    if (game.Options.ExitAtEnd)
        return fail("--exit-at-end is the stand-in window's; a race always ends with its game");
    if (game.Options.GravityMs == 0)
        return fail("--gravity must be on (not 0): a race ends only with its game");
    settings.Game = game.Options;
    if (gameGiven("--start-delay"))
        settings.StartDelay = std::chrono::milliseconds(game.Options.StartDelayMs);
    // This has to follow the assignment of the game's options, which would overwrite the seed. It
    // also guarantees that the seed is set, as TRaceGame requires.
    SetRaceSeed(settings, settings.Game.Seed.value_or(DefaultSeed));
    if (settings.Game.PieceLimit == 0)
        settings.Game.PieceLimit = DefaultPieces;
    return result;
}

// Setting both seeds in one place keeps the game and the program's thread in step when a series
// moves on to its next seed.
void SetRaceSeed(TRaceSettings& settings, std::uint64_t seed)
{
    settings.Game.Seed = seed;
    settings.Thread.Seed = seed;
}

// Durations come first, then counts, each in table order. The names are views of string literals,
// so they outlive the temporary vector from CountOptions.
std::vector<TRaceOptionLimit> RaceOptionLimits()
{
    std::vector<TRaceOptionLimit> limits;
    for (const TDurationOption& option : DurationOptions)
        limits.push_back({option.Name, DurationText(option.Min, option.Unit), DurationText(option.Max, option.Unit)});
    for (const TCountOption& option : CountOptions())
        limits.push_back({option.Name, std::to_string(option.Min), std::to_string(option.Max)});
    return limits;
}

// The defaults quoted in this text (200, 300, 1 and 20) are typed by hand and must be changed
// along with the constants at the top.
const char* RaceUsage()
{
    return "usage: tessolan-lab race --read-us R --timer-ms T --gravity MS [options]\n"
           "Plays the main window's core beside the stand-in game on a virtual clock, then judges the\n"
           "game's log; the last line gives the check's counts as name=value words: pieces=N played=P ...\n"
           "\n"
           "  --read-us R        one pixel read of the game's window, in microseconds\n"
           "  --timer-ms T       how often the 1 ms play timer ticks, in milliseconds (10 under Wine,\n"
           "                     15.6 on Windows); the search timer ticks every 1000 ms\n"
           "  --gravity MS       the game moves the piece one row down every MS milliseconds, within the\n"
           "                     stand-in's limits (tessolan-lab limits)\n"
           "  --key-us K         the game handles a key K microseconds after it was sent or after the\n"
           "                     key before it was handled, whichever is later (default 200)\n"
           "  --call-us C        any other call to the window system, in microseconds (default 0)\n"
           "  --transfer-us T    one copy of part of the game's window into memory, in microseconds; without\n"
           "                     it every copy fails and the program reads the game pixel by pixel\n"
           "  --memory-read-us M one pixel read from such a copy, in microseconds (default 0)\n"
           "  --guard NAME       the turn's guard: none, spawn-box or follow (default follow)\n"
           "  --start-delay MS   the first piece comes MS milliseconds after the game's window shows\n"
           "                     (default: once the first search tick has measured the game)\n"
           "What holds the program up, and what the game may do beyond the stand-in's rules:\n"
           "  --jitter-us J      each read and call costs up to J microseconds more, drawn evenly\n"
           "  --timer-jitter-ms J  each timer tick comes up to J milliseconds late, drawn evenly\n"
           "  --stall-every-ms N --stall-ms D\n"
           "                     while busy, the program's thread is held up for D milliseconds about\n"
           "                     every N (each gap drawn between N/2 and 3N/2), in whatever call it makes\n"
           "  --busy-every-ms N --busy-ms D\n"
           "                     the game's thread is busy D milliseconds of every N: gravity and keys wait\n"
           "  --deal-delay-ms D  the game deals the next piece D milliseconds after one lands\n"
           "  --lock-delay-ms D  a piece that cannot fall locks D milliseconds after gravity found it so\n"
           "  --gravity-between-keys\n"
           "                     gravity steps on its own clock, between keys already queued\n"
           "  --seed N           seed of the piece sequence (default 1)\n"
           "  --pieces N         the game ends after N pieces (default 300)\n"
           "  --log FILE         keep the game's log in FILE\n"
           "  --total-pieces N   play game after game, seeds 1, 2, ..., each with the pieces still wanted,\n"
           "                     until N pieces are logged or --max-games M games are played (default 20);\n"
           "                     a line per game, then the counts of all, after games=G\n"
           "Decimal values are taken to the nanosecond. The stand-in's options of picture, rules and\n"
           "faults work as in vorlax-standin.exe --help: --cell-width, --cell-height, --board-left,\n"
           "--board-top, --frame, --gap, --background, --frame-color, --empty-color, --floor, --bag,\n"
           "--gravity-clock piece|steady, --hang-at/--hang-ms, --minimise-at/--minimise-ms,\n"
           "--close-after, --pause-at/--pause-ms.\n";
}

} // namespace tessolan
