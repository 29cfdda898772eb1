/*
 * Table tests for the two sizing functions. OutputSize turns a first still and a requested size
 * into even output sides, and FitInside places a still inside a frame of that size. Each case is a
 * fixed input and its expected result, checked one by one in a loop.
 */
#include "video/output_size.h"

#include <gtest/gtest.h>

namespace video {
namespace {

// A `requested` of {0, 0} asks for nothing; a 0 on one side lets the still's aspect set that side.
struct SizeCase {
    const char* name;
    FrameSize still;
    FrameSize requested;
    FrameSize expected;
};

// In "height only", 100 * 320 / 240 = 133.3, and the nearest even number is 134. A 1x1 still still
// gives 2x2.
TEST(OutputSize, EvenSidesOfTheStillsAspect) {
    const SizeCase cases[] = {
        // Nothing asked: the first still's own size, odd sides rounded down.
        {"still's size", {320, 240}, {0, 0}, {320, 240}},
        {"odd still", {65, 49}, {0, 0}, {64, 48}},
        {"tiny still", {1, 1}, {0, 0}, {2, 2}},
        // A box: the still fitted inside it.
        {"square box, wide still", {320, 240}, {200, 200}, {200, 150}},
        {"odd box", {320, 240}, {161, 161}, {160, 120}},
        {"wide box, 4:3 still", {640, 480}, {1280, 720}, {960, 720}},
        {"4:3 box, 16:9 still", {1920, 1080}, {640, 480}, {640, 360}},
        {"box larger than the still", {64, 48}, {640, 480}, {640, 480}},
        // One side: the other follows the aspect, to the nearest even number.
        {"width only", {320, 240}, {160, 0}, {160, 120}},
        {"height only", {320, 240}, {0, 100}, {134, 100}},  // 133.3 wide
        {"odd width only", {640, 480}, {321, 0}, {320, 240}},
    };
    for (const SizeCase& c : cases) {
        const FrameSize size = OutputSize(c.still, c.requested);
        EXPECT_EQ(size.width, c.expected.width) << c.name;
        EXPECT_EQ(size.height, c.expected.height) << c.name;
    }
}

struct FitCase {
    const char* name;
    FrameSize still;
    FrameSize frame;
    Placement expected;
};

// In the odd-centre case, a 100x100 still fills 242x242, which would be centred at x = (320 - 242)
// / 2 = 39, so the table expects 38. A 1x1000 sliver scales to under one pixel wide, so the table
// expects width 2 at x = 158.
TEST(FitInside, CentredOnEvenOffsetsKeepingTheAspect) {
    const FitCase cases[] = {
        {"same aspect fills the frame", {640, 480}, {320, 240}, {0, 0, 320, 240}},
        {"square still: bars left and right", {240, 240}, {320, 240}, {40, 0, 240, 240}},
        {"wide still: bars above and below", {1280, 720}, {320, 240}, {0, 30, 320, 180}},
        {"odd centre moves to an even offset", {100, 100}, {320, 242}, {38, 0, 242, 242}},  // centre at 39
        {"a sliver stays two pixels wide", {1, 1000}, {320, 240}, {158, 0, 2, 240}},
    };
    for (const FitCase& c : cases) {
        const Placement placement = FitInside(c.still, c.frame);
        EXPECT_EQ(placement, c.expected) << c.name << ": got " << placement.x << "," << placement.y << " "
                                         << placement.width << "x" << placement.height;
    }
}

}  // namespace
}  // namespace video
