// The encoder's per-file statistics would bury the test output; errors still show.
extern "C" {
#include <libavutil/log.h>
}

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    av_log_set_level(AV_LOG_ERROR);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
