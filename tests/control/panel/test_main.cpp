#include <QCoreApplication>

#include <gtest/gtest.h>

// The playback engine ticks through Qt timers, which need an application on the test's thread.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
