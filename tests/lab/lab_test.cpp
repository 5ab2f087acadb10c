/*
 * Runs the lab's commands on string streams and the simulation by direct calls, checking status,
 * printed text and final board. Decide and Rate turn a board's text into an input stream and
 * gather what a command returns and writes into one TRun, so a test can compare all three. Nothing
 * is shared between runs, so equal arguments must give equal answers.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "lab/commands.h"
#include "lab/simulation.h"
#include "player/board_text.h"
#include "tests/player/board_builder.h"

namespace tessolan {
namespace {

using test::BoardFromText;
using test::FullBoard;
using test::WithPiece;

struct TRun {
    int Status;
    std::string Output;
    std::string Error;
};

TRun Decide(const char* piece, const std::string& board)
{
    std::istringstream input(board);
    std::ostringstream output, error;
    const int status = RunDecide(piece, input, output, error);
    return {status, output.str(), error.str()};
}

TRun Rate(const std::string& board)
{
    std::istringstream input(board);
    std::ostringstream output, error;
    const int status = RunRate(input, output, error);
    return {status, output.str(), error.str()};
}

TEST(LabCommands, AMalformedBoardIsRejectedWithTheParsersMessage)
{
    std::string badCharacter = FormatBoard(TBoard{});
    // A row of text is ten cells and a line break, 11 characters, so index 3 * 11 + 4 is the fifth
    // character of the fourth row. The message counts both from 1.
    badCharacter[3 * 11 + 4] = 'x';
    const TRun run = Rate(badCharacter);
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Output, "");
    EXPECT_EQ(run.Error, "tessolan-lab: line 4, column 5: expected '.' or '#', found 'x'\n");
}

TEST(LabCommands, RateAndDecidePrintThePlayersAnswers)
{
    EXPECT_EQ(Rate(FormatBoard(BoardFromText({"#........."}))).Output, "-2\n");

    const TRun square = Decide("1", FormatBoard(TBoard{}));
    EXPECT_EQ(square.Status, 0);
    EXPECT_EQ(square.Output, "column=0 rotation=0 score=-12\n");

    const TRun automatic = Decide("auto", FormatBoard(WithPiece(TBoard{}, 0, 0, SpawnColumn, 0)));
    EXPECT_EQ(automatic.Output, "column=0 rotation=0 score=-5 keys=LEFT,LEFT,LEFT,LEFT,LEFT,DOWN\n");

    // An empty board holds no piece for auto to find, and a full one leaves a given piece nowhere
    // to go; both answer none.
    EXPECT_EQ(Decide("auto", FormatBoard(TBoard{})).Output, "none\n");
    EXPECT_EQ(Decide("3", FormatBoard(FullBoard())).Output, "none\n");
}

TEST(LabCommands, DecideRejectsPiecesOutsideTheCatalogue)
{
    // The last word starts with a piece that is accepted elsewhere, so the whole argument has to
    // be a number.
    for (const char* piece : {"7", "-1", "x", "", "1a"}) {
        const TRun run = Decide(piece, FormatBoard(TBoard{}));
        EXPECT_EQ(run.Status, 2) << piece;
        EXPECT_EQ(run.Output, "") << piece;
    }
}

TEST(LabSimulation, SameSeedSameGameAndTheLimitIsKept)
{
    const TSimulationResult first = Simulate(5, 300, false);
    const TSimulationResult second = Simulate(5, 300, false);
    EXPECT_EQ(first.Pieces, second.Pieces);
    EXPECT_EQ(first.Lines, second.Lines);
    EXPECT_EQ(first.FinalBoard, second.FinalBoard);
    EXPECT_LE(first.Pieces, 300);
    EXPECT_TRUE(first.Over || first.Pieces == 300);
    // Every piece brings four cells; whatever is not on the board went in cleared lines.
    int cells = 0;
    for (auto cell : first.FinalBoard.Cells)
        cells += cell;
    // For example, 300 pieces bring 1200 cells; with 115 lines cleared, 50 must remain.
    EXPECT_EQ(4 * first.Pieces, cells + 10 * first.Lines);
}

TEST(LabSimulation, RejectsBadOptions)
{
    const std::vector<std::vector<std::string>> cases = {
        {}, {"--seed"}, {"--seed", "x"}, {"--seed", "1", "--pieces", "-3"}, {"--seed", "1", "--fast"}};
    for (const auto& arguments : cases) {
        // The pointers in argv lead into these strings, which must stay unchanged and alive until
        // RunSimulate returns. No program name comes first: the empty case passes a count of 0.
        std::vector<std::string> copies = arguments;
        std::vector<char*> argv;
        for (std::string& argument : copies)
            argv.push_back(argument.data());
        std::ostringstream output, error;
        EXPECT_EQ(RunSimulate(static_cast<int>(argv.size()), argv.data(), output, error), 2);
        EXPECT_FALSE(error.str().empty());
    }
}

} // namespace
} // namespace tessolan
