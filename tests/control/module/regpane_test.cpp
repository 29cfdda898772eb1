// The registration command, run as people run it.

#include "contract/playback_control_contract.h"
#include "platform/automation/class_registry.h"
#include "tests/support/isolated_config_home.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace replaypane {
namespace {

// The -1 default doubles as the timeout result, and a crashed run keeps -1 as well, so only an
// exit the tool chose itself can match an expected code.
struct RunResult {
    int exitCode = -1;
    std::string output;  // standard output and standard error together
};

// Runs the tool at REGPANE_PATH and waits up to 30 seconds; on a timeout it returns an empty
// RunResult (exit code -1, no output); otherwise it returns the exit code, or -1 after a crash,
// along with everything the tool printed.
RunResult RunRegpane(const QStringList& arguments) {
    QProcess process;
    // Merged channels let the message checks find the text whichever stream the tool writes it to.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QString::fromLocal8Bit(REGPANE_PATH), arguments);
    if (!process.waitForFinished(30000)) return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAll().toStdString()};
}

// Each test gets a fresh fixture, so the home member is built before every test and every table
// row, and torn down after it.
class RegpaneTest : public testing::Test {
protected:
    ::testing_support::IsolatedConfigHome home;
    QString module = QString::fromLocal8Bit(REPLAYPANE_MODULE_PATH);
};

TEST_F(RegpaneTest, RegistersAndUnregistersTheModule) {
    const RunResult registered = RunRegpane({module});
    EXPECT_EQ(registered.exitCode, 0) << registered.output;
    EXPECT_NE(registered.output.find("Registered"), std::string::npos) << registered.output;
    // The registry itself is checked, so a success message alone does not pass.
    EXPECT_TRUE(platform::automation::ClassRegistry().FindByProgId(contract::kProgId));

    const RunResult unregistered = RunRegpane({"-u", module});
    EXPECT_EQ(unregistered.exitCode, 0) << unregistered.output;
    EXPECT_NE(unregistered.output.find("Unregistered"), std::string::npos) << unregistered.output;
    // This checks that unregistering leaves no class at all in the registry, not just that the
    // ProgId is gone.
    EXPECT_TRUE(platform::automation::ClassRegistry().Classes().empty());
}

// message only has to appear somewhere in the merged output, and exitCode must match exactly.
struct FailureCase {
    const char* name;
    QStringList arguments;
    int exitCode;
    const char* message;
};

// Names the row in test output instead of dumping its bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class RegpaneFailureTest : public RegpaneTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(RegpaneFailureTest, SaysWhyAndExitsNonZero) {
    const FailureCase& c = GetParam();
    const RunResult result = RunRegpane(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.output;
    EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    // A failed run must not leave anything half-registered behind.
    EXPECT_TRUE(platform::automation::ClassRegistry().Classes().empty());
}

// Usage mistakes exit with 2 and load or register failures exit with 1; NotAModule passes the
// tool's own executable, which is a file that exists but is not a module, and the lambda turns
// each row's name into the test name suffix, so names must stay valid identifiers.
INSTANTIATE_TEST_SUITE_P(Table, RegpaneFailureTest,
                         testing::Values(FailureCase{"NoModule", {}, 2, "usage: regpane"},
                                         FailureCase{"UnknownOption", {"-x", "lib.so"}, 2, "usage: regpane"},
                                         FailureCase{"TwoModules", {"a.so", "b.so"}, 2, "usage: regpane"},
                                         FailureCase{
                                             "MissingFile", {"no-such-module.so"}, 1, "module could not be loaded"},
                                         FailureCase{"NotAModule", {REGPANE_PATH}, 1, "registering"}),
                         [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

}  // namespace
}  // namespace replaypane
