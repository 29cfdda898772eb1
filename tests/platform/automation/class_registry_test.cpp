#include "platform/automation/class_registry.h"

#include "tests/support/isolated_config_home.h"

#include <gtest/gtest.h>

#include <fstream>

namespace platform::automation {
namespace {

constexpr Guid kClassA = *Guid::parse("{11111111-2222-3333-4444-555555555555}");
constexpr Guid kClassB = *Guid::parse("{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}");
constexpr Guid kLibrary = *Guid::parse("{01234567-89AB-CDEF-0123-456789ABCDEF}");

ClassRegistration fullRegistration() {
    ClassRegistration r;
    r.classId = kClassA;
    r.name = "Thing Control";
    r.progId = "MAKER.ThingCtrl.1";
    r.versionIndependentProgId = "MAKER.ThingCtrl";
    r.modulePath = "/opt/things/libthing.so";
    r.threadingModel = "Apartment";
    r.miscStatus = 0x000B0991;
    r.isControl = true;
    r.toolboxBitmap = 1;
    r.typeLibraryId = kLibrary;
    r.version = "1.0";
    return r;
}

// Where the class registry keeps its file under the per-user configuration folder.
std::filesystem::path RegistryFile(const ::testing_support::IsolatedConfigHome& home) {
    return home.Folder().Path("replay/classes.ini");
}

class ClassRegistryTest : public testing::Test {
protected:
    ::testing_support::IsolatedConfigHome home;
    ClassRegistry registry;
};

TEST_F(ClassRegistryTest, LivesUnderTheConfigHome) {
    EXPECT_EQ(ClassRegistry::defaultPath(), RegistryFile(home).string());
    EXPECT_EQ(registry.path(), RegistryFile(home).string());
}

TEST_F(ClassRegistryTest, FallsBackToDotConfigWhenConfigHomeIsEmpty) {
    setenv("XDG_CONFIG_HOME", "", 1);
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : ".";
    EXPECT_EQ(ClassRegistry::defaultPath(), home + "/.config/replay/classes.ini");
}

TEST_F(ClassRegistryTest, ClassRoundTripsThroughTheFile) {
    ASSERT_TRUE(registry.registerClass(fullRegistration()));
    EXPECT_TRUE(std::filesystem::exists(RegistryFile(home)));

    // A second registry object reads the file afresh.
    const auto found = ClassRegistry().findClass(kClassA);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, fullRegistration());
}

TEST_F(ClassRegistryTest, FindsByEitherProgIdExactly) {
    ASSERT_TRUE(registry.registerClass(fullRegistration()));
    EXPECT_EQ(registry.findByProgId("MAKER.ThingCtrl.1")->classId, kClassA);
    EXPECT_EQ(registry.findByProgId("MAKER.ThingCtrl")->classId, kClassA);
    EXPECT_FALSE(registry.findByProgId("maker.thingctrl.1"));
    EXPECT_FALSE(registry.findByProgId("MAKER.ThingCtrl.2"));
    EXPECT_FALSE(registry.findByProgId(""));
}

TEST_F(ClassRegistryTest, NewestClaimOfAProgIdWins) {
    ClassRegistration older = fullRegistration();
    ClassRegistration newer = fullRegistration();
    newer.classId = kClassB;
    ASSERT_TRUE(registry.registerClass(older));
    ASSERT_TRUE(registry.registerClass(newer));
    EXPECT_EQ(registry.findByProgId("MAKER.ThingCtrl.1")->classId, kClassB);
    // Registering the older class again makes it the newest.
    ASSERT_TRUE(registry.registerClass(older));
    EXPECT_EQ(registry.findByProgId("MAKER.ThingCtrl.1")->classId, kClassA);
    EXPECT_EQ(registry.classes().size(), 2u);
}

TEST_F(ClassRegistryTest, ReRegisteringReplacesTheRecord) {
    ClassRegistration r = fullRegistration();
    ASSERT_TRUE(registry.registerClass(r));
    r.modulePath = "/elsewhere/libthing.so";
    r.typeLibraryId.reset();
    r.miscStatus = 0;
    ASSERT_TRUE(registry.registerClass(r));
    EXPECT_EQ(*registry.findClass(kClassA), r);
    EXPECT_EQ(registry.classes().size(), 1u);
}

TEST_F(ClassRegistryTest, UnregisterRemovesOnlyThatClass) {
    ClassRegistration other = fullRegistration();
    other.classId = kClassB;
    other.progId = "MAKER.Other.1";
    other.versionIndependentProgId.clear();
    ASSERT_TRUE(registry.registerClass(fullRegistration()));
    ASSERT_TRUE(registry.registerClass(other));

    ASSERT_TRUE(registry.unregisterClass(kClassA));
    EXPECT_FALSE(registry.findClass(kClassA));
    EXPECT_FALSE(registry.findByProgId("MAKER.ThingCtrl"));
    EXPECT_EQ(*registry.findClass(kClassB), other);
    // Removing what is not there succeeds.
    EXPECT_TRUE(registry.unregisterClass(kClassA));
}

TEST_F(ClassRegistryTest, TypeLibraryRoundTripsByIdAndVersion) {
    const TypeLibraryRegistration library{kLibrary, 1, 0, "Thing Library", "/opt/things/libthing.so", "Thing.hlp"};
    ASSERT_TRUE(registry.registerTypeLibrary(library));
    EXPECT_EQ(registry.findTypeLibrary(kLibrary, 1, 0), library);
    EXPECT_FALSE(registry.findTypeLibrary(kLibrary, 2, 0));
    ASSERT_TRUE(registry.unregisterTypeLibrary(kLibrary, 1, 0));
    EXPECT_FALSE(registry.findTypeLibrary(kLibrary, 1, 0));
}

TEST_F(ClassRegistryTest, TextWithALineBreakIsRefusedAndNothingIsWritten) {
    ClassRegistration r = fullRegistration();
    r.modulePath = "/opt/evil\n[Class {AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}]";
    EXPECT_FALSE(registry.registerClass(r));
    EXPECT_TRUE(registry.classes().empty());
    EXPECT_FALSE(std::filesystem::exists(RegistryFile(home)));
}

TEST_F(ClassRegistryTest, UnwritableLocationFailsInsteadOfPretending) {
    // The registry's folder is taken by a plain file, so nothing can be written there.
    std::ofstream(home.Folder().Path("replay")) << "not a folder";
    EXPECT_FALSE(registry.registerClass(fullRegistration()));
    EXPECT_FALSE(registry.findClass(kClassA));
}

TEST_F(ClassRegistryTest, DamagedLinesDoNotHideOtherRecords) {
    ASSERT_TRUE(registry.registerClass(fullRegistration()));
    {
        std::ofstream file(RegistryFile(home), std::ios::app);
        file << "garbage without equals\n[Class not-a-guid]\nName=x\n";
    }
    EXPECT_EQ(*registry.findClass(kClassA), fullRegistration());
    EXPECT_EQ(registry.classes().size(), 1u);
}

}  // namespace
}  // namespace platform::automation
