/*
 * Holds the option ranges that RunLimits prints against what the two option parsers really accept.
 * PrintedLimits turns one program's line into names and ends, and the tests feed values at and
 * beyond those ends back to ParseStandinOptions and ParseRaceOptions. Since the cases come from
 * the printed text, an empty list would pass every loop, so the tests also check that the expected
 * limits are there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "lab/commands.h"
#include "lab/race_options.h"
#include "standin/standin_options.h"

namespace tessolan {
namespace {

using TArgs = std::vector<std::string>;

// The ends stay text, so they can go back to a parser as arguments and be looked for in its error
// message as printed.
struct TPrintedLimit {
    std::string Name;
    std::string Min;
    std::string Max;
};

// The name=MIN..MAX words of the line of `limits` that begins with the program's name.
std::vector<TPrintedLimit> PrintedLimits(const std::string& program)
{
    std::ostringstream output;
    RunLimits(output);
    std::istringstream lines(output.str());
    std::string line;
    while (std::getline(lines, line) && !line.starts_with(program + ": ")) {
    }
    std::vector<TPrintedLimit> limits;
    // Drops the program's name and the space after it. If no line matched, the line is empty, find
    // gives npos, npos + 1 wraps to 0, and the result is an empty list.
    std::istringstream words(line.substr(line.find(' ') + 1));
    for (std::string word; words >> word;) {
        const std::size_t equals = word.find('='), dots = word.find("..");
        // In gap=0..40 the equals sign is at 3 and the dots at 5, so the name is the first 3
        // characters, the lower end is 1 character from 4, and the upper end is the rest from 7.
        limits.push_back({word.substr(0, equals), word.substr(equals + 1, dots - equals - 1), word.substr(dots + 2)});
    }
    return limits;
}

TArgs Joined(TArgs args, const TArgs& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Put before the arguments of each race parse here, so that a refusal comes from the option under
// test.
const TArgs RaceNeeds{"--read-us", "42", "--timer-ms", "10"};

bool RaceTakes(const TArgs& args)
{
    return ParseRaceOptions(Joined(RaceNeeds, args)).Outcome == TParseOutcome::Run;
}

// Refused for the option's own value, not for how it goes with the others (a frame as wide as
// the board's margin, say).
template <typename TParsed>
bool RefusedFor(const std::string& name, const TParsed& parsed)
{
    // The space after the name keeps an option from matching an error about a longer one that
    // begins with the same letters.
    return parsed.Outcome == TParseOutcome::Error && parsed.Error.starts_with("--" + name + " ");
}

TEST(LabLimits, PrintOneLinePerProgram)
{
    std::ostringstream output;
    RunLimits(output);
    const std::string text = output.str();
    EXPECT_TRUE(text.starts_with("standin: ")) << text;
    EXPECT_NE(text.find("\nrace: "), std::string::npos) << text;
    // Both lines must end in a line break, and there may be no third.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
}

// Each limit is where the stand-in's parser, and the race's for the game it plays, stops
// taking an option's value; options that go with another are given it.
TEST(LabLimits, AreTheStandinsOwnAndTheRaceKeepsToThem)
{
    const std::map<std::string, TArgs> companions{
        {"board-left", {"--gap", "0", "--frame", "0"}},
        {"board-top", {"--gap", "0", "--frame", "0"}},
        {"hang-at", {"--hang-ms", "1"}},
        {"hang-ms", {"--hang-at", "1"}},
        {"minimise-at", {"--minimise-ms", "1"}},
        {"minimise-ms", {"--minimise-at", "1"}},
        {"pause-at", {"--pause-ms", "1"}},
        {"pause-ms", {"--pause-at", "1"}},
    };
    const std::vector<TPrintedLimit> limits = PrintedLimits("standin");
    std::vector<std::string> names;
    for (const TPrintedLimit& limit : limits) {
        names.push_back(limit.Name);
        const auto with = companions.find(limit.Name);
        const TArgs others = with == companions.end() ? TArgs{} : with->second;
        // The race is given a gravity unless gravity is the option under test, which would
        // otherwise appear twice.
        const TArgs gravity = limit.Name == "gravity" ? TArgs{} : TArgs{"--gravity", "100"};
        const int min = std::stoi(limit.Min), max = std::stoi(limit.Max);
        // For 0..40 this tries -1, 0, 40 and 41. The ends must lie inside the range of int by at
        // least one, or the arithmetic overflows.
        for (const int value : {min - 1, min, max, max + 1}) {
            const TArgs args = Joined({"--" + limit.Name, std::to_string(value)}, others);
            const bool inside = value >= min && value <= max;
            // An inside value only has to escape a refusal that names this option; an error about
            // a combination does not count.
            EXPECT_EQ(RefusedFor(limit.Name, ParseStandinOptions(args)), !inside) << testing::PrintToString(args);
            const TParsedRace race = ParseRaceOptions(Joined(RaceNeeds, Joined(args, gravity)));
            EXPECT_EQ(RefusedFor(limit.Name, race), !inside) << testing::PrintToString(args);
        }
    }
    // Guards the loop above, which would pass without checking anything if no limits were read.
    for (const char* name : {"gravity", "pieces", "start-delay", "cell-width", "hang-ms"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

TEST(LabLimits, TheRacesOwnAreWhereItsParserStops)
{
    // Given with the option at either end, and with its highest value only.
    const std::map<std::string, TArgs> needs{{"max-games", {"--total-pieces", "1"}},
                                             {"memory-read-us", {"--transfer-us", "1"}}};
    // An option's lowest value is tried without these, so it must be accepted with no partner.
    const std::map<std::string, TArgs> companions{
        {"stall-every-ms", {"--stall-ms", "1"}},
        {"stall-ms", {"--stall-every-ms", "1"}},
        {"busy-every-ms", {"--busy-ms", "1"}},
        {"busy-ms", {"--busy-every-ms", "100000"}},
    };
    const std::vector<TPrintedLimit> limits = PrintedLimits("race");
    // A limit the parser knows but RunLimits leaves out would otherwise go unnoticed.
    ASSERT_EQ(limits.size(), RaceOptionLimits().size());
    for (const TPrintedLimit& limit : limits) {
        const std::string option = "--" + limit.Name;
        const auto need = needs.find(limit.Name);
        const TArgs base = Joined({"--gravity", "100"}, need == needs.end() ? TArgs{} : need->second);
        const auto with = companions.find(limit.Name);
        const TArgs others = with == companions.end() ? TArgs{} : with->second;
        EXPECT_TRUE(RaceTakes(Joined(base, {option, limit.Min}))) << option;
        EXPECT_TRUE(RaceTakes(Joined(Joined(base, {option, limit.Max}), others))) << option;
        // Adds a digit to the text, not one to the number: 40 becomes 401, well past the end.
        const TParsedRace above = ParseRaceOptions(Joined(RaceNeeds, Joined(base, {option, limit.Max + "1"})));
        EXPECT_EQ(above.Outcome, TParseOutcome::Error) << option;
        EXPECT_NE(above.Error.find("from " + limit.Min + " to " + limit.Max), std::string::npos) << above.Error;
    }
}

} // namespace
} // namespace tessolan
