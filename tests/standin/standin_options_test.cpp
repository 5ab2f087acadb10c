/*
 * Runs ParseStandinOptions over argument lists and checks the outcome it reports: options ready to
 * run, a request for help, or an error with a message. Accepted lines are checked field by field,
 * including the limits of numbers and the rules that tie options together, such as room for the
 * frame and colours that must differ. Rejected lines stand in one table, each with a piece of the
 * message it must produce. Block colours come from the palette, so those cases follow it when it
 * changes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "standin/standin_options.h"
#include "standin/standin_palette.h"

namespace tessolan {
namespace {

using TArgs = std::vector<std::string>;

// Turns a colour into six hexadecimal digits, the form the colour options take, so that palette
// colours can be put into argument lists as well as into failure messages. The buffer holds six
// digits and the terminating zero; snprintf would cut off the digits of a value above FFFFFF.
std::string Hex(std::uint32_t color)
{
    char text[7];
    std::snprintf(text, sizeof(text), "%06X", color);
    return text;
}

TEST(StandinOptions, NoOptionsGiveTheDefaultGame)
{
    const TParsedOptions parsed = ParseStandinOptions({});
    ASSERT_EQ(parsed.Outcome, TParseOutcome::Run);
    const TStandinOptions& options = parsed.Options;
    EXPECT_EQ(options.CellWidth, 15);
    EXPECT_EQ(options.CellHeight, 15);
    EXPECT_EQ(options.BoardLeft, 8);
    EXPECT_EQ(options.BoardTop, 8);
    EXPECT_EQ(options.Frame, 1);
    EXPECT_EQ(options.Gap, 2);
    EXPECT_NE(options.Background, options.FrameColor);
    EXPECT_NE(options.Background, options.EmptyColor);
    EXPECT_FALSE(options.Floor);
    EXPECT_EQ(options.GravityMs, 800);
    EXPECT_EQ(options.GravityClock, TGravityClock::Piece);
    // An optional keeps the absence of a seed apart from every number that can be given, 0
    // included.
    EXPECT_FALSE(options.Seed.has_value());
    EXPECT_FALSE(options.Bag);
    EXPECT_EQ(options.PieceLimit, 0);
    EXPECT_TRUE(options.LogPath.empty());
    EXPECT_FALSE(options.ExitAtEnd);
}

TEST(StandinOptions, EveryOptionSetsItsOwnField)
{
    // The numbers for size, position, frame and gap differ from the defaults and from one another,
    // so a value stored in the wrong field shows up. They must also fit together: gap 4 + frame 3
    // + 1 is 8, and the board starts at 20 and 9. A new option belongs in this list with a value
    // that is not its default.
    const TParsedOptions parsed = ParseStandinOptions({"--cell-width",
                                                       "12",
                                                       "--cell-height",
                                                       "16",
                                                       "--board-left",
                                                       "20",
                                                       "--board-top",
                                                       "9",
                                                       "--frame",
                                                       "3",
                                                       "--gap",
                                                       "4",
                                                       "--background",
                                                       "102030",
                                                       "--frame-color",
                                                       "a0B0c0",
                                                       "--empty-color",
                                                       "050607",
                                                       "--floor",
                                                       "--gravity",
                                                       "0",
                                                       "--seed",
                                                       "18446744073709551615",
                                                       "--bag",
                                                       "--pieces",
                                                       "40",
                                                       "--log",
                                                       "C:\\tmp\\game.log",
                                                       "--exit-at-end",
                                                       "--start-delay",
                                                       "1500",
                                                       "--gravity-clock",
                                                       "steady"});
    ASSERT_EQ(parsed.Outcome, TParseOutcome::Run) << parsed.Error;
    const TStandinOptions& options = parsed.Options;
    EXPECT_EQ(options.CellWidth, 12);
    EXPECT_EQ(options.CellHeight, 16);
    EXPECT_EQ(options.BoardLeft, 20);
    EXPECT_EQ(options.BoardTop, 9);
    EXPECT_EQ(options.Frame, 3);
    EXPECT_EQ(options.Gap, 4);
    EXPECT_EQ(options.Background, 0x102030u);
    // The digits were given as a0B0c0, so both cases of letter must be read alike.
    EXPECT_EQ(options.FrameColor, 0xA0B0C0u);
    EXPECT_EQ(options.EmptyColor, 0x050607u);
    EXPECT_TRUE(options.Floor);
    EXPECT_EQ(options.GravityMs, 0);
    // This is the largest value 64 bits can hold; the table of rejected lines has the number one
    // above it.
    EXPECT_EQ(options.Seed, 18446744073709551615ull);
    EXPECT_TRUE(options.Bag);
    EXPECT_EQ(options.PieceLimit, 40);
    EXPECT_EQ(options.LogPath, "C:\\tmp\\game.log");
    EXPECT_TRUE(options.ExitAtEnd);
    EXPECT_EQ(options.StartDelayMs, 1500);
    EXPECT_EQ(options.GravityClock, TGravityClock::Steady);
}

TEST(StandinOptions, NoFaultIsAskedForByDefault)
{
    // The const reference keeps the whole parse result alive to the end of the test. That holds
    // only while the function returns its result by value and Options and Faults are plain
    // members; with an accessor function in between, the reference would dangle.
    const TFaultRequests& faults = ParseStandinOptions({}).Options.Faults;
    for (const int piece : {faults.HangAtPiece, faults.MinimiseAtPiece, faults.CloseAtPiece, faults.PauseAtPiece})
        EXPECT_EQ(piece, 0);
}

TEST(StandinOptions, EveryFaultSetsItsPieceAndDuration)
{
    // The pause gives its duration before its piece, so the two halves of a pair must be accepted
    // in either order. The values 1 and 3600000 are the two ends of the range allowed for a
    // duration.
    const TParsedOptions parsed =
        ParseStandinOptions({"--hang-at", "3", "--hang-ms", "2000", "--minimise-at", "5", "--minimise-ms", "1",
                             "--close-after", "9", "--pause-ms", "3600000", "--pause-at", "1000000000"});
    ASSERT_EQ(parsed.Outcome, TParseOutcome::Run) << parsed.Error;
    const TFaultRequests& faults = parsed.Options.Faults;
    EXPECT_EQ(faults.HangAtPiece, 3);
    EXPECT_EQ(faults.HangMs, 2000);
    EXPECT_EQ(faults.MinimiseAtPiece, 5);
    EXPECT_EQ(faults.MinimiseMs, 1);
    EXPECT_EQ(faults.CloseAtPiece, 9);
    EXPECT_EQ(faults.PauseAtPiece, 1000000000);
    EXPECT_EQ(faults.PauseMs, 3600000);
}

TEST(StandinOptions, ThePauseScreenHasAColourOfNothingElseInThePicture)
{
    // No line here sets the pause colour, so it has to come out different whatever the other
    // colours are. The last line has no frame, yet its frame colour is still compared.
    const TArgs pictures[] = {
        {},
        {"--background", "304070"},
        {"--background", "304070", "--frame-color", "703040", "--empty-color", "407030"},
        {"--frame", "0", "--frame-color", "304070", "--empty-color", "703040"},
    };
    for (const TArgs& args : pictures) {
        const TParsedOptions parsed = ParseStandinOptions(args);
        ASSERT_EQ(parsed.Outcome, TParseOutcome::Run) << parsed.Error;
        const TStandinOptions& options = parsed.Options;
        EXPECT_NE(options.PauseColor, options.Background) << Hex(options.Background);
        EXPECT_NE(options.PauseColor, options.FrameColor) << Hex(options.FrameColor);
        EXPECT_NE(options.PauseColor, options.EmptyColor) << Hex(options.EmptyColor);
        // Blocks are part of the picture too, so the three colours of the options are not enough
        // to compare with.
        EXPECT_FALSE(PaletteShows(options.PauseColor)) << Hex(options.PauseColor);
    }
}

TEST(StandinOptions, HelpIsAskedForAnywhereInTheLine)
{
    // Help must win although a valid option stands before it.
    EXPECT_EQ(ParseStandinOptions({"--floor", "--help"}).Outcome, TParseOutcome::Help);
    EXPECT_EQ(ParseStandinOptions({"-h"}).Outcome, TParseOutcome::Help);
    const std::string usage = StandinUsage();
    // The space after --frame matters: without it the search would also be satisfied by
    // --frame-color, and a missing --frame would go unnoticed. An option added to the parser
    // should be added here as well.
    for (const char* option : {"--cell-width",  "--cell-height", "--board-left",    "--board-top",   "--frame ",
                               "--gap",         "--background",  "--frame-color",   "--empty-color", "--floor",
                               "--gravity",     "--seed",        "--bag",           "--pieces",      "--log",
                               "--exit-at-end", "--start-delay", "--gravity-clock", "--hang-at",     "--hang-ms",
                               "--minimise-at", "--minimise-ms", "--close-after",   "--pause-at",    "--pause-ms"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

TEST(StandinOptions, TheBoardMayStartRightAfterGapFrameAndOneBackgroundPixel)
{
    // Gap 3 + frame 2 + one background pixel is 6, so 6 is the smallest start that is accepted and
    // 5 must fail.
    const TArgs tight{"--frame", "2", "--gap", "3", "--board-left", "6", "--board-top", "6"};
    EXPECT_EQ(ParseStandinOptions(tight).Outcome, TParseOutcome::Run);
    for (const char* side : {"--board-left", "--board-top"}) {
        // Each round starts from a fresh copy, so only one side is too small at a time and the
        // other keeps its 6. The option is appended a second time, with 5 after the earlier 6.
        TArgs tooTight = tight;
        tooTight.insert(tooTight.end(), {side, "5"});
        EXPECT_EQ(ParseStandinOptions(tooTight).Outcome, TParseOutcome::Error) << side;
    }
}

// One argument list that must be refused, with the reason for it.
struct TRejectedCase {
    // Ends up in the test's name with its spaces replaced, so it must be unique in the table and
    // hold only letters, digits and spaces.
    const char* Why;
    TArgs Args;
    // Looked for as a part of the error text, so it may leave out the rest of the message, but
    // should be long enough to tell this problem from others.
    const char* Message;
};

class StandinOptionsRejected : public testing::TestWithParam<TRejectedCase> {};

TEST_P(StandinOptionsRejected, WithAMessageThatNamesTheProblem)
{
    const TParsedOptions parsed = ParseStandinOptions(GetParam().Args);
    EXPECT_EQ(parsed.Outcome, TParseOutcome::Error);
    EXPECT_NE(parsed.Error.find(GetParam().Message), std::string::npos) << parsed.Error;
}

// Each line should break just one rule, or another message could come first. That is why the zero
// duration for the hang also gives its piece. The gap of 7 fails against the default board start:
// 7 + 1 + 1 is 9, more than 8. The two cases with 1E1E28 count on that being the default
// background and must change along with it.
INSTANTIATE_TEST_SUITE_P(
    BadLines, StandinOptionsRejected,
    testing::Values(
        TRejectedCase{"unknown", {"--speed", "3"}, "unknown option --speed"},
        TRejectedCase{"missing value", {"--gap"}, "--gap needs a value"},
        TRejectedCase{"not a number", {"--cell-width", "wide"}, "--cell-width needs a whole number"},
        TRejectedCase{"trailing junk", {"--cell-width", "15px"}, "--cell-width needs a whole number"},
        TRejectedCase{"signed", {"--gravity", "-5"}, "--gravity needs a whole number"},
        TRejectedCase{
            "gravity below the timer minimum", {"--gravity", "9"}, "--gravity must be 0 (off) or at least 10"},
        TRejectedCase{"unknown gravity clock", {"--gravity-clock", "wall"}, "--gravity-clock needs piece or steady"},
        TRejectedCase{"zero cell", {"--cell-height", "0"}, "--cell-height needs a whole number from 1"},
        TRejectedCase{"zero pieces", {"--pieces", "0"}, "--pieces needs a whole number from 1"},
        TRejectedCase{"signed seed", {"--seed", "+1"}, "--seed needs"},
        TRejectedCase{"seed too big", {"--seed", "18446744073709551616"}, "--seed needs"},
        TRejectedCase{"short colour", {"--background", "10203"}, "--background needs a colour"},
        TRejectedCase{"not hex", {"--empty-color", "12345G"}, "--empty-color needs a colour"},
        TRejectedCase{"empty log name", {"--log", ""}, "--log needs a file name"},
        TRejectedCase{"hang without its duration", {"--hang-at", "3"}, "--hang-at and --hang-ms go together"},
        TRejectedCase{
            "minimise without its piece", {"--minimise-ms", "500"}, "--minimise-at and --minimise-ms go together"},
        TRejectedCase{"pause without its duration", {"--pause-at", "2"}, "--pause-at and --pause-ms go together"},
        TRejectedCase{
            "fault twice", {"--close-after", "2", "--close-after", "3"}, "--close-after may be given only once"},
        TRejectedCase{"zero piece", {"--close-after", "0"}, "--close-after needs a whole number from 1"},
        TRejectedCase{"zero duration", {"--hang-at", "1", "--hang-ms", "0"}, "--hang-ms needs a whole number from 1"},
        TRejectedCase{"duration over an hour",
                      {"--pause-at", "1", "--pause-ms", "3600001"},
                      "--pause-ms needs a whole number from 1 to 3600000"},
        TRejectedCase{"no room for the frame", {"--gap", "7"}, "at least gap + frame + 1"},
        TRejectedCase{"frame like background", {"--frame-color", "1E1E28"}, "frame colour must differ"},
        TRejectedCase{"empty like background", {"--empty-color", "1E1E28"}, "empty-cell colour must differ"},
        TRejectedCase{"empty like a block",
                      {"--empty-color", Hex(CellColors(6).Face)},
                      "empty-cell colour is the colour of a block"},
        TRejectedCase{"background like a block edge",
                      {"--background", Hex(CellColors(1).Dark)},
                      "background colour is one of the colours of the blocks"},
        TRejectedCase{"background like a light block edge",
                      {"--background", Hex(CellColors(5).Light)},
                      "background colour is one of the colours of the blocks"},
        TRejectedCase{"background like the floor",
                      {"--background", Hex(CellColors(8).Face)},
                      "background colour is one of the colours of the blocks"}),
    [](const testing::TestParamInfo<TRejectedCase>& test) {
        // GoogleTest takes only letters, digits and underscores in the names of parameterised
        // tests, so "not hex" becomes "not_hex".
        std::string name = test.param.Why;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

TEST(StandinOptions, GravityRunsFromTheShortestTimerIntervalOrIsOff)
{
    // Zero switches gravity off and is outside the range, which begins at 10. The numbers between
    // are refused: 1 here and 9 in the table of rejected lines.
    EXPECT_EQ(ParseStandinOptions({"--gravity", "10"}).Options.GravityMs, 10);
    EXPECT_EQ(ParseStandinOptions({"--gravity", "0"}).Outcome, TParseOutcome::Run);
    EXPECT_EQ(ParseStandinOptions({"--gravity", "1"}).Outcome, TParseOutcome::Error);
}

TEST(StandinOptions, NoFrameNeedsNoFrameColourOfItsOwn)
{
    // The same colour is refused in the table above, where the frame is 1 pixel wide. At width 0
    // nothing is drawn in it, so it may equal the background.
    const TParsedOptions parsed = ParseStandinOptions({"--frame", "0", "--frame-color", "1E1E28"});
    EXPECT_EQ(parsed.Outcome, TParseOutcome::Run) << parsed.Error;
}

} // namespace
} // namespace tessolan
