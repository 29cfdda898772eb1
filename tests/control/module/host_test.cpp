// The control module as a host sees it: registered into a fresh per-user registry, created by ProgID,
// driven only by dispatch id, heard through its event connection point. The module is never linked in:
// it is loaded from REPLAYPANE_MODULE_PATH.

#include "platform/automation/host.h"
#include "contract/playback_control_contract.h"
#include "control/module/identifiers.h"
#include "platform/automation/class_registry.h"
#include "tests/control/module/control_host.h"
#include "tests/control/module/day_folder.h"
#include "tests/support/isolated_config_home.h"

#include <gtest/gtest.h>

namespace replaypane {
namespace {

using platform::automation::Variant;
using testing_support::HostedControl;

Variant text(std::string value) {
    return Variant::fromText(std::move(value));
}

Variant shortValue(int value) {
    return Variant::fromInt16(static_cast<std::int16_t>(value));
}

class ControlHostTest : public testing::Test {
protected:
    void SetUp() override {
        // Normal style, times from the names: 10:15:30 is listed before 10:15:10 on purpose.
        testing_support::writeStills(history / "20030512", {"20030512101530.jpg", "20030512101510.jpg",
                                                            "20030512101605.jpg", "20030512110000.jpg"});
        // Kestle style, another day.
        testing_support::writeStills(history / "030513", {"030513070000.jpg", "030513070030.jpg", "030513095900.jpg"});
    }

    void registerModule() {
        std::string detail;
        ASSERT_EQ(platform::automation::registerModule(REPLAYPANE_MODULE_PATH, &detail), platform::automation::kOk)
            << detail;
    }

    // Sets a control up the way the server does, for one day of the history folder.
    void prepare(HostedControl& control, bool kestleStyle, int dayNumber) {
        control.put(contract::dispid::HistoryDir, text(history.string()));
        control.put(contract::dispid::KestleStyle, Variant::fromBool(kestleStyle));
        control.put(contract::dispid::UseFilename, Variant::fromBool(true));
        control.put(contract::dispid::UpdateOnSeek, Variant::fromBool(false));
        control.put(contract::dispid::Date, shortValue(dayNumber));
    }

    ::testing_support::IsolatedConfigHome home;
    std::filesystem::path history = home.Folder().Path("history");
    const int may12 = testing_support::dayNumber(2003, 5, 12);
    const int may13 = testing_support::dayNumber(2003, 5, 13);
};

TEST_F(ControlHostTest, RegistrationWritesBothClassesAndTheTypeLibrary) {
    registerModule();
    const platform::automation::ClassRegistry registry;

    const auto control = registry.findByProgId(contract::kProgId);
    ASSERT_TRUE(control);
    EXPECT_EQ(control->classId, kControlClassId);
    EXPECT_EQ(control->name, "VistrelPlaybackControl Control");
    EXPECT_EQ(control->versionIndependentProgId, "VISTRELPLAYBACKCONTROL.VistrelPlaybackControlCtrl");
    EXPECT_EQ(control->modulePath, std::filesystem::canonical(REPLAYPANE_MODULE_PATH).string());
    EXPECT_EQ(control->threadingModel, "Apartment");
    EXPECT_EQ(control->miscStatus, 0x000B0991u);
    EXPECT_TRUE(control->isControl);
    EXPECT_EQ(control->toolboxBitmap, 1);
    EXPECT_EQ(control->typeLibraryId, kTypeLibraryId);
    EXPECT_EQ(control->version, "1.0");

    const auto page = registry.findByProgId(kPropertyPageProgId);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->classId, kPropertyPageClassId);
    EXPECT_EQ(page->name, "VistrelPlaybackControl Property Page");
    EXPECT_EQ(page->modulePath, control->modulePath);
    EXPECT_EQ(page->threadingModel, "Apartment");

