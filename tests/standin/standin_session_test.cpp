#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "player/keys.h"
#include "player/pieces.h"
#include "standin/standin_session.h"
#include "tests/standin/field_text.h"

namespace tessolan {
namespace {

constexpr std::uint64_t Seed = 20261213;

std::vector<std::string> Lines(const std::ostringstream& out)
{
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The value of "name=value" in a log line.
std::string Field(const std::string& line, const std::string& name)
{
    const std::size_t start = line.find(name + "=");
    if (start == std::string::npos)
        return "<none>";
    const std::size_t begin = start + name.size() + 1;
    return line.substr(begin, line.find(' ', begin) - begin);
}

TEST(StandinSession, TheFirstPieceComesIntoPlayAtTheSpawnPositionWhenTheGameStarts)
{
    TStandinSession session(false, Seed, false, 0, nullptr);
    EXPECT_FALSE(session.Game().HasPiece());
    EXPECT_TRUE(session.Start());
    TPieceSource source(Seed, false);
    EXPECT_EQ(session.Game().Piece(), source.Next());
    EXPECT_EQ(session.Game().Slot(), 0);
    EXPECT_EQ(session.Game().Row(), 0);
    EXPECT_EQ(session.Game().Column(), SpawnColumn);
    EXPECT_FALSE(session.Ended());
}

TEST(StandinSession, EveryArrowKeyIsLoggedInOrderEvenWhenItCannotMoveThePiece)
{
    std::ostringstream out;
    TStandinSession session(false, Seed, false, 0, &out);
    session.Start();
    TPieceSource source(Seed, false);
    const int first = source.Next();
    const int second = source.Next();

    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(session.Key(KeyLeft));
    EXPECT_FALSE(session.Key(KeyUp));
    EXPECT_TRUE(session.Key(KeyDown)) << "a drop brings the next piece";
    EXPECT_EQ(session.Game().Piece(), second);
    EXPECT_EQ(session.Game().Row(), 0);
    EXPECT_TRUE(session.Key(KeyDown));

    // The same moves on the rules alone give the field the second piece entered.
    TGame replay;
    replay.SpawnPiece(first);
    while (replay.MoveLeft()) {
    }
    replay.Rotate();
    const TLanding landing = replay.Drop();

    const std::vector<std::string> lines = Lines(out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Field(lines[0], "piece"), std::to_string(first));
    EXPECT_EQ(Field(lines[0], "keys"), "LEFT,LEFT,LEFT,LEFT,LEFT,LEFT,LEFT,UP,DOWN");
    EXPECT_EQ(Field(lines[0], "slot"), std::to_string(landing.Slot));
    EXPECT_EQ(Field(lines[0], "column"), "0");
    EXPECT_EQ(Field(lines[0], "row"), std::to_string(landing.Row));
    EXPECT_EQ(Field(lines[0], "board"), std::string(230, '0'));
    EXPECT_EQ(Field(lines[1], "piece"), std::to_string(second));
    EXPECT_EQ(Field(lines[1], "keys"), "DOWN");
    EXPECT_EQ(Field(lines[1], "board"), test::FieldText(replay.Snapshot()));
}

TEST(StandinSession, KeysOtherThanTheArrowsAreNeitherPlayedNorLogged)
{
    std::ostringstream out;
    TStandinSession session(false, Seed, false, 0, &out);
    session.Start();
    for (const int key : {0x20, 0x41, 0x71, 0x24})
        EXPECT_FALSE(session.Key(static_cast<std::uint8_t>(key)));
    EXPECT_EQ(session.Game().Column(), SpawnColumn);
    EXPECT_EQ(session.Game().Row(), 0);
    session.Key(KeyDown);
    EXPECT_EQ(Field(Lines(out).at(0), "keys"), "DOWN");
}

TEST(StandinSession, GravityLandsThePieceAndBringsTheNextOne)
{
    std::ostringstream out;
    TStandinSession session(false, Seed, false, 0, &out);
    session.Start();
    int steps = 0;
    while (!session.Gravity())
        ASSERT_LT(++steps, BoardRows);
    EXPECT_EQ(session.Game().Row(), 0);
    EXPECT_EQ(session.Game().PiecesPlaced(), 1);
    const std::string line = Lines(out).at(0);
    EXPECT_EQ(Field(line, "keys"), "");
    EXPECT_EQ(Field(line, "gravity"), "yes");
    EXPECT_EQ(Field(line, "row"), std::to_string(steps));
    EXPECT_EQ(Field(line, "column"), std::to_string(SpawnColumn));
}

TEST(StandinSession, ThePieceLimitEndsTheGameWithoutAnotherPiece)
{
    std::ostringstream out;
    TStandinSession session(false, Seed, true, 3, &out);
    session.Start();
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(session.Key(KeyDown));
    EXPECT_FALSE(session.Ended());
    EXPECT_FALSE(session.Key(KeyDown)) << "no fourth piece";
    EXPECT_TRUE(session.Ended());
    EXPECT_FALSE(session.Game().HasPiece());
    EXPECT_FALSE(session.Game().Over());
    EXPECT_FALSE(session.Key(KeyLeft));
    EXPECT_FALSE(session.Gravity());
    session.Finish();

    const std::vector<std::string> lines = Lines(out);
    ASSERT_EQ(lines.size(), 4u);
    TPieceSource source(Seed, true);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Field(lines[i], "piece"), std::to_string(source.Next()));
    EXPECT_EQ(lines[3], "summary pieces=3 lines=0 over=no");
}

TEST(StandinSession, APieceThatDoesNotFitEndsTheGameAsOver)
{
    std::ostringstream out;
    TStandinSession session(false, Seed, false, 0, &out);
    session.Start();
    int drops = 0;
    while (!session.Ended()) {
        session.Key(KeyDown);
        ASSERT_LT(++drops, BoardCellCount) << "drops at the spawn column must fill it up";
    }
    ASSERT_TRUE(session.Game().Over());
    session.Finish();
    session.Finish();

    const std::vector<std::string> lines = Lines(out);
    const int placed = session.Game().PiecesPlaced();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(placed) + 1);
    EXPECT_EQ(lines.back(), "summary pieces=" + std::to_string(placed) + " lines=0 over=yes");
}

TEST(StandinSession, TheFloorShowsAsFilledCellsInTheLoggedField)
{
    std::ostringstream out;
    TStandinSession session(true, Seed, false, 0, &out);
    session.Start();
    session.Key(KeyDown);
    const std::string board = Field(Lines(out).at(0), "board");
    EXPECT_EQ(board, std::string(220, '0') + std::string(10, '1'));
}

} // namespace
} // namespace tessolan
