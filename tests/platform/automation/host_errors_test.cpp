/*
 * Checks the status codes and detail text reported when a module or class cannot be used. The
 * cases are a module file that does not exist, a shared library lacking DllGetClassObject, a
 * ProgID or class id nobody registered, a fallback module path that cannot load, and a
 * registration whose module is gone. Each test builds its fixture afresh, so each gets its own
 * IsolatedConfigHome.
 */
#include "platform/automation/class_registry.h"
#include "platform/automation/host.h"

#include "tests/support/isolated_config_home.h"

#include <gtest/gtest.h>

namespace platform::automation {
namespace {

constexpr Guid kClass = *Guid::Parse("{11111111-2222-3333-4444-555555555555}");

class HostErrorsTest : public testing::Test {
protected:
    ::testing_support::IsolatedConfigHome home;
    // Initialised after home, which is declared above it, so the path names a file in the fresh
    // folder that no test creates.
    std::string missingModule = home.Folder().Path("no-such-module.so").string();
};

TEST_F(HostErrorsTest, MissingFileIsModuleNotFoundWithTheLoadersReason) {
    HResult status = kOk;
    std::string detail;
    EXPECT_EQ(Module::Load(missingModule, &status, &detail), nullptr);
    EXPECT_EQ(status, kModuleNotFound);
    EXPECT_NE(detail.find("no-such-module.so"), std::string::npos) << detail;
    // Registering a missing file reports the same status as loading it, and leaves nothing loaded.
    EXPECT_EQ(RegisterModule(missingModule), kModuleNotFound);
    EXPECT_FALSE(IsModuleLoaded(missingModule));
}

TEST_F(HostErrorsTest, LibraryWithoutEntryPointsIsRefusedAndNotKept) {
    HResult status = kOk;
    std::string detail;
    EXPECT_EQ(Module::Load(AUTOMATION_TEST_PLAIN_LIBRARY, &status, &detail), nullptr);
    EXPECT_EQ(status, kErrorInModule);
    EXPECT_NE(detail.find("DllGetClassObject"), std::string::npos) << detail;
    // Unregistering such a library fails with the same kErrorInModule as loading it.
    EXPECT_EQ(UnregisterModule(AUTOMATION_TEST_PLAIN_LIBRARY), kErrorInModule);
    EXPECT_FALSE(IsModuleLoaded(AUTOMATION_TEST_PLAIN_LIBRARY));
}

TEST_F(HostErrorsTest, UnknownProgIdIsNotRegistered) {
    std::shared_ptr<Object> object;
    EXPECT_EQ(CreateByProgId("NOBODY.Nothing.1", &object), kClassNotRegistered);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(CreateByClassId(kClass, &object), kClassNotRegistered);
    // With no registration, no type library is found for the class either.
    EXPECT_FALSE(LoadRegisteredTypeLibrary(kClass, 1, 0));
}

TEST_F(HostErrorsTest, FallbackThatCannotBeLoadedReportsWhy) {
    std::shared_ptr<Object> object;
    std::string detail;
    // Given a module path as well, the unknown ProgID leads to that path, whose load failure
    // becomes the status and fills detail.
    EXPECT_EQ(CreateByProgId("NOBODY.Nothing.1", missingModule, &object, &detail), kModuleNotFound);
    EXPECT_EQ(object, nullptr);
    EXPECT_FALSE(detail.empty());
}

TEST_F(HostErrorsTest, RegisteredModuleThatHasGoneIsModuleNotFound) {
    ClassRegistration registration;
    registration.classId = kClass;
    registration.progId = "GONE.Thing.1";
    registration.modulePath = missingModule;
    // The registration points at the missing file, so the ProgID is found but creation fails at
    // loading the module.
    ASSERT_TRUE(ClassRegistry().RegisterClass(registration));
    std::shared_ptr<Object> object;
    EXPECT_EQ(CreateByProgId("GONE.Thing.1", &object), kModuleNotFound);
    EXPECT_EQ(object, nullptr);
}

}  // namespace
}  // namespace platform::automation