    const auto library = registry.findTypeLibrary(kTypeLibraryId, 1, 0);
    ASSERT_TRUE(library);
    EXPECT_EQ(library->name, "Vistrel Playback Control");
    EXPECT_EQ(library->helpFile, "Vistrel Playback Control.hlp");
    EXPECT_EQ(library->modulePath, control->modulePath);
}

TEST_F(ControlHostTest, TwoInstancesByProgIdKeepIndependentCatalogues) {
    registerModule();
    auto first = HostedControl::create(contract::kProgId);
    auto second = HostedControl::create(contract::kProgId);
    ASSERT_TRUE(first && second);

    // The day number goes in as a 32-bit value; the member declares 16 bits and takes it narrowed.
    prepare(*first, false, may12);
    first->put(contract::dispid::Date, Variant::fromInt32(may12));
    EXPECT_EQ(first->get(contract::dispid::Date), shortValue(may12));
    EXPECT_EQ(first->get(contract::dispid::TimeLine), text(""));  // no scan yet

    EXPECT_EQ(first->scan(), 3);  // four stills: three passes say more remain
    EXPECT_EQ(first->takeEvents(), (std::vector<std::string>{"LoadingSequence:0", "LoadingSequence:2",
                                                             "UpdateImage:20030512/20030512101510.jpg"}));
    EXPECT_EQ(first->get(contract::dispid::Images), Variant::fromInt32(4));
    const std::string timeLine = first->get(contract::dispid::TimeLine).text();
    ASSERT_EQ(timeLine.size(), 1440u);
    EXPECT_EQ(timeLine[615], '2');  // 10:15
    EXPECT_EQ(timeLine[616], '1');  // 10:16
    EXPECT_EQ(timeLine[660], '1');  // 11:00
    EXPECT_EQ(std::count(timeLine.begin(), timeLine.end(), '0'), 1440 - 3);

    // The first still of the day is current; frame paths are relative to the history folder.
    EXPECT_EQ(first->get(contract::dispid::Time), shortValue(615));
    EXPECT_EQ(first->call(contract::dispid::GetOtherFrame, {shortValue(0)}), text("20030512/20030512101510.jpg"));
    EXPECT_EQ(first->call(contract::dispid::GetOtherFrame, {shortValue(1)}), text("20030512/20030512101530.jpg"));
    EXPECT_EQ(first->call(contract::dispid::GetOtherFrame, {shortValue(-1)}), text(""));
    first->put(contract::dispid::Time, shortValue(650));  // forwards to the next minute with stills
    EXPECT_EQ(first->get(contract::dispid::Time), shortValue(660));
    EXPECT_EQ(first->call(contract::dispid::GetOtherFrame, {shortValue(0)}), text("20030512/20030512110000.jpg"));
    EXPECT_TRUE(first->takeEvents().empty());  // setting Time raises nothing

    // The second instance saw none of it.
    EXPECT_EQ(second->get(contract::dispid::Images), Variant::fromInt32(0));
    EXPECT_EQ(second->get(contract::dispid::TimeLine), text(""));
    EXPECT_EQ(second->get(contract::dispid::Time), shortValue(0));
    EXPECT_EQ(second->call(contract::dispid::GetOtherFrame, {shortValue(0)}), text(""));
    EXPECT_TRUE(second->takeEvents().empty());

    // A day without a folder: an empty catalogue and the error event, on the second instance only.
    prepare(*second, true, may13 + 1);
    second->call(contract::dispid::Reload);
    EXPECT_EQ(second->takeEvents(), (std::vector<std::string>{"LoadingSequence:0", "LoadingSequence:2", "OnError:2"}));
    EXPECT_EQ(second->get(contract::dispid::Images), Variant::fromInt32(0));

    // Kestle style on the second instance leaves the first one's catalogue as it was.
    second->put(contract::dispid::Date, shortValue(may13));
    EXPECT_EQ(second->scan(), 2);
    EXPECT_EQ(second->takeEvents(), (std::vector<std::string>{"LoadingSequence:0", "LoadingSequence:2",
                                                              "UpdateImage:030513/030513070000.jpg"}));
    EXPECT_EQ(second->get(contract::dispid::Images), Variant::fromInt32(3));
    second->put(contract::dispid::Time, shortValue(600));  // after the last still: the last minute with stills
    EXPECT_EQ(second->get(contract::dispid::Time), shortValue(599));
    EXPECT_EQ(second->call(contract::dispid::GetOtherFrame, {shortValue(-2)}), text("030513/030513070000.jpg"));

    EXPECT_EQ(first->get(contract::dispid::Images), Variant::fromInt32(4));
    EXPECT_EQ(first->get(contract::dispid::Time), shortValue(660));
    EXPECT_EQ(first->get(contract::dispid::TimeLine).text(), timeLine);
    EXPECT_TRUE(first->takeEvents().empty());
}

TEST_F(ControlHostTest, PlaybackAndMarkerEventsReachTheSink) {
    registerModule();
    auto control = HostedControl::create(contract::kProgId);
    ASSERT_TRUE(control);
    prepare(*control, false, may12);
    control->scan();
    control->takeEvents();

    control->call(contract::dispid::Play);
    EXPECT_EQ(control->get(contract::dispid::IsPlaying), Variant::fromBool(true));
    control->call(contract::dispid::Stop);
    EXPECT_EQ(control->get(contract::dispid::IsPlaying), Variant::fromBool(false));

    control->call(contract::dispid::SetStartMarker);
    control->call(contract::dispid::GotoFrame, {shortValue(2)});
    control->call(contract::dispid::SetStopMarker);
    EXPECT_EQ(control->call(contract::dispid::PrepareForAVI), shortValue(0));
    EXPECT_EQ(control->get(contract::dispid::TotalAVIFrames), Variant::fromInt32(3));
    EXPECT_EQ(control->takeEvents(),
              (std::vector<std::string>{"OnPlay", "OnStop", "MarkerChanged:0:20030512/20030512101510.jpg",
                                        "MarkerChanged:1:20030512/20030512101605.jpg"}));
}

TEST_F(ControlHostTest, MembersAnswerByTheDispatchIdsTheTypeLibraryLists) {
    registerModule();
    const auto library = platform::automation::loadRegisteredTypeLibrary(kTypeLibraryId, 1, 0);
    ASSERT_TRUE(library);
    EXPECT_EQ(library->name, "VISTRELPLAYBACKCONTROLLib");
    EXPECT_EQ(library->helpString, "Vistrel Playback Control");
    EXPECT_EQ(library->helpFile, "Vistrel Playback Control.hlp");
    ASSERT_EQ(library->interfaces.size(), 2u);
    ASSERT_EQ(library->classes.size(), 1u);

    const platform::automation::InterfaceDescription* members = library->findInterface(kControlInterfaceId);
    const platform::automation::InterfaceDescription* events = library->findInterface(kEventInterfaceId);
    ASSERT_TRUE(members && events);
    EXPECT_EQ(members->name, "_DVistrelPlaybackControl");
    EXPECT_EQ(members->helpString, "Dispatch interface for VistrelPlaybackControl Control");
    EXPECT_EQ(events->name, "_DVistrelPlaybackControlEvents");
    EXPECT_EQ(events->helpString, "Event interface for VistrelPlaybackControl Control");
    const platform::automation::ClassDescription& creatable = library->classes.front();
    EXPECT_EQ(creatable.name, "VistrelPlaybackControl");
    EXPECT_EQ(creatable.helpString, "VistrelPlaybackControl Control");
    EXPECT_EQ(creatable.id, kControlClassId);
    EXPECT_EQ(creatable.defaultInterface, kControlInterfaceId);
    EXPECT_EQ(creatable.defaultSource, kEventInterfaceId);

    // Ids, names and parameter types are the contract hosts call by.
    const char* expectedNames[] = {"HistoryDir",
                                   "Looping",
                                   "Images",
                                   "KestleStyle",
                                   "UseFilename",
                                   "UpdateOnSeek",
                                   "TimeLine",
                                   "AVIControlsVisible",
                                   "IsPlaying",
                                   "Time",
                                   "Date",
                                   "LoopImages",
                                   "Speed",
                                   "NextAVIImage",
                                   "TotalAVIFrames",
                                   "StartMarkerTime",
                                   "StopMarkerTime",
                                   "Play",
                                   "Stop",
                                   "GetOtherFrame",
                                   "GotoFrame",
                                   "Reload",
                                   "AddImage",
                                   "SeekFrame",
                                   "StartImageLoad",
                                   "ImageLoadPass",
                                   "FinishImageLoad",
                                   "Clear",
                                   "PrepareForAVI",
                                   "SetStartMarker",
                                   "SetStopMarker"};
    ASSERT_EQ(members->members.size(), 31u);
    for (int id = 1; id <= 31; ++id) {
        const platform::automation::MemberDescription* member = members->findMember(id);
        ASSERT_TRUE(member) << id;
        EXPECT_EQ(member->name, expectedNames[id - 1]);
        EXPECT_EQ(member->kind,
                  id <= 17 ? platform::automation::MemberKind::Property : platform::automation::MemberKind::Method);
        EXPECT_EQ(!member->helpString.empty(), id <= 17) << member->name;
    }
    using platform::automation::VariantType;
    const auto& addImage = members->findMember(contract::dispid::AddImage)->parameters;
    ASSERT_EQ(addImage.size(), 3u);
    EXPECT_EQ(addImage[0].type, VariantType::Int16);
    EXPECT_EQ(addImage[1].type, VariantType::Int32);
    EXPECT_EQ(addImage[2].type, VariantType::Text);
    EXPECT_EQ(members->findMember(contract::dispid::ImageLoadPass)->type, VariantType::Bool);
    EXPECT_EQ(members->findMember(contract::dispid::TotalAVIFrames)->type, VariantType::Int32);
    EXPECT_EQ(members->findMember(contract::dispid::Time)->type, VariantType::Int16);
    EXPECT_EQ(members->findMember(contract::dispid::HistoryDir)->helpString,
              "Specifies the directory where the feed history resides.");

    const char* expectedEvents[] = {"UpdateImage", "LoadingSequence", "OnError", "OnPlay", "OnStop", "MarkerChanged"};
    ASSERT_EQ(events->members.size(), 6u);
    for (int id = 1; id <= 6; ++id) EXPECT_EQ(events->findMember(id)->name, expectedEvents[id - 1]);
    EXPECT_EQ(events->findMember(contract::eventid::MarkerChanged)->parameters.size(), 2u);

    // A live instance answers every listed member: each property reads, each method runs with its
    // declared number of (empty, so zero) arguments.
    auto control = HostedControl::create(contract::kProgId);
    ASSERT_TRUE(control);
    EXPECT_EQ(control->members().description().name, "_DVistrelPlaybackControl");
    for (const platform::automation::MemberDescription& member : members->members) {
        if (member.kind == platform::automation::MemberKind::Property) {
            EXPECT_EQ(control->members().getProperty(member.id).value.type(), member.type) << member.name;
        } else {
            const std::vector<Variant> arguments(member.parameters.size());
            const platform::automation::CallResult result =
                control->members().invoke(member.id, platform::automation::InvokeKind::Method, arguments);
            EXPECT_EQ(result.status, platform::automation::kOk) << member.name;
            EXPECT_EQ(result.value.type(), member.type) << member.name;
        }
    }
}

TEST_F(ControlHostTest, PropertiesStartAtTheirDefaults) {
    registerModule();
    auto control = HostedControl::create(contract::kProgId);
    ASSERT_TRUE(control);
    const std::pair<platform::automation::DispId, Variant> defaults[] = {
        {contract::dispid::HistoryDir, text("")},
        {contract::dispid::Looping, Variant::fromBool(false)},
        {contract::dispid::Images, Variant::fromInt32(0)},
        {contract::dispid::KestleStyle, Variant::fromBool(false)},
        {contract::dispid::UseFilename, Variant::fromBool(false)},
        {contract::dispid::UpdateOnSeek, Variant::fromBool(false)},
        {contract::dispid::TimeLine, text("")},
        {contract::dispid::AVIControlsVisible, Variant::fromBool(false)},
        {contract::dispid::IsPlaying, Variant::fromBool(false)},
        {contract::dispid::Time, shortValue(0)},
        {contract::dispid::Date, shortValue(1)},
        {contract::dispid::LoopImages, shortValue(5)},
        {contract::dispid::Speed, shortValue(3)},
        {contract::dispid::NextAVIImage, text("")},
        {contract::dispid::TotalAVIFrames, Variant::fromInt32(0)},
        {contract::dispid::StartMarkerTime, text("")},
        {contract::dispid::StopMarkerTime, text("")},
    };
    for (const auto& [id, value] : defaults) EXPECT_EQ(control->get(id), value) << "member " << id;
    EXPECT_FALSE(control->object().isModified());
}

TEST_F(ControlHostTest, DispatchErrorsAreResultsAndWritesToReadOnlyMembersAreIgnored) {
    registerModule();
    auto control = HostedControl::create(contract::kProgId);
    ASSERT_TRUE(control);
    platform::automation::Dispatch& members = control->members();

    EXPECT_EQ(members.callMethod(0).status, platform::automation::kMemberNotFound);
    EXPECT_EQ(members.callMethod(32).status, platform::automation::kMemberNotFound);
    EXPECT_EQ(members.getProperty(contract::dispid::Play).status, platform::automation::kMemberNotFound);
    EXPECT_EQ(members.callMethod(contract::dispid::GetOtherFrame).status, platform::automation::kBadParamCount);
    EXPECT_EQ(members.callMethod(contract::dispid::AddImage, {shortValue(1), Variant::fromInt32(0)}).status,
              platform::automation::kBadParamCount);
    EXPECT_EQ(members.callMethod(contract::dispid::GotoFrame, {text("forwards")}).status,
              platform::automation::kTypeMismatch);
    EXPECT_FALSE(control->object().isModified());

    // Every write marks the control modified, read-only members included, and those keep their value.
    control->put(contract::dispid::IsPlaying, Variant::fromBool(true));
    EXPECT_EQ(control->get(contract::dispid::IsPlaying), Variant::fromBool(false));
    EXPECT_TRUE(control->object().isModified());
    control->put(contract::dispid::TotalAVIFrames, Variant::fromInt32(9));
    EXPECT_EQ(control->get(contract::dispid::TotalAVIFrames), Variant::fromInt32(0));
    // Images is writable and keeps the value until the next scan.
    control->put(contract::dispid::Images, Variant::fromInt32(77));
    EXPECT_EQ(control->get(contract::dispid::Images), Variant::fromInt32(77));
    EXPECT_TRUE(control->takeEvents().empty());
}

TEST_F(ControlHostTest, PropertyPageIsCreatableAndCaptionedGeneral) {
    registerModule();
    std::shared_ptr<platform::automation::Object> page;
    ASSERT_EQ(platform::automation::createByProgId(kPropertyPageProgId, &page), platform::automation::kOk);
    const platform::automation::PropertyPageDescription* description = page->pageDescription();
    ASSERT_TRUE(description);
    EXPECT_EQ(description->caption, "General");
    EXPECT_EQ(description->width, 250);
    EXPECT_EQ(description->height, 62);
    EXPECT_EQ(description->staticTexts.size(), 1u);
    EXPECT_EQ(page->dispatch(), nullptr);

    auto control = HostedControl::create(contract::kProgId);
    ASSERT_TRUE(control);
    EXPECT_EQ(control->object().propertyPages(), std::vector<platform::automation::Guid>{kPropertyPageClassId});
}

TEST_F(ControlHostTest, UnregisteringRemovesWhatRegistrationWrote) {
    registerModule();
    ASSERT_EQ(platform::automation::unregisterModule(REPLAYPANE_MODULE_PATH), platform::automation::kOk);
    const platform::automation::ClassRegistry registry;
    EXPECT_TRUE(registry.classes().empty());
    EXPECT_FALSE(registry.findTypeLibrary(kTypeLibraryId, 1, 0));
    std::shared_ptr<platform::automation::Object> control;
    EXPECT_EQ(platform::automation::createByProgId(contract::kProgId, &control),
              platform::automation::kClassNotRegistered);
    // A second unregistration finds nothing to remove and still succeeds.
    EXPECT_EQ(platform::automation::unregisterModule(REPLAYPANE_MODULE_PATH), platform::automation::kOk);
}

TEST_F(ControlHostTest, UnregisteredProgIdIsServedByTheModuleBesideTheHost) {
    std::shared_ptr<platform::automation::Object> control;
    EXPECT_EQ(platform::automation::createByProgId(contract::kProgId, &control),
              platform::automation::kClassNotRegistered);
    std::string detail;
    ASSERT_EQ(platform::automation::createByProgId(contract::kProgId, REPLAYPANE_MODULE_PATH, &control, &detail),
              platform::automation::kOk)
        << detail;
    ASSERT_TRUE(control && control->dispatch());
    EXPECT_TRUE(platform::automation::ClassRegistry().findByProgId(contract::kProgId));
    // The version-independent ProgID names the same class.
    std::shared_ptr<platform::automation::Object> other;
    EXPECT_EQ(platform::automation::createByProgId(kControlVersionIndependentProgId, &other),
              platform::automation::kOk);
}

TEST_F(ControlHostTest, ModuleCanUnloadOnlyWithoutObjectsAndLocks) {
    const auto module = platform::automation::Module::load(REPLAYPANE_MODULE_PATH);
    ASSERT_TRUE(module);
    ASSERT_EQ(module->canUnloadNow(), platform::automation::kOk);

    std::shared_ptr<platform::automation::Object> first, second;
    ASSERT_EQ(module->createInstance(kControlClassId, &first), platform::automation::kOk);
    ASSERT_EQ(module->createInstance(kPropertyPageClassId, &second), platform::automation::kOk);
    EXPECT_EQ(module->canUnloadNow(), platform::automation::kFalse);
    first.reset();
    EXPECT_EQ(module->canUnloadNow(), platform::automation::kFalse);
    second.reset();
    EXPECT_EQ(module->canUnloadNow(), platform::automation::kOk);

    platform::automation::ClassFactory* factory = nullptr;
    ASSERT_EQ(module->getClassObject(kControlClassId, &factory), platform::automation::kOk);
    factory->lockServer(true);
    EXPECT_EQ(module->canUnloadNow(), platform::automation::kFalse);
    factory->lockServer(false);
    factory->lockServer(false);  // one unlock too many must not hide a later lock
    EXPECT_EQ(module->canUnloadNow(), platform::automation::kOk);
    factory->lockServer(true);
    EXPECT_EQ(module->canUnloadNow(), platform::automation::kFalse);
    factory->lockServer(false);

    EXPECT_EQ(module->getClassObject(kTypeLibraryId, &factory), platform::automation::kClassNotAvailable);
    EXPECT_EQ(factory, nullptr);
}

TEST_F(ControlHostTest, UnusedModuleIsUnloadedAndLoadsAgainOnDemand) {
    registerModule();
    {
        auto control = HostedControl::create(contract::kProgId);
        ASSERT_TRUE(control);
        platform::automation::freeUnusedModules();  // an object is alive: the module stays
        EXPECT_TRUE(platform::automation::isModuleLoaded(REPLAYPANE_MODULE_PATH));
        control->put(contract::dispid::HistoryDir, text(history.string()));
    }
    platform::automation::freeUnusedModules();
    EXPECT_FALSE(platform::automation::isModuleLoaded(REPLAYPANE_MODULE_PATH));

    auto again = HostedControl::create(contract::kProgId);
    ASSERT_TRUE(again);
    prepare(*again, false, may12);
    EXPECT_EQ(again->scan(), 3);
    EXPECT_EQ(again->get(contract::dispid::Images), Variant::fromInt32(4));
}

}  // namespace
}  // namespace replaypane
