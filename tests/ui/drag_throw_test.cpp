/*
 * Tests TDragThrow without a real window, by feeding it presses, moves, releases and ticks with
 * made-up positions. A drag records the speed and angle of its last movement; the release starts a
 * glide that uses them, and each GlideTick gets the position the previous one returned until no
 * position comes back. Speed and angle outlast a stopped glide, and several tests rely on that.
 * The work area is passed as a function, so a test can supply any rectangle or count how often it
 * is read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tests/gamelink/case_name.h"
#include "ui/drag_throw.h"

namespace tessolan {
namespace {

// The size matters only at an area's far edges, where the window's position can be at most the
// edge less 180.
constexpr TSize WindowSize{180, 180};
// So large that no glide here reaches an edge, which leaves the steps unclamped.
constexpr TRect WideArea{-100000, -100000, 100000, 100000};
// A left press starts a drag only if the shift state contains ssLeft as well.
const TShiftState LeftHeld{TShift::ssLeft};

// The lambda holds its own copy of the rectangle, so the reader stays valid after this call
// returns.
TWorkAreaReader AreaOf(TRect area)
{
    return [area] { return area; };
}

// Grabs the window at (50, 40), moves the pointer by (dx, dy) and lets go.
void Throw(TDragThrow& motion, int dx, int dy)
{
    motion.MouseDown(TMouseButton::mbLeft, LeftHeld, 50, 40);
    // The window position given here affects only the returned position, which is ignored; speed
    // and angle come from dx and dy.
    motion.MouseMove(50 + dx, 40 + dy, {0, 0});
    motion.MouseUp();
}

// The steps of a glide until it ends, as moves relative to the previous position.
std::vector<TPoint> GlideSteps(TDragThrow& motion, TPoint start = {0, 0})
{
    std::vector<TPoint> steps;
    TPoint position = start;
    while (auto next = motion.GlideTick(position, WindowSize, AreaOf(WideArea))) {
        steps.push_back({next->X - position.X, next->Y - position.Y});
        position = *next;
    }
    return steps;
}

// The movement from (50, 40) to (53, 36) is 3 right and 4 up, so the speed is 5 and the window
// goes from (400, 300) to (403, 296). The angle counts upward as positive although y falls. The
// first tick takes the speed from 5 to 0, below the minimum of 1, and so ends the glide without a
// move.
TEST(DragThrow, WindowFollowsTheMovementFromTheGrabPointAndRecordsItsSpeedAndAngle)
{
    TDragThrow motion;
    motion.MouseDown(TMouseButton::mbLeft, LeftHeld, 50, 40);
    EXPECT_EQ(motion.MouseMove(53, 36, {400, 300}), (TPoint{403, 296}));
    EXPECT_DOUBLE_EQ(motion.Speed(), 5.0);
    EXPECT_DOUBLE_EQ(motion.Angle(), std::atan(4.0 / 3.0));

    motion.MouseUp();
    EXPECT_TRUE(motion.Floating());
    EXPECT_EQ(motion.GlideTick({403, 296}, WindowSize, AreaOf(WideArea)), std::nullopt);
    EXPECT_FALSE(motion.Floating());
}

// Dx and Dy are the last drag movement; Steps are the moves expected per tick, empty if the first
// tick already ends the glide.
struct TGlideCase {
    const char* Name;
    int Dx;
    int Dy;
    std::vector<TPoint> Steps;
};

class ThrownWindow : public testing::TestWithParam<TGlideCase> {};

// The speed falls before each move, and each axis's share of it is cut towards zero. A movement of
// (10, 20) has speed 22.36; the first tick makes it 17.36, which gives 7.76 across and 15.53 down,
// so the step is (7, 15). Cutting towards zero makes the opposite throw its exact mirror image.
TEST_P(ThrownWindow, SlowDownByFivePerTickTruncatedPerAxis)
{
    TDragThrow motion;
    Throw(motion, GetParam().Dx, GetParam().Dy);
    EXPECT_EQ(GlideSteps(motion), GetParam().Steps);
    EXPECT_FALSE(motion.Floating());
}

// A speed of 23 gives steps of 18, 13, 8 and 3 before it drops to -2. The last two cases mark the
// limit: 6 falls to exactly 1, which still moves the window, while 5 falls to 0 and moves nothing.
INSTANTIATE_TEST_SUITE_P(DragThrow, ThrownWindow,
                         testing::Values(TGlideCase{"Right23", 23, 0, {{18, 0}, {13, 0}, {8, 0}, {3, 0}}},
                                         TGlideCase{"Left23", -23, 0, {{-18, 0}, {-13, 0}, {-8, 0}, {-3, 0}}},
                                         TGlideCase{"Up23", 0, -23, {{0, -18}, {0, -13}, {0, -8}, {0, -3}}},
                                         TGlideCase{"Down23", 0, 23, {{0, 18}, {0, 13}, {0, 8}, {0, 3}}},
                                         TGlideCase{"RightAndDown", 10, 20, {{7, 15}, {5, 11}, {3, 6}, {1, 2}}},
                                         TGlideCase{"LeftAndUp", -10, -20, {{-7, -15}, {-5, -11}, {-3, -6}, {-1, -2}}},
                                         TGlideCase{"SixPixels", 6, 0, {{1, 0}}}, TGlideCase{"FivePixels", 3, -4, {}}),
                         TCaseName());

// Angles lie between -pi/2 and 3pi/2, not between 0 and 2pi: down and right, (5, 5), is -pi/4.
// Leftward movements add pi to the arctangent, so (-5, 5) gives pi/4 + pi = 5pi/4. Vertical ones
// are handled apart, as they would divide by zero.
TEST(DragThrow, AnglesRunCounterClockwiseFromTheRightWithUpwardPositive)
{
    struct TCase {
        int Dx;
        int Dy;
        double Angle;
    };
    const double pi = std::numbers::pi;
    for (TCase c : {TCase{5, 0, 0.0}, TCase{0, -5, pi / 2}, TCase{-5, 0, pi}, TCase{0, 5, 3 * pi / 2},
                    TCase{-5, 5, 5 * pi / 4}, TCase{5, 5, -pi / 4}}) {
        TDragThrow motion;
        Throw(motion, c.Dx, c.Dy);
        EXPECT_NEAR(motion.Angle(), c.Angle, 1e-12) << c.Dx << ", " << c.Dy;
    }
}

// Positions are where the window stands after each tick, already clamped to Area; the window's
// size is WindowSize in each case.
struct TClampCase {
    const char* Name;
    TPoint Start;
    int Dx;
    int Dy;
    TRect Area;
    std::vector<TPoint> Positions;
};

class GlideNearEdges : public testing::TestWithParam<TClampCase> {};

// The clamped position goes into the next tick. An edge does not end the glide or change its
// speed, so a window held there still gets a position per tick until the speed runs out.
TEST_P(GlideNearEdges, KeepsTheWindowInsideTheWorkArea)
{
    TDragThrow motion;
    Throw(motion, GetParam().Dx, GetParam().Dy);
    std::vector<TPoint> positions;
    TPoint position = GetParam().Start;
    while (auto next = motion.GlideTick(position, WindowSize, AreaOf(GetParam().Area)))
        positions.push_back(position = *next);
    EXPECT_EQ(positions, GetParam().Positions);
}

// In an 800 x 572 area the limits are 800 - 180 = 620 and 572 - 180 = 392. From x = 610 a step of
// 18 would reach 628 and is held at 620, while at the bottom edge x goes on from 107 to 116. In
// the 100 x 100 area the far limit is -80, and the near edge, applied last, gives 0.
INSTANTIATE_TEST_SUITE_P(
    DragThrow, GlideNearEdges,
    testing::Values(TClampCase{"RightEdgeHoldsForAllFourTicks",
                               {610, 100},
                               23,
                               0,
                               {0, 0, 800, 572},
                               {{620, 100}, {620, 100}, {620, 100}, {620, 100}}},
                    TClampCase{"SlidesAlongTheBottomEdge",
                               {100, 380},
                               10,
                               20,
                               {0, 0, 800, 572},
                               {{107, 392}, {112, 392}, {115, 392}, {116, 392}}},
                    TClampCase{"PulledInsideFromBeyondTheTopLeft", {-50, -30}, 6, 0, {0, 0, 800, 572}, {{0, 0}}},
                    TClampCase{"TopLeftWinsInATooSmallArea", {5, 5}, 6, 0, {0, 0, 100, 100}, {{0, 0}}},
                    TClampCase{"AreaNotAtTheOrigin", {1000, 200}, -6, 0, {1024, 0, 2048, 740}, {{1024, 200}}},
                    // A second monitor's: its far edges lie at its right and bottom, not at its size.
                    TClampCase{"FarEdgesOfAnAreaAwayFromTheOrigin",
                               {1640, 560},
                               10,
                               20,
                               {1024, 168, 1824, 768},
                               {{1644, 575}, {1644, 586}, {1644, 588}, {1644, 588}}}),
    TCaseName());

// A move with no distance must not overwrite speed and angle; otherwise a release straight after
// it would have no speed left to glide with.
TEST(DragThrow, MoveAtTheGrabPointKeepsTheWindowAndTheLastMovement)
{
    TDragThrow motion;
    motion.MouseDown(TMouseButton::mbLeft, LeftHeld, 50, 40);
    motion.MouseMove(53, 36, {0, 0});
    // The window has followed, so the pointer is at the grab point again.
    EXPECT_EQ(motion.MouseMove(50, 40, {3, -4}), (TPoint{3, -4}));
    EXPECT_DOUBLE_EQ(motion.Speed(), 5.0);
    EXPECT_DOUBLE_EQ(motion.Angle(), std::atan(4.0 / 3.0));
}

enum class TEvent { LeftPress, RightPress, Release, Move, Tick };

// Dragging and Floating are the states expected once all Events have been applied in order.
struct TStateCase {
    const char* Name;
    std::vector<TEvent> Events;
    bool Dragging;
    bool Floating;
};

class MotionStateTable : public testing::TestWithParam<TStateCase> {};

// Each case starts from a glide-worthy last movement (23 pixels right) in the idle state.
TEST_P(MotionStateTable, FollowTheStateTable)
{
    TDragThrow motion;
    Throw(motion, 23, 0);
    // A right press ends the glide that the throw began but keeps its speed of 23, which gives the
    // idle state the cases start from.
    motion.MouseDown(TMouseButton::mbRight, {TShift::ssRight}, 0, 0);
    ASSERT_FALSE(motion.Dragging() || motion.Floating());
    for (TEvent event : GetParam().Events) {
        switch (event) {
        case TEvent::LeftPress:
            motion.MouseDown(TMouseButton::mbLeft, LeftHeld, 10, 10);
            break;
        case TEvent::RightPress:
            motion.MouseDown(TMouseButton::mbRight, {TShift::ssRight}, 10, 10);
            break;
        case TEvent::Release:
            motion.MouseUp();
            break;
        case TEvent::Move:
            // The same point as the left press, so the movement is zero and the recorded speed
            // stays.
            motion.MouseMove(10, 10, {0, 0});
            break;
        case TEvent::Tick:
            motion.GlideTick({0, 0}, WindowSize, AreaOf(WideArea));
            break;
        }
    }
    EXPECT_EQ(motion.Dragging(), GetParam().Dragging);
    EXPECT_EQ(motion.Floating(), GetParam().Floating);
}

using enum TEvent;
// A release starts a glide even with no press before it, because MouseUp does not ask whether a
// drag was on. GlideRunsOut needs five ticks: four move the window at speeds 18, 13, 8 and 3, and
// the fifth finds -2 and ends the glide.
INSTANTIATE_TEST_SUITE_P(
    DragThrow, MotionStateTable,
    testing::Values(TStateCase{"IdleLeftPressDrags", {LeftPress}, true, false},
                    TStateCase{"IdleOtherPressStaysIdle", {RightPress}, false, false},
                    TStateCase{"IdleReleaseGlides", {Release}, false, true},
                    TStateCase{"IdleTickStaysIdle", {Tick}, false, false},
                    TStateCase{"DraggingMoveKeepsDragging", {LeftPress, Move}, true, false},
                    TStateCase{"DraggingOtherPressKeepsDragging", {LeftPress, RightPress}, true, false},
                    TStateCase{"DraggingTickKeepsDragging", {LeftPress, Tick}, true, false},
                    TStateCase{"DraggingReleaseGlides", {LeftPress, Release}, false, true},
                    TStateCase{"GlidingTickKeepsGliding", {Release, Tick}, false, true},
                    TStateCase{"GlidingLeftPressDrags", {Release, LeftPress}, true, false},
                    TStateCase{"GlidingOtherPressStops", {Release, RightPress}, false, false},
                    TStateCase{"GlideRunsOut", {Release, Tick, Tick, Tick, Tick, Tick}, false, false}),
    TCaseName());

// The button alone is not enough: with only ssShift in the state no drag begins, and a later move
// returns no position.
TEST(DragThrow, LeftPressWithoutTheLeftButtonHeldStartsNoDrag)
{
    TDragThrow motion;
    motion.MouseDown(TMouseButton::mbLeft, {TShift::ssShift}, 50, 40);
    EXPECT_FALSE(motion.Dragging());
    EXPECT_EQ(motion.MouseMove(60, 40, {0, 0}), std::nullopt);
}

// Only ssLeft is looked for, so further keys or the double-click flag do not prevent a drag. The
// press position becomes the grab point.
TEST(DragThrow, DoubleClickWithModifiersStartsADrag)
{
    TDragThrow motion;
    motion.MouseDown(TMouseButton::mbLeft, {TShift::ssLeft, TShift::ssDouble, TShift::ssCtrl, TShift::ssAlt}, 7, 9);
    EXPECT_TRUE(motion.Dragging());
    EXPECT_EQ(motion.DragX(), 7);
    EXPECT_EQ(motion.DragY(), 9);
}

TEST(DragThrow, ClickDuringAGlideStopsItAndTheReleaseResumesWithTheRemainingSpeed)
{
    TDragThrow motion;
    Throw(motion, 23, 0);
    ASSERT_EQ(motion.GlideTick({0, 0}, WindowSize, AreaOf(WideArea)), (TPoint{18, 0}));

    motion.MouseDown(TMouseButton::mbRight, {TShift::ssRight}, 0, 0);
    EXPECT_EQ(motion.GlideTick({18, 0}, WindowSize, AreaOf(WideArea)), std::nullopt);
    // The tick above came while the glide was stopped, so it took nothing off the speed.
    EXPECT_DOUBLE_EQ(motion.Speed(), 18.0);

    motion.MouseUp();
    EXPECT_EQ(GlideSteps(motion, {18, 0}), (std::vector<TPoint>{{13, 0}, {8, 0}, {3, 0}}));
}

TEST(DragThrow, WorkAreaIsReadOnEveryGlideTickAndOnlyThen)
{
    int reads = 0;
    const TWorkAreaReader counting = [&reads] {
        ++reads;
        return WideArea;
    };
    TDragThrow motion;
    // Idle and dragging ticks return before they reach the work-area reader.
    motion.GlideTick({0, 0}, WindowSize, counting);
    motion.MouseDown(TMouseButton::mbLeft, LeftHeld, 0, 0);
    motion.GlideTick({0, 0}, WindowSize, counting);
    EXPECT_EQ(reads, 0);

    motion.MouseMove(23, 0, {0, 0});
    motion.MouseUp();
    TPoint position{0, 0};
    // A tick that returns nothing leaves the position as it was, so the last one reached is
    // checked below.
    for (int tick = 0; tick < 6; ++tick)
        position = motion.GlideTick(position, WindowSize, counting).value_or(position);
    // Four moves and the tick that ends the glide; the sixth tick finds no glide.
    EXPECT_EQ(reads, 5);
    // 18 + 13 + 8 + 3 = 42.
    EXPECT_EQ(position, (TPoint{42, 0}));
}

// SpeedDelta is added on each tick, so it is negative to slow the window down.
TEST(DragThrow, StartsIdleWithTheBuiltInDeceleration)
{
    const TDragThrow motion;
    EXPECT_FALSE(motion.Dragging());
    EXPECT_FALSE(motion.Floating());
    EXPECT_TRUE(motion.FloatEnabled());
    EXPECT_DOUBLE_EQ(motion.Speed(), 0.0);
    EXPECT_DOUBLE_EQ(motion.Angle(), 0.0);
    EXPECT_DOUBLE_EQ(motion.SpeedDelta(), -5.0);
}

} // namespace
} // namespace tessolan
