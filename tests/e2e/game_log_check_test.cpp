#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "player/turn.h"
#include "standin/standin_session.h"
#include "tests/e2e/game_log_check.h"

namespace tessolan {
namespace {

// A game log as the stand-in writes it when the player steers every piece.
std::string PlayedLog(int pieces, bool floor)
{
    std::ostringstream out;
    TStandinSession session(floor, 3, false, pieces, &out);
    session.Start();
    while (!session.Ended()) {
        TBoard snapshot = session.Game().Snapshot();
        const TTurnResult turn = DecideTurn(snapshot);
        // Only the keys below move the session on, so going round again after an unplayed turn
        // could loop without end.
        if (!turn.Played)
            break;
        for (std::uint8_t key : turn.Keys)
            session.Key(key);
    }
    // The text is copied out by the return, so whatever Finish writes must be written before it.
    session.Finish();
    return out.str();
}

TLogCheck Check(const std::string& text, bool floor)
{
    std::istringstream in(text);
    return CheckGameLog(in, floor);
}

std::string ReplaceFirst(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    // A text that is not found fails the test, so a changed log format cannot pass off an
    // unaltered line as a bad one.
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(GameLogCheck, AcceptsAGameThePlayerSteered)
{
    for (bool floor : {false, true}) {
        const TLogCheck check = Check(PlayedLog(60, floor), floor);
        EXPECT_EQ(check.Pieces, 60);
        EXPECT_EQ(check.SummaryPieces, 60);
        EXPECT_FALSE(check.SummaryOver);
        // The message is evaluated only when the expectation fails, and then front() has an
        // element to return.
        EXPECT_TRUE(check.Problems.empty()) << check.Problems.front();
    }
}

TEST(GameLogCheck, FindsWrongKeysWrongRestingPlacesAndMissedPieces)
{
    const std::string log = PlayedLog(5, false);
    const std::string firstLine = log.substr(0, log.find('\n') + 1);
    const auto field = [&](const std::string& name) {
        const auto start = firstLine.find(name + "=");
        return firstLine.substr(start, firstLine.find(' ', start) - start);
    };
    // The first three lines stay well formed and fail on keys, landing row and gravity; the last
    // has four cells instead of BoardCellCount and fails as malformed.
    const std::string badLines[] = {
        ReplaceFirst(firstLine, field("keys"), "keys=DOWN"),
        ReplaceFirst(firstLine, field("row"), "row=3"),
        ReplaceFirst(firstLine, "gravity=no", "gravity=yes"),
        ReplaceFirst(firstLine, field("board"), "board=0101"),
    };
    for (const std::string& bad : badLines) {
        const TLogCheck check = Check(bad, false);
        ASSERT_EQ(check.Problems.size(), 1u) << bad;
        EXPECT_EQ(check.Problems[0].rfind("line 1: ", 0), 0u) << check.Problems[0];
    }
    EXPECT_EQ(Check(firstLine, false).SummaryPieces, -1) << "a log without its summary is incomplete";
}

} // namespace
} // namespace tessolan
