#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "player/keys.h"
#include "standin/game_log.h"
#include "tests/standin/field_text.h"

namespace tessolan {
namespace {

TEST(GameLog, APieceLineHoldsItsKeysLandingAndTheFieldItEntered)
{
    TBoard settled;
    settled(22, 0) = 1;
    settled(22, 9) = 1;
    settled(0, 0) = 1;
    std::ostringstream out;
    TGameLog log(out);

    log.PieceAppeared(4, settled);
    for (const std::uint8_t key : {KeyUp, KeyLeft, KeyLeft, KeyRight, KeyDown})
        log.KeyReceived(key);
    log.PieceLanded({20, 4, 1, 1}, 3);

    const std::string board = test::FieldText(settled);
    ASSERT_EQ(board.size(), 230u);
    EXPECT_EQ(board.front(), '1');
    EXPECT_EQ(board.substr(220), "1000000001");
    EXPECT_EQ(out.str(),
              "piece=4 keys=UP,LEFT,LEFT,RIGHT,DOWN slot=1 column=4 row=20 lines=3 gravity=no board=" + board + "\n");
}

TEST(GameLog, EachPieceStartsWithNoKeysAndItsOwnField)
{
    std::ostringstream out;
    TGameLog log(out);
    log.PieceAppeared(0, TBoard{});
    log.KeyReceived(KeyDown);
    log.PieceLanded({22, 5, 0, 0}, 0);

    TBoard second;
    second(22, 5) = 1;
    out.str("");
    log.PieceAppeared(6, second);
    log.GravityStep();
    log.PieceLanded({21, 5, 0, 0}, 0);

    EXPECT_EQ(out.str(), "piece=6 keys= slot=0 column=5 row=21 lines=0 gravity=yes board=" + test::FieldText(second) + "\n");
}

struct TGravityCase {
    const char* Events; // g: a gravity step, k: a key
    const char* Expected;
};

class GameLogGravity : public testing::TestWithParam<TGravityCase> {};

TEST_P(GameLogGravity, SaysYesOnlyWhenGravityMovedThePieceBeforeItsFirstKey)
{
    std::ostringstream out;
    TGameLog log(out);
    log.PieceAppeared(1, TBoard{});
    for (const char* event = GetParam().Events; *event != '\0'; ++event) {
        if (*event == 'g')
            log.GravityStep();
        else
            log.KeyReceived(KeyLeft);
    }
    log.PieceLanded({21, 4, 0, 0}, 0);
    EXPECT_NE(out.str().find(std::string(" gravity=") + GetParam().Expected + " "), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Orders, GameLogGravity,
                         testing::Values(TGravityCase{"", "no"}, TGravityCase{"k", "no"}, TGravityCase{"kg", "no"},
                                         TGravityCase{"g", "yes"}, TGravityCase{"gk", "yes"},
                                         TGravityCase{"ggkg", "yes"}),
                         [](const testing::TestParamInfo<TGravityCase>& test) {
                             return std::string("Events_") + (*test.param.Events == '\0' ? "none" : test.param.Events);
                         });

TEST(GameLog, TheSummarySaysHowTheGameEnded)
{
    std::ostringstream out;
    TGameLog log(out);
    log.Summary(57, 12, true);
    log.Summary(40, 0, false);
    EXPECT_EQ(out.str(), "summary pieces=57 lines=12 over=yes\nsummary pieces=40 lines=0 over=no\n");
}

TEST(GameLog, AnEventLineNamesTheEventAndItsFieldsInOrder)
{
    std::ostringstream out;
    TGameLog log(out);
    log.Event("hang", {{"piece", "3"}, {"ms", "2000"}});
    log.Event("awake", {});
    log.Event("resumed", {{"keys", "DOWN,DOWN"}});
    EXPECT_EQ(out.str(), "event hang piece=3 ms=2000\nevent awake\nevent resumed keys=DOWN,DOWN\n");
}

TEST(GameLog, AnEventBetweenKeysLeavesThePieceLineAsItWas)
{
    std::ostringstream out;
    TGameLog log(out);
    log.PieceAppeared(3, TBoard{});
    log.KeyReceived(KeyUp);
    log.Event("restored", {{"keys", "1"}});
    log.KeyReceived(KeyDown);
    log.PieceLanded({21, 4, 1, 0}, 0);
    EXPECT_EQ(out.str(), "event restored keys=1\npiece=3 keys=UP,DOWN slot=1 column=4 row=21 lines=0 gravity=no board=" +
                             std::string(230, '0') + "\n");
}

TEST(GameLog, EveryLineReachesTheFileBeforeTheNextEvent)
{
    const std::string path = testing::TempDir() + "game_log_flush_test.log";
    std::ofstream file(path, std::ios::trunc);
    TGameLog log(file);
    auto fileText = [&path] {
        std::ifstream reader(path);
        return std::string(std::istreambuf_iterator<char>(reader), std::istreambuf_iterator<char>());
    };

    log.PieceAppeared(2, TBoard{});
    log.PieceLanded({21, 5, 0, 0}, 0);
    EXPECT_EQ(fileText().rfind("piece=2 ", 0), 0u);
    log.Event("paused", {{"piece", "2"}});
    EXPECT_NE(fileText().find("\nevent paused piece=2\n"), std::string::npos);
    log.Summary(1, 0, false);
    EXPECT_NE(fileText().find("\nsummary pieces=1 lines=0 over=no\n"), std::string::npos);
}

} // namespace
} // namespace tessolan
