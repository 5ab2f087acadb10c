/*
 * Checks the text form of the shown state, where the play timer comes from the view's flag and the
 * helper from the outer one.
 */
#include <gtest/gtest.h>

#include "ui/shown_state.h"

namespace tessolan {
namespace {

TEST(ShownState, IsOneNameValueLinePerItem)
{
    EXPECT_EQ(FormatShownState({{true, "Vorlax found!", "15"}, false}),
              "status=Vorlax found!\nblocksize=15\nhelper=off\nplaytimer=on\n");
    EXPECT_EQ(FormatShownState({{false, "Idle...", "..."}, true}),
              "status=Idle...\nblocksize=...\nhelper=on\nplaytimer=off\n");
}

} // namespace
} // namespace tessolan
