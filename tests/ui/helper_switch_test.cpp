/*
 * Checks that the on/off switch decides whether a turn is played and that its glyph agrees. Each
 * click is followed by a turn on a fake board and key sink, so the effect is seen in captures and
 * keys as well as in the flag.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "player/turn.h"
#include "tests/player/board_builder.h"
#include "tests/player/fake_turn_io.h"
#include "ui/helper_switch.h"

namespace tessolan {
namespace {

// A field with the long piece just entered at the spawn position.
TBoard SpawnedPiece()
{
    TBoard board;
    test::DrawPiece(board, 0, 0, 0, SpawnColumn);
    return board;
}

TEST(HelperSwitch, StartsOnShowingTheOnGlyph)
{
    const THelperSwitch helper;
    EXPECT_TRUE(helper.HelperOn());
    EXPECT_EQ(helper.Glyph(), TSwitchGlyph::On);
}

TEST(HelperSwitch, EachClickFlipsPlayAndTheGlyphFollows)
{
    THelperSwitch helper;
    struct TAfterClick {
        bool HelperOn;
        TSwitchGlyph Glyph;
        int Captures;
        std::vector<std::uint8_t> Keys;
    };
    const std::vector<std::uint8_t> played{KeyLeft, KeyLeft, KeyLeft, KeyLeft, KeyLeft, KeyDown};
    // The switch starts on, so the first click turns it off; a turn while off does not even
    // capture the board.
    const TAfterClick expected[] = {{false, TSwitchGlyph::Off, 0, {}},
                                    {true, TSwitchGlyph::On, 1, played},
                                    {false, TSwitchGlyph::Off, 0, {}}};
    for (const TAfterClick& after : expected) {
        helper.Click();
        // Made anew for each click, so captures and keys belong to one turn.
        test::TFakeBoardSource source(SpawnedPiece());
        test::TFakeKeySink sink;
        PlayTurn(helper.HelperOn(), source, sink);
        EXPECT_EQ(helper.HelperOn(), after.HelperOn);
        EXPECT_EQ(helper.Glyph(), after.Glyph);
        EXPECT_EQ(source.Captures, after.Captures);
        EXPECT_EQ(sink.Keys, after.Keys);
    }
}

} // namespace
} // namespace tessolan
