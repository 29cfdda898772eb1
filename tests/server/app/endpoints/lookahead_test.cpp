// The look-ahead seen from the browser's side: after a step, the frame in the direction of travel is made
// on the worker, so the next step is answered from the cache (seen on the hit counter) with the bytes of a
// fresh encode of that still.
#include <gtest/gtest.h>

#include <thread>

#include "server/http/bodies/load_frame_bytes.h"
#include "tests/server/app/endpoints/viewer_harness.h"

namespace app::testing {
namespace {

class LookaheadTest : public ViewerHarness {
protected:
    void SetUp() override {
        id = OpenViewer();
        ASSERT_EQ(StillIndex(LoadDay(id, kMay12), kMay12Stills), 0);
    }

    // One step; `hit` says whether its frame must come from the cache. The worker is let finish first,
    // waiting on its state, not on a clock.
    void Step(const std::string& endpoint, int still, bool hit) {
        SCOPED_TRACE(endpoint + " to still " + std::to_string(still));
        while (context_.frameCache.Claims() != 0) std::this_thread::yield();
        const std::uint64_t hits = context_.frameCache.Figures().hits;
        const Answer answer = Request(id, endpoint + "?uniq=" + NewUniq());
        EXPECT_EQ(context_.frameCache.Figures().hits, hits + (hit ? 1 : 0));
        server::http::FrameWorkspace workspace;
        std::string fresh;
        server::http::LoadFrameBytes(StillPath(kMay12, kMay12Stills[still]), fresh, Slot(id).Quality, workspace);
        EXPECT_EQ(answer.body, fresh);
    }

    void ForgetFrames() {
        const std::size_t limit = context_.frameCache.Figures().limitBytes;
        context_.frameCache.SetLimit(0);
        context_.frameCache.SetLimit(limit);
    }

    int id = -1;
};

TEST_F(LookaheadTest, EachStepPreparesTheNextInItsDirection) {
    ForgetFrames();
    Step("/firstframe.cgi", 0, false);  // a jump prepares nothing
    Step("/nextframe.cgi", 1, false);
    Step("/nextframe.cgi", 2, true);
    Step("/nextframe.cgi", 3, true);
    Step("/nextframe.cgi", 4, true);

    ForgetFrames();
    Step("/lastframe.cgi", 4, false);
    Step("/prevframe.cgi", 3, false);
    Step("/prevframe.cgi", 2, true);
    Step("/prevframe.cgi", 1, true);
}

TEST_F(LookaheadTest, NothingIsPreparedWithTheCacheOff) {
    context_.frameCache.SetLimit(0);
    Step("/firstframe.cgi", 0, false);
    Step("/nextframe.cgi", 1, false);
    Step("/nextframe.cgi", 2, false);
    EXPECT_EQ(context_.frameCache.Figures().entries, 0u);
}

}  // namespace
}  // namespace app::testing
