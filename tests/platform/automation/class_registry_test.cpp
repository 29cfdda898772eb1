/*
 * Tests a registry that keeps class and type library registrations in a file under an isolated
 * per-user configuration folder. Each test gets a fresh IsolatedConfigHome and a ClassRegistry
 * built after it, so the registry's default path points into that folder. Round trips are proven
 * by reading the file through a second registry object. The cases cover lookup by class id and by
 * either ProgID, replacement, unregistration, refusal of line breaks, an unwritable folder and
 * tolerance of damaged lines in the file.
 */
#include "platform/automation/class_registry.h"

#include "tests/support/isolated_config_home.h"

#include <gtest/gtest.h>

#include <fstream>

namespace platform::automation {
namespace {

constexpr Guid kClassA = *Guid::Parse("{11111111-2222-3333-4444-555555555555}");
// A second class id lets tests give two classes the same ProgID or keep them apart.
constexpr Guid kClassB = *Guid::Parse("{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}");
constexpr Guid kLibrary = *Guid::Parse("{01234567-89AB-CDEF-0123-456789ABCDEF}");

// Every field is set, including the optional type library id, so one equality check after a round
// trip covers every field the file must keep.
ClassRegistration FullRegistration() {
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
    // The member is declared after home, so it is constructed once the isolated folder is in place
    // and its path lies under that folder.
    ClassRegistry registry;
};

TEST_F(ClassRegistryTest, LivesUnderTheConfigHome) {
    EXPECT_EQ(ClassRegistry::DefaultPath(), RegistryFile(home).string());
    EXPECT_EQ(registry.Path(), RegistryFile(home).string());
}

TEST_F(ClassRegistryTest, FallsBackToDotConfigWhenConfigHomeIsEmpty) {
    // An empty XDG_CONFIG_HOME counts as unset, so the path falls back to HOME's .config folder.
    // With HOME unset the test expects "." as the base.
    setenv("XDG_CONFIG_HOME", "", 1);
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : ".";
    EXPECT_EQ(ClassRegistry::DefaultPath(), home + "/.config/replay/classes.ini");
}

TEST_F(ClassRegistryTest, ClassRoundTripsThroughTheFile) {
    ASSERT_TRUE(registry.RegisterClass(FullRegistration()));
    EXPECT_TRUE(std::filesystem::exists(RegistryFile(home)));

    // A second registry object reads the file afresh.
    const auto found = ClassRegistry().FindClass(kClassA);
    ASSERT_TRUE(found);
    // Whole-record equality shows that no field was lost or changed on the way through the file.
    EXPECT_EQ(*found, FullRegistration());
}

TEST_F(ClassRegistryTest, FindsByEitherProgIdExactly) {
    ASSERT_TRUE(registry.RegisterClass(FullRegistration()));
    EXPECT_EQ(registry.FindByProgId("MAKER.ThingCtrl.1")->classId, kClassA);
    EXPECT_EQ(registry.FindByProgId("MAKER.ThingCtrl")->classId, kClassA);
    // ProgID matching is exact and case-sensitive. A lower-case spelling, another version suffix
    // and the empty text all find nothing.
    EXPECT_FALSE(registry.FindByProgId("maker.thingctrl.1"));
    EXPECT_FALSE(registry.FindByProgId("MAKER.ThingCtrl.2"));
    EXPECT_FALSE(registry.FindByProgId(""));
}

TEST_F(ClassRegistryTest, NewestClaimOfAProgIdWins) {
    ClassRegistration older = FullRegistration();
    ClassRegistration newer = FullRegistration();
    newer.classId = kClassB;
    ASSERT_TRUE(registry.RegisterClass(older));
    ASSERT_TRUE(registry.RegisterClass(newer));
    EXPECT_EQ(registry.FindByProgId("MAKER.ThingCtrl.1")->classId, kClassB);
    // Registering the older class again makes it the newest.
    ASSERT_TRUE(registry.RegisterClass(older));
    EXPECT_EQ(registry.FindByProgId("MAKER.ThingCtrl.1")->classId, kClassA);
    // Both classes stay registered; only the ProgID lookup moves to whichever class claimed it
    // last.
    EXPECT_EQ(registry.Classes().size(), 2u);
}

TEST_F(ClassRegistryTest, ReRegisteringReplacesTheRecord) {
    ClassRegistration r = FullRegistration();
    ASSERT_TRUE(registry.RegisterClass(r));
    r.modulePath = "/elsewhere/libthing.so";
    // Clearing the optional library id and zeroing the status show that re-registering replaces
    // old values rather than merging them.
    r.typeLibraryId.reset();
    r.miscStatus = 0;
    ASSERT_TRUE(registry.RegisterClass(r));
    EXPECT_EQ(*registry.FindClass(kClassA), r);
    EXPECT_EQ(registry.Classes().size(), 1u);
}

TEST_F(ClassRegistryTest, UnregisterRemovesOnlyThatClass) {
    ClassRegistration other = FullRegistration();
    other.classId = kClassB;
    other.progId = "MAKER.Other.1";
    // Without a version-independent ProgID here, the "MAKER.ThingCtrl" lookup could only ever have
    // found kClassA.
    other.versionIndependentProgId.clear();
    ASSERT_TRUE(registry.RegisterClass(FullRegistration()));
    ASSERT_TRUE(registry.RegisterClass(other));

    ASSERT_TRUE(registry.UnregisterClass(kClassA));
    EXPECT_FALSE(registry.FindClass(kClassA));
    // Unregistering a class also removes its ProgIDs from lookup.
    EXPECT_FALSE(registry.FindByProgId("MAKER.ThingCtrl"));
    EXPECT_EQ(*registry.FindClass(kClassB), other);
    // Removing what is not there succeeds.
    EXPECT_TRUE(registry.UnregisterClass(kClassA));
}

TEST_F(ClassRegistryTest, TypeLibraryRoundTripsByIdAndVersion) {
    const TypeLibraryRegistration library{kLibrary, 1, 0, "Thing Library", "/opt/things/libthing.so", "Thing.hlp"};
    ASSERT_TRUE(registry.RegisterTypeLibrary(library));
    EXPECT_EQ(registry.FindTypeLibrary(kLibrary, 1, 0), library);
    // A type library is found by id and both version numbers together, so version 2.0 of the same
    // id is not found.
    EXPECT_FALSE(registry.FindTypeLibrary(kLibrary, 2, 0));
    ASSERT_TRUE(registry.UnregisterTypeLibrary(kLibrary, 1, 0));
    EXPECT_FALSE(registry.FindTypeLibrary(kLibrary, 1, 0));
}

TEST_F(ClassRegistryTest, TextWithALineBreakIsRefusedAndNothingIsWritten) {
    ClassRegistration r = FullRegistration();
    // After the line break, the text would read back as a section header of its own. The whole
    // registration is refused before any write, so not even the file comes into being.
    r.modulePath = "/opt/evil\n[Class {AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}]";
    EXPECT_FALSE(registry.RegisterClass(r));
    EXPECT_TRUE(registry.Classes().empty());
    EXPECT_FALSE(std::filesystem::exists(RegistryFile(home)));
}

TEST_F(ClassRegistryTest, UnwritableLocationFailsInsteadOfPretending) {
    // The registry's folder is taken by a plain file, so nothing can be written there.
    std::ofstream(home.Folder().Path("replay")) << "not a folder";
    // RegisterClass must report the failed write, and the class must not be findable afterwards.
    EXPECT_FALSE(registry.RegisterClass(FullRegistration()));
    EXPECT_FALSE(registry.FindClass(kClassA));
}

TEST_F(ClassRegistryTest, DamagedLinesDoNotHideOtherRecords) {
    ASSERT_TRUE(registry.RegisterClass(FullRegistration()));
    {
        std::ofstream file(RegistryFile(home), std::ios::app);
        // This appends a line with no "=", a section whose id is not a GUID and a key under it.
        // None of it may change the valid record or add a class.
        file << "garbage without equals\n[Class not-a-guid]\nName=x\n";
    }
    EXPECT_EQ(*registry.FindClass(kClassA), FullRegistration());
    EXPECT_EQ(registry.Classes().size(), 1u);
}

}  // namespace
}  // namespace platform::automation
