#include <gtest/gtest.h>

#include <QCoreApplication>

// The server and its test clients run on this thread's event loop.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
