/*
 * Races a simulated player against a simulated game and checks the game log that comes out. The
 * tests go in by two doors: Settings parses an option list and hands it to Race, whose TRaceResult
 * carries the log and its check, while RunCommand passes the same kind of list to RunRace and
 * captures the status and both streams. Most option lists are a base joined with a case's own
 * options, and where an option is given twice the later value counts. An empty list of problems in
 * the check is the main verdict, so tests that rely on it also ask that pieces were played.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "lab/commands.h"
#include "lab/race.h"
#include "lab/race_options.h"
#include "lab/race_series.h"
#include "logcheck/game_log_check.h"

namespace tessolan {
namespace {

using namespace std::chrono_literals;

using TArgs = std::vector<std::string>;

// TDuration resolves single nanoseconds, as the cases with 1ns below need, so multiples of these
// two constants are exact.
constexpr TDuration Us = std::chrono::microseconds(1);
constexpr TDuration Ms = std::chrono::milliseconds(1);

// The list is taken by value, so shared bases such as Valid or ShortGames stay as they are. The
// additions go to the end because the parser lets a later option replace an earlier one: a base
// with "--timer-ms 10" joined with "--timer-ms 15.6" gives 15.6 ms.
TArgs Joined(TArgs args, const TArgs& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Fails the calling test when the options don't parse to a run. The check is an EXPECT because
// ASSERT can't be used in a function that returns a value, so the test goes on with whatever
// settings the parser left.
TRaceSettings Settings(const TArgs& args)
{
    const TParsedRace parsed = ParseRaceOptions(args);
    EXPECT_EQ(parsed.Outcome, TParseOutcome::Run) << parsed.Error;
    return parsed.Settings;
}

// Gives one problem per line for a failure message, and an empty text when there are none.
std::string Problems(const TLogCheck& check)
{
    std::string text;
    for (const std::string& problem : check.Problems)
        text += problem + "\n";
    return text;
}

// Keeps the order of the log, so a comparison with an expected list checks the order of the events
// as well as their names.
std::vector<std::string> EventNames(const TLogCheck& check)
{
    std::vector<std::string> names;
    for (const TLogEvent& event : check.Events)
        names.push_back(event.Event.Name);
    return names;
}

// What a caller of the command would see: its exit status and the texts of its two streams.
struct TRun {
    int Status = 0;
    std::string Output;
    std::string Error;
};

// RunRace wants writable char pointers, so the arguments are taken by value and argv points into
// that copy, which lives until the call is over. The options begin at argv[0], with no program
// name before them, and only the count marks the end, since no null pointer is added.
TRun RunCommand(TArgs args)
{
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    std::ostringstream output, error;
    const int status = RunRace(static_cast<int>(argv.size()), argv.data(), output, error);
    return {status, output.str(), error.str()};
}

// Each new piece gets a whole gravity interval, far longer than a tick and a capture.
class RaceWithSlowGravity : public testing::TestWithParam<TArgs> {};

// With 500 ms per gravity step the keys are due long before the piece moves, so the expected
// result is exact whatever the guard: 60 pieces, all played, none late and none missed. Stricter
// timing belongs in the tests below, where only the absence of problems can be asked for.
TEST_P(RaceWithSlowGravity, PlaysEveryPieceAsDecided)
{
    // The timer period is required and missing here, so each parameter has to bring its own.
    const TRaceResult race =
        Race(Settings(Joined({"--read-us", "42", "--gravity", "500", "--pieces", "60"}, GetParam())));
    const TLogCheck& check = race.Check;
    EXPECT_EQ(check.Pieces, 60);
    EXPECT_EQ(check.SummaryPieces, 60);
    EXPECT_EQ(check.Played, 60);
    EXPECT_EQ(check.Late, 0);
    EXPECT_EQ(check.Missed, 0);
    EXPECT_TRUE(check.Problems.empty()) << Problems(check);
}

// Every guard is covered, "none" included, since nothing goes stale at this speed. The last case
// also changes the cell size, the floor and the way pieces are dealt, so that the result doesn't
// hang on the default picture.
INSTANTIATE_TEST_SUITE_P(TimersAndGuards, RaceWithSlowGravity,
                         testing::Values(TArgs{"--timer-ms", "10", "--guard", "none"},
                                         TArgs{"--timer-ms", "15.6", "--guard", "spawn-box"},
                                         TArgs{"--timer-ms", "15.6", "--guard", "follow"},
                                         TArgs{"--timer-ms", "10", "--guard", "follow", "--cell-width", "7",
                                               "--cell-height", "9", "--floor", "--bag"}));

// A capture that outlasts several gravity steps, so the game shows another picture when the
// turn's keys are due: the guard must send none that no longer fit.
class RaceWithSlowCaptures : public testing::TestWithParam<TArgs> {};

// The game may end before its 100 pieces, so the test asks only that no key was wrong, not how
// many pieces were played.
TEST_P(RaceWithSlowCaptures, TheFollowGuardSendsNoKeyThatNoLongerFits)
{
    for (const char* seed : {"1", "2"}) {
        const TRaceResult race =
            Race(Settings(Joined({"--guard", "follow", "--pieces", "100", "--seed", seed}, GetParam())));
        EXPECT_TRUE(race.Check.Problems.empty()) << "seed " << seed << "\n" << Problems(race.Check);
        // A log without pieces would have no problems either, so this keeps the line above from
        // passing on an empty race.
        EXPECT_GT(race.Check.Pieces, 0);
    }
}

// By the 23 ms that a later test gives for a capture at 100 us a read, a capture is 230 reads. At
// 300 us it then takes 69 ms, over three gravity steps of 20 ms, and at 1000 us it takes 230 ms,
// over eleven of them or over four of 50 ms.
INSTANTIATE_TEST_SUITE_P(
    ReadCostsAndGravities, RaceWithSlowCaptures,
    testing::Values(TArgs{"--read-us", "100", "--timer-ms", "10", "--gravity", "20"},
                    TArgs{"--read-us", "100", "--timer-ms", "15.6", "--gravity", "10", "--gravity-clock", "steady"},
                    TArgs{"--read-us", "300", "--timer-ms", "10", "--gravity", "20", "--gravity-clock", "steady"},
                    TArgs{"--read-us", "1000", "--timer-ms", "15.6", "--gravity", "20"},
                    TArgs{"--read-us", "1000", "--timer-ms", "10", "--gravity", "50", "--key-us", "3000"}));

// Turns far longer than a tick's wait for their keys: the program's own calls take 30 or 50 ms
// each, or the game is busy for up to 200 ms at a time. No key may reach a piece it was not
// decided for, the first turn of a game included.
class RaceWithSlowTurns : public testing::TestWithParam<TArgs> {};

// No case names a guard, so these races run with the default one, which the options test below
// pins to Follow.
TEST_P(RaceWithSlowTurns, NoKeyReachesAPieceItWasNotDecidedFor)
{
    for (const char* seed : {"1", "2", "3"}) {
        const TRaceResult race = Race(Settings(Joined({"--pieces", "100", "--seed", seed}, GetParam())));
        EXPECT_TRUE(race.Check.Problems.empty()) << "seed " << seed << "\n" << Problems(race.Check);
        // As above, a race without pieces must not count as a pass.
        EXPECT_GT(race.Check.Pieces, 0);
    }
}

// In the first case one call of 50 ms spans two whole gravity steps of 20 ms, and in the third the
// game can be busy for ten of them. Keys cost nothing in the first case, so there the delay comes
// from the calls and not from the keys.
INSTANTIATE_TEST_SUITE_P(CallsAndBusyGames, RaceWithSlowTurns,
                         testing::Values(TArgs{"--read-us", "17", "--call-us", "50000", "--key-us", "0", "--gravity",
                                               "20", "--timer-ms", "10"},
                                         TArgs{"--read-us", "17", "--call-us", "30000", "--gravity", "50", "--timer-ms",
                                               "15.6", "--gravity-clock", "steady"},
                                         TArgs{"--read-us", "42", "--gravity", "20", "--timer-ms", "10",
                                               "--busy-every-ms", "500", "--busy-ms", "200"},
                                         TArgs{"--read-us", "42", "--gravity", "10", "--timer-ms", "1",
                                               "--busy-every-ms", "1000", "--busy-ms", "120", "--gravity-between-keys"},
                                         // A piece watched only while the game was busy seems to
                                         // fall slower than it does once the game goes on.
                                         TArgs{"--read-us", "1", "--call-us", "30000", "--key-us", "200", "--gravity",
                                               "50", "--timer-ms", "1", "--gravity-clock", "steady", "--busy-every-ms",
                                               "1000", "--busy-ms", "200"}));

// Two tests rely on this race having problems, so the seed is fixed. A capture of 230 reads at 300
// us takes 69 ms, almost seven gravity steps of 10 ms, and no guard holds back keys that have gone
// stale.
const TArgs Unguarded{"--read-us", "300", "--timer-ms", "10", "--gravity", "10", "--guard", "none", "--seed", "2"};

// The counterpart of the guarded races: the check does find problems when keys go out unguarded,
// so an empty list in the other tests means something.
TEST(Race, WithoutAGuardATornCaptureSendsKeysForAPictureTheGameNoLongerShows)
{
    const TRaceResult race = Race(Settings(Unguarded));
    EXPECT_FALSE(race.Check.Problems.empty());
}

// Checks the timer's rule on recorded ticks. A tick that runs past the next grid point is followed
// by another the moment it ends, and missed grid points aren't made up for: after that one extra
// tick the timer is back on the grid.
TEST(Race, APlayTickThatOverrunsIsFollowedByOneTickAtOnceThenTheGrid)
{
    // A capture takes 23 ms of a 10 ms timer; the game takes 10 ms per key, so the tick right
    // after a turn waits for its keys until the wait ends, and the ticks after that find them
    // still in flight and return at once.
    const TRaceSettings settings =
        Settings({"--read-us", "100", "--timer-ms", "10", "--gravity", "500", "--key-us", "10000", "--pieces", "20"});
    std::vector<TTickRecord> ticks;
    // The callback appends to the local vector by reference, so ticks has to outlive the call to
    // Race. The loop below takes the records to be in the order of time.
    const TRaceResult race = Race(settings, [&ticks](const TTickRecord& tick) { ticks.push_back(tick); });
    // The grid is counted from this moment, so without it there is nothing to measure and the test
    // must stop before reading the value.
    ASSERT_TRUE(race.LinkedAt.has_value());
    const TDuration origin = *race.LinkedAt;
    // Gives the first grid point strictly after a time, for times from the origin on. The division
    // drops the fraction: with a period of 10 ms, 23 ms after the origin gives 2, plus 1 is 3, so
    // 30 ms. A time exactly on the grid, such as 20 ms, also gives 30 ms.
    const auto nextGridPoint = [&](TDuration after) {
        return origin + ((after - origin) / settings.TimerPeriod + 1) * settings.TimerPeriod;
    };

    int overrunsThenGrid = 0;
    // The bound is written as a sum because size() is unsigned: size() - 2 would wrap to a huge
    // number with fewer than two ticks.
    for (std::size_t i = 0; i + 2 < ticks.size(); ++i) {
        const TTickRecord& tick = ticks[i];
        const TTickRecord& next = ticks[i + 1];
        // Only two play ticks in a row are held to the rule, so pairs with any other kind of tick
        // are left out.
        if (!tick.Play || !next.Play)
            continue;
        // A tick that starts at 0 ms and ends at 23 ms has passed the point at 10 ms, so the next
        // one must start at 23 ms exactly. A tick that ends right on the grid point doesn't count
        // as an overrun.
        if (tick.End > nextGridPoint(tick.Start)) {
            EXPECT_EQ(next.Start, tick.End) << "tick " << i;
            const TTickRecord& third = ticks[i + 2];
            // The third tick is due on the grid only if the second kept within its own period:
            // started at 23 ms and ended by 30 ms, it leaves the third to start at 30 ms. If the
            // second overran too, the next round of the loop judges that pair.
            if (third.Play && next.End <= nextGridPoint(next.Start)) {
                EXPECT_EQ(third.Start, nextGridPoint(next.Start)) << "tick " << i + 2;
                ++overrunsThenGrid;
            }
        } else {
            EXPECT_EQ(next.Start, nextGridPoint(tick.Start)) << "tick " << i + 1;
        }
    }
    // Shows that the full pattern of overrun, tick at once and return to the grid did occur, since
    // the loop would also pass if no tick ever overran.
    EXPECT_GT(overrunsThenGrid, 0);
    EXPECT_EQ(race.Check.Played, 20);
}

// Checks repeatability twice, on the text the command prints and on the game log itself. Each race
// gets freshly parsed settings, so nothing but the seed can make two logs differ.
TEST(Race, TheSameSeedPlaysTheSameRaceAndAnotherSeedAnother)
{
    const TArgs args{"--read-us",       "100",    "--timer-ms", "15.6", "--gravity", "20",
                     "--gravity-clock", "steady", "--pieces",   "80"};
    const TRun first = RunCommand(Joined(args, {"--seed", "4"}));
    const TRun again = RunCommand(Joined(args, {"--seed", "4"}));
    EXPECT_EQ(first.Status, 0);
    EXPECT_EQ(first.Output, again.Output);
    EXPECT_EQ(Race(Settings(Joined(args, {"--seed", "4"}))).Log, Race(Settings(Joined(args, {"--seed", "4"}))).Log);
    EXPECT_NE(Race(Settings(Joined(args, {"--seed", "4"}))).Log, Race(Settings(Joined(args, {"--seed", "5"}))).Log);
}

// Runs the same race through the command and in process, which can be compared because a seed
// fixes the race. The race is chosen to have problems, and the status is 0 all the same: problems
// are reported in the output and not by the exit status.
TEST(Race, TheLastLineGivesTheCountsOfTheCheck)
{
    const TRun run = RunCommand(Unguarded);
    ASSERT_EQ(run.Status, 0) << run.Error;
    const TRaceResult race = Race(Settings(Unguarded));
    const TLogCheck& check = race.Check;
    // The first problem is read below, so the list must not be empty.
    ASSERT_FALSE(check.Problems.empty());
    ASSERT_TRUE(run.Output.ends_with('\n'));
    // The closing newline is cut off so that rfind finds the one before the last line. If the
    // output were a single line, rfind would give npos, and npos + 1 wraps to 0, which takes the
    // whole text.
    const std::string body = run.Output.substr(0, run.Output.size() - 1);
    EXPECT_EQ(ParseLogCounts(body.substr(body.rfind('\n') + 1)), CountsOf(check));
    EXPECT_NE(run.Output.find("problem: " + check.Problems.front() + "\n"), std::string::npos);
}

// Why also serves as the test's name, so it may hold only letters, digits and underscores. Events
// is the full list of event names expected, in the order of the log.
struct TFaultCase {
    const char* Why;
    TArgs Args;
    std::vector<std::string> Events;
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay beside
// the type. Without it a failure would show the raw bytes of the struct.
void PrintTo(const TFaultCase& test, std::ostream* out)
{
    *out << test.Why;
}

class RaceWithAFault : public testing::TestWithParam<TFaultCase> {};

// The events must match exactly, so an extra or a repeated one fails as much as a missing one. The
// fault must also leave no key that the check objects to.
TEST_P(RaceWithAFault, LogsItsEventsAndSendsNothingWrong)
{
    const TRaceResult race = Race(Settings(
        Joined({"--read-us", "42", "--timer-ms", "10", "--gravity", "100", "--pieces", "40"}, GetParam().Args)));
    EXPECT_EQ(EventNames(race.Check), GetParam().Events);
    EXPECT_TRUE(race.Check.Problems.empty()) << Problems(race.Check);
}

// Each fault that passes logs a pair of events, one for its start and one for its end, while
// closing the game is final and logs one.
INSTANTIATE_TEST_SUITE_P(
    Faults, RaceWithAFault,
    testing::Values(TFaultCase{"pause", {"--pause-at", "3", "--pause-ms", "500"}, {"paused", "resumed"}},
                    TFaultCase{"minimise", {"--minimise-at", "2", "--minimise-ms", "300"}, {"minimised", "restored"}},
                    TFaultCase{"hang", {"--hang-at", "2", "--hang-ms", "200"}, {"hang", "awake"}},
                    TFaultCase{"close", {"--close-after", "5"}, {"closed"}}),
    [](const testing::TestParamInfo<TFaultCase>& test) { return std::string(test.param.Why); });

// The event for the end of a fault carries fields of its own, and this test reads them, where the
// test above looks only at the names.
TEST(Race, NothingIsSentToAMinimisedGameAndAClosedOneEndsTheRace)
{
    const TArgs base{"--read-us", "42", "--timer-ms", "10", "--gravity", "100", "--pieces", "40"};
    const TRaceResult minimised = Race(Settings(Joined(base, {"--minimise-at", "2", "--minimise-ms", "300"})));
    ASSERT_EQ(minimised.Check.Events.size(), 2u);
    // The second event is the restoring of the game, and its field counts the keys that came while
    // it was minimised. Fields are text, hence "0" and not a number.
    EXPECT_EQ(minimised.Check.Events[1].Event.Field("keys"), "0");

    const TRaceResult closed = Race(Settings(Joined(base, {"--close-after", "5"})));
    // The closing event names piece 5, and only the four pieces before it are counted and played,
    // although 40 were asked for.
    EXPECT_EQ(closed.Check.Pieces, 4);
    EXPECT_EQ(closed.Check.Played, 4);
    EXPECT_EQ(closed.Check.Events.front().Event.Field("piece"), "5");
}

// Field is a pointer to a member, so one test can compare whichever duration a case is about. It
// reaches durations held directly in TRaceSettings, not those nested in its Thread or GameHabits.
struct TAcceptedCase {
    TArgs Args;
    TDuration TRaceSettings::*Field;
    TDuration Value;
};

// These cases have no name, so a failure shows their options instead.
void PrintTo(const TAcceptedCase& test, std::ostream* out)
{
    *out << testing::PrintToString(test.Args);
}

class RaceOptionsAccepted : public testing::TestWithParam<TAcceptedCase> {};

// The base is a complete option line, and the case's options come after it and replace its values.
TEST_P(RaceOptionsAccepted, TakeDecimalsToTheNanosecond)
{
    const TRaceSettings settings =
        Settings(Joined({"--read-us", "42", "--timer-ms", "10", "--gravity", "100"}, GetParam().Args));
    EXPECT_EQ(settings.*(GetParam().Field), GetParam().Value);
}

INSTANTIATE_TEST_SUITE_P(Durations, RaceOptionsAccepted,
                         testing::Values(TAcceptedCase{{"--timer-ms", "15.6"}, &TRaceSettings::TimerPeriod, 15600 * Us},
                                         TAcceptedCase{{"--timer-ms", "0.000001"}, &TRaceSettings::TimerPeriod, 1ns},
                                         TAcceptedCase{{"--read-us", "41.6"}, &TRaceSettings::ReadCost, 41600ns},
                                         TAcceptedCase{{"--read-us", "0.001"}, &TRaceSettings::ReadCost, 1ns},
                                         TAcceptedCase{{"--read-us", "0"}, &TRaceSettings::ReadCost, 0ns},
                                         TAcceptedCase{{"--key-us", "1000000"}, &TRaceSettings::KeyLatency, 1000 * Ms},
                                         TAcceptedCase{{"--call-us", "07.50"}, &TRaceSettings::CallCost, 7500ns}));

// Three lines are parsed: one with the required options only, one that sets the game's own
// options, and one that sets the habits of the thread, the timer and the game. Each value given
// differs from its default, so an option that was read but not stored would show.
TEST(RaceOptions, DefaultsAndTheGamesOwnOptions)
{
    const TRaceSettings defaults = Settings({"--read-us", "42", "--timer-ms", "10", "--gravity", "20"});
    EXPECT_EQ(defaults.Game.GravityMs, 20);
    EXPECT_EQ(defaults.Game.Seed, 1u);
    EXPECT_EQ(defaults.Game.PieceLimit, 300);
    EXPECT_EQ(defaults.Game.GravityClock, TGravityClock::Piece);
    EXPECT_EQ(defaults.KeyLatency, 200 * Us);
    EXPECT_EQ(defaults.CallCost, 0ns);
    EXPECT_EQ(defaults.Guard, TTurnGuard::Follow);
    // The delay stays empty unless it is given, and DefaultStartDelay then works it out from the
    // other settings, which is why it is tested through that function.
    EXPECT_FALSE(defaults.StartDelay.has_value());
    EXPECT_GT(DefaultStartDelay(defaults), 1000 * Ms);

    const TRaceSettings given =
        Settings({"--read-us", "42", "--timer-ms", "10", "--gravity", "15", "--seed", "9", "--pieces", "12",
                  "--gravity-clock", "steady", "--start-delay", "250", "--guard", "spawn-box", "--cell-width", "11"});
    EXPECT_EQ(given.Game.GravityMs, 15);
    EXPECT_EQ(given.Game.Seed, 9u);
    EXPECT_EQ(given.Game.PieceLimit, 12);
    EXPECT_EQ(given.Game.GravityClock, TGravityClock::Steady);
    EXPECT_EQ(given.Game.CellWidth, 11);
    EXPECT_EQ(given.StartDelay, 250 * Ms);
    EXPECT_EQ(given.Guard, TTurnGuard::SpawnBox);

    const TRaceSettings habits = Settings({"--read-us",
                                           "42",
                                           "--timer-ms",
                                           "10",
                                           "--gravity",
                                           "20",
                                           "--seed",
                                           "4",
                                           "--stall-every-ms",
                                           "200",
                                           "--stall-ms",
                                           "20",
                                           "--jitter-us",
                                           "5",
                                           "--timer-jitter-ms",
                                           "2.5",
                                           "--busy-every-ms",
                                           "100",
                                           "--busy-ms",
                                           "8",
                                           "--deal-delay-ms",
                                           "30",
                                           "--lock-delay-ms",
                                           "500",
                                           "--gravity-between-keys"});
    EXPECT_EQ(habits.Thread.StallEvery, 200 * Ms);
    EXPECT_EQ(habits.Thread.StallLength, 20 * Ms);
    EXPECT_EQ(habits.Thread.CostJitter, 5 * Us);
    // The one --seed option reaches the thread's seed here and the game's seed above, so both
    // sources of chance follow it.
    EXPECT_EQ(habits.Thread.Seed, 4u);
    EXPECT_EQ(habits.TimerJitter, 2500 * Us);
    EXPECT_EQ(habits.GameHabits.BusyEvery, 100 * Ms);
    EXPECT_EQ(habits.GameHabits.BusyLength, 8 * Ms);
    EXPECT_EQ(habits.GameHabits.DealDelay, 30 * Ms);
    EXPECT_EQ(habits.GameHabits.LockDelay, 500 * Ms);
    // This option is a switch without a value, so it can stand at the end of the line. The next
    // check shows that it is off when not given.
    EXPECT_TRUE(habits.GameHabits.GravityBetweenKeys);
    EXPECT_FALSE(defaults.GameHabits.GravityBetweenKeys);
}

// The space after "--gravity" is needed: without it the text would also be found in
// "--gravity-clock" and "--gravity-between-keys", and a missing entry for the option itself would
// go unnoticed.
TEST(RaceOptions, HelpListsEveryOption)
{
    const TRun run = RunCommand({"--help"});
    EXPECT_EQ(run.Status, 0);
    for (const char* option : {"--read-us",
                               "--timer-ms",
                               "--gravity ",
                               "--key-us",
                               "--call-us",
                               "--guard",
                               "--start-delay",
                               "--seed",
                               "--pieces",
                               "--log",
                               "--gravity-clock",
                               "--pause-at",
                               "--close-after",
                               "--cell-width",
                               "--jitter-us",
                               "--timer-jitter-ms",
                               "--stall-every-ms",
                               "--stall-ms",
                               "--busy-every-ms",
                               "--busy-ms",
                               "--deal-delay-ms",
                               "--lock-delay-ms",
                               "--gravity-between-keys"})
        EXPECT_NE(run.Output.find(option), std::string::npos) << option;
}

// Args is the whole line and not an addition to a base, so a case can leave a required option out.
// Message is a part of the expected error and not all of it.
struct TRejectedCase {
    const char* Why;
    TArgs Args;
    const char* Message;
};

void PrintTo(const TRejectedCase& test, std::ostream* out)
{
    *out << test.Why;
}

class RaceOptionsRejected : public testing::TestWithParam<TRejectedCase> {};

// A rejected line must print nothing to the output, so that a reader of the results never takes an
// error for a race.
TEST_P(RaceOptionsRejected, ExitWithStatus2AndAMessageNamingTheOption)
{
    const TRun run = RunCommand(GetParam().Args);
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Output, "");
    // rfind with position 0 looks only at the start of the text, so this asks that the error
    // begins with the program's name.
    EXPECT_EQ(run.Error.rfind("tessolan-lab: ", 0), 0u) << run.Error;
    EXPECT_NE(run.Error.find(GetParam().Message), std::string::npos) << run.Error;
}

// A complete line to which each case adds one mistake, so the error can only come from the
// addition. The cases for a missing required option write their line out, because an option can't
// be taken away again.
const TArgs Valid{"--read-us", "42", "--timer-ms", "10", "--gravity", "100"};

// Several cases stand just past an accepted value: 0.0001 us is finer than 1 ns, 1000000.001 us is
// just over a second, and 60001 ms is just over a minute. A busy time as long as its period is
// refused with the message for a half-given pair. The missing value has to be the last word of its
// line, or the next word would be taken for it.
INSTANTIATE_TEST_SUITE_P(
    BadLines, RaceOptionsRejected,
    testing::Values(
        TRejectedCase{"timer_not_a_number", Joined(Valid, {"--timer-ms", "fast"}), "--timer-ms needs milliseconds"},
        TRejectedCase{"timer_zero", Joined(Valid, {"--timer-ms", "0"}), "--timer-ms needs milliseconds"},
        TRejectedCase{"read_signed", Joined(Valid, {"--read-us", "-1"}), "--read-us needs microseconds"},
        TRejectedCase{"read_finer_than_a_nanosecond", Joined(Valid, {"--read-us", "0.0001"}), "--read-us needs"},
        TRejectedCase{"read_ends_in_a_point", Joined(Valid, {"--read-us", "1."}), "--read-us needs"},
        TRejectedCase{"read_over_a_second", Joined(Valid, {"--read-us", "1000000.001"}), "--read-us needs"},
        TRejectedCase{"key_with_an_exponent", Joined(Valid, {"--key-us", "2e3"}), "--key-us needs"},
        TRejectedCase{"gravity_off", Joined(Valid, {"--gravity", "0"}), "--gravity must be on"},
        TRejectedCase{"gravity_faster_than_the_standins", Joined(Valid, {"--gravity", "1"}),
                      "--gravity must be 0 (off) or at least"},
        TRejectedCase{"gravity_decimal", Joined(Valid, {"--gravity", "2.5"}), "--gravity needs a whole number"},
        TRejectedCase{"start_delay", Joined(Valid, {"--start-delay", "soon"}), "--start-delay needs"},
        TRejectedCase{"guard", Joined(Valid, {"--guard", "maybe"}), "--guard needs none, spawn-box or follow"},
        TRejectedCase{"value_missing", Joined(Valid, {"--guard"}), "--guard needs a value"},
        TRejectedCase{"empty_log_name", Joined(Valid, {"--log", ""}), "--log needs a file name"},
        TRejectedCase{"no_read_cost", {"--timer-ms", "10", "--gravity", "100"}, "race needs --read-us"},
        TRejectedCase{"no_timer", {"--read-us", "42", "--gravity", "100"}, "race needs --timer-ms"},
        TRejectedCase{"no_gravity", {"--read-us", "42", "--timer-ms", "10"}, "race needs --gravity"},
        TRejectedCase{"game_picture", Joined(Valid, {"--cell-width", "wide"}), "--cell-width needs a whole number"},
        TRejectedCase{"game_clock", Joined(Valid, {"--gravity-clock", "wall"}), "--gravity-clock needs piece"},
        TRejectedCase{"unknown", Joined(Valid, {"--speed", "3"}), "unknown option --speed"},
        TRejectedCase{"fault_half_given", Joined(Valid, {"--pause-at", "2"}), "--pause-at and --pause-ms go together"},
        TRejectedCase{"window_only", Joined(Valid, {"--exit-at-end"}), "--exit-at-end"},
        TRejectedCase{"jitter_signed", Joined(Valid, {"--jitter-us", "-3"}), "--jitter-us needs microseconds"},
        TRejectedCase{"stall_without_its_period", Joined(Valid, {"--stall-ms", "20"}),
                      "--stall-every-ms and --stall-ms go together"},
        TRejectedCase{"busy_all_the_time", Joined(Valid, {"--busy-every-ms", "10", "--busy-ms", "10"}),
                      "--busy-every-ms and --busy-ms go together"},
        TRejectedCase{"lock_delay_over_a_minute", Joined(Valid, {"--lock-delay-ms", "60001"}),
                      "--lock-delay-ms needs"}),
    [](const testing::TestParamInfo<TRejectedCase>& test) { return std::string(test.param.Why); });

// Reads so slow beside a fast game on a floor that each game ends after a dozen pieces.
const TArgs ShortGames{"--read-us", "300", "--timer-ms", "10", "--gravity", "10", "--floor"};

// Replays the series by hand. Game number n, counted from 0, must equal a single race with seed n
// + 1 and a piece limit of what the games before it left over: if the first game ends after 12
// pieces, the second may play 28 of the 40.
TEST(RaceGameAfterGame, PlaysSeedAfterSeedEachWithThePiecesStillWanted)
{
    const TRaceSeries series = RaceGameAfterGame(Settings(ShortGames), 40, 20);
    // With a single game nothing would be handed on to the next, so the test needs at least two.
    ASSERT_GT(series.Games.size(), 1u);
    // The first game is already in the total, so the loop adds only the games after it.
    TLogCounts total = series.Games.front();
    int wanted = 40;
    for (std::size_t game = 0; game < series.Games.size(); ++game) {
        TRaceSettings alone = Settings(ShortGames);
        // The --seed option fills both the game's seed and the thread's, so setting Game.Seed
        // alone here would leave the other at its old value.
        SetRaceSeed(alone, game + 1);
        alone.Game.PieceLimit = wanted;
        EXPECT_EQ(series.Games[game], CountsOf(Race(alone).Check)) << "seed " << game + 1;
        wanted -= series.Games[game].Pieces;
        if (game > 0)
            total += series.Games[game];
        // The pieces wanted must run out at the last game and not before it: a series that stopped
        // early or played on would break the equality at that game.
        EXPECT_EQ(wanted <= 0, game + 1 == series.Games.size()) << "seed " << game + 1;
    }
    EXPECT_EQ(series.Total, total);
    EXPECT_GE(series.Total.Pieces, 40);
}

// The two limits are tested apart. With 1000 pieces wanted the three games allowed run out first,
// and with slow gravity the first game alone reaches its 25, so no second one starts.
TEST(RaceGameAfterGame, StopsAtTheGamesAllowedOrWhenOneGameHasEnough)
{
    const TRaceSeries capped = RaceGameAfterGame(Settings(ShortGames), 1000, 3);
    EXPECT_EQ(capped.Games.size(), 3u);
    EXPECT_LT(capped.Total.Pieces, 1000);

    const TRaceSeries one =
        RaceGameAfterGame(Settings({"--read-us", "42", "--timer-ms", "10", "--gravity", "100"}), 25, 20);
    ASSERT_EQ(one.Games.size(), 1u);
    EXPECT_EQ(one.Total.Pieces, 25);
    EXPECT_EQ(one.Total.Played, 25);
    EXPECT_EQ(one.Total.SummaryPieces, 25);
}

// The expected output is built from the same series run in process and compared as a whole, so an
// extra line or a change of order fails.
TEST(RaceGameAfterGame, TheCommandPrintsEachGameThenTheCountsOfAll)
{
    const TRun run = RunCommand(Joined(ShortGames, {"--total-pieces", "30", "--max-games", "4"}));
    ASSERT_EQ(run.Status, 0) << run.Error;
    const TRaceSeries series = RaceGameAfterGame(Settings(ShortGames), 30, 4);
    std::string expected;
    for (std::size_t game = 0; game < series.Games.size(); ++game)
        expected += "race: seed=" + std::to_string(game + 1) + " " + FormatLogCounts(series.Games[game]) + "\n";
    const std::string last = "games=" + std::to_string(series.Games.size()) + " " + FormatLogCounts(series.Total);
    EXPECT_EQ(run.Output, expected + last + "\n");
    // The parser skips the leading "games=" word, so the last line of a series can be read in the
    // same way as that of a single race.
    EXPECT_EQ(ParseLogCounts(last), series.Total);
}

// A series picks its own seeds and piece limits, so those options clash with --total-pieces, as
// does a log file. --max-games has no meaning without a total, and neither number may be 0.
TEST(RaceGameAfterGame, TakesNoSeedPiecesOrLogOfItsOwnGames)
{
    const TArgs rejected[] = {
        Joined(ShortGames, {"--total-pieces", "30", "--seed", "2"}),
        Joined(ShortGames, {"--total-pieces", "30", "--pieces", "10"}),
        Joined(ShortGames, {"--total-pieces", "30", "--log", "race.log"}),
        Joined(ShortGames, {"--max-games", "3"}),
        Joined(ShortGames, {"--total-pieces", "0"}),
        Joined(ShortGames, {"--total-pieces", "30", "--max-games", "0"}),
    };
    for (const TArgs& args : rejected) {
        const TRun run = RunCommand(args);
        EXPECT_EQ(run.Status, 2) << testing::PrintToString(args);
        EXPECT_EQ(run.Output, "") << testing::PrintToString(args);
        // The error must go straight on to an option's name after the program's.
        EXPECT_TRUE(run.Error.starts_with("tessolan-lab: --")) << run.Error;
    }
}

} // namespace
} // namespace tessolan
