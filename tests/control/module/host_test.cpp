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

// Wraps a string as a Text variant, the type used here for HistoryDir, TimeLine and the frame
// paths GetOtherFrame answers.
Variant Text(std::string value) {
    return Variant::FromText(std::move(value));
}

// Narrows to the 16 bits the control's Int16 members take; day numbers such as 12185 and minutes
// up to 1439 fit.
Variant ShortValue(int value) {
    return Variant::FromInt16(static_cast<std::int16_t>(value));
}

class ControlHostTest : public testing::Test {
protected:
    // Runs before each test, so every test starts with the same two day folders under history;
    // registering the module is left to the tests that need it.
    void SetUp() override {
        // Normal style, times from the names: 10:15:30 is listed before 10:15:10 on purpose.
        testing_support::WriteStills(history / "20030512", {"20030512101530.jpg", "20030512101510.jpg",
                                                            "20030512101605.jpg", "20030512110000.jpg"});
        // Kestle style, another day.
        testing_support::WriteStills(history / "030513", {"030513070000.jpg", "030513070030.jpg", "030513095900.jpg"});
    }

    // The ASSERT leaves only this helper on failure, so a caller goes on after it unless it checks
    // for a fatal failure itself.
    void RegisterModule() {
        std::string detail;
        ASSERT_EQ(platform::automation::RegisterModule(REPLAYPANE_MODULE_PATH, &detail), platform::automation::kOk)
            << detail;
    }

    // Sets a control up the way the server does, for one day of the history folder.
    void Prepare(HostedControl& control, bool kestleStyle, int dayNumber) {
        control.Put(contract::dispid::HistoryDir, Text(history.string()));
        control.Put(contract::dispid::KestleStyle, Variant::FromBool(kestleStyle));
        control.Put(contract::dispid::UseFilename, Variant::FromBool(true));
        control.Put(contract::dispid::UpdateOnSeek, Variant::FromBool(false));
        // The day given by Date is the one a later Scan or Reload catalogues from the history
        // folder.
        control.Put(contract::dispid::Date, ShortValue(dayNumber));
    }

    ::testing_support::IsolatedConfigHome home;
    // home is declared first, so it is already built when history is initialised from its folder.
    std::filesystem::path history = home.Folder().Path("history");
    // By DayNumber's count these are 12185 and 12186.
    const int may12 = testing_support::DayNumber(2003, 5, 12);
    const int may13 = testing_support::DayNumber(2003, 5, 13);
};

TEST_F(ControlHostTest, RegistrationWritesBothClassesAndTheTypeLibrary) {
    RegisterModule();
    const platform::automation::ClassRegistry registry;

    const auto control = registry.FindByProgId(contract::kProgId);
    ASSERT_TRUE(control);
    // The class and type library ids are the ones the module's identifiers header declares, so
    // registration is tied to them.
    EXPECT_EQ(control->classId, kControlClassId);
    EXPECT_EQ(control->name, "VistrelPlaybackControl Control");
    EXPECT_EQ(control->versionIndependentProgId, "VISTRELPLAYBACKCONTROL.VistrelPlaybackControlCtrl");
    // The registry holds the canonical module path, so the expected value resolves
    // REPLAYPANE_MODULE_PATH the same way.
    EXPECT_EQ(control->modulePath, std::filesystem::canonical(REPLAYPANE_MODULE_PATH).string());
    EXPECT_EQ(control->threadingModel, "Apartment");
    EXPECT_EQ(control->miscStatus, 0x000B0991u);
    EXPECT_TRUE(control->isControl);
    EXPECT_EQ(control->toolboxBitmap, 1);
    EXPECT_EQ(control->typeLibraryId, kTypeLibraryId);
    // A host splits "1.0" into the type library's major and minor numbers, 1 and 0, as the lookup
    // below uses.
    EXPECT_EQ(control->version, "1.0");

    const auto page = registry.FindByProgId(kPropertyPageProgId);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->classId, kPropertyPageClassId);
    EXPECT_EQ(page->name, "VistrelPlaybackControl Property Page");
    // Both classes are served by the same module file.
    EXPECT_EQ(page->modulePath, control->modulePath);
    EXPECT_EQ(page->threadingModel, "Apartment");

    const auto library = registry.FindTypeLibrary(kTypeLibraryId, 1, 0);
    ASSERT_TRUE(library);
    EXPECT_EQ(library->name, "Vistrel Playback Control");
    EXPECT_EQ(library->helpFile, "Vistrel Playback Control.hlp");
    EXPECT_EQ(library->modulePath, control->modulePath);
}

TEST_F(ControlHostTest, TwoInstancesByProgIdKeepIndependentCatalogues) {
    RegisterModule();
    auto first = HostedControl::Create(contract::kProgId);
    auto second = HostedControl::Create(contract::kProgId);
    ASSERT_TRUE(first && second);

    // The day number goes in as a 32-bit value; the member declares 16 bits and takes it narrowed.
    Prepare(*first, false, may12);
    first->Put(contract::dispid::Date, Variant::FromInt32(may12));
    // The value reads back as an Int16 variant, so this comparison fails if the control kept the
    // 32-bit type.
    EXPECT_EQ(first->Get(contract::dispid::Date), ShortValue(may12));
    EXPECT_EQ(first->Get(contract::dispid::TimeLine), Text(""));  // no scan yet

    EXPECT_EQ(first->Scan(), 3);  // four stills: three passes say more remain
    // The scan raises LoadingSequence with 0 and then 2, then UpdateImage for the earliest still,
    // 10:15:10, although 10:15:30 was written first.
    EXPECT_EQ(first->TakeEvents(), (std::vector<std::string>{"LoadingSequence:0", "LoadingSequence:2",
                                                             "UpdateImage:20030512/20030512101510.jpg"}));
    // Images reports the four stills the scan catalogued.
    EXPECT_EQ(first->Get(contract::dispid::Images), Variant::FromInt32(4));
    const std::string timeLine = first->Get(contract::dispid::TimeLine).Text();
    // One character for each minute of the day: 24 * 60 = 1440.
    ASSERT_EQ(timeLine.size(), 1440u);
    EXPECT_EQ(timeLine[615], '2');  // 10:15
    EXPECT_EQ(timeLine[616], '1');  // 10:16
    EXPECT_EQ(timeLine[660], '1');  // 11:00
    // Only three minutes are non-zero, and each digit counts that minute's stills, so 10:15 shows
    // 2.
    EXPECT_EQ(std::count(timeLine.begin(), timeLine.end(), '0'), 1440 - 3);

    // The first still of the day is current; frame paths are relative to the history folder.
    EXPECT_EQ(first->Get(contract::dispid::Time), ShortValue(615));
    // GetOtherFrame takes an offset from the current still in time order: 0 is 10:15:10 itself, 1
    // the 10:15:30 still, and -1 falls before the day's first still, which gives empty text.
    EXPECT_EQ(first->Call(contract::dispid::GetOtherFrame, {ShortValue(0)}), Text("20030512/20030512101510.jpg"));
    EXPECT_EQ(first->Call(contract::dispid::GetOtherFrame, {ShortValue(1)}), Text("20030512/20030512101530.jpg"));
    EXPECT_EQ(first->Call(contract::dispid::GetOtherFrame, {ShortValue(-1)}), Text(""));
    first->Put(contract::dispid::Time, ShortValue(650));  // forwards to the next minute with stills
    // 650 is 10:50, and the next minute with stills is 11:00, which is 660.
    EXPECT_EQ(first->Get(contract::dispid::Time), ShortValue(660));
    EXPECT_EQ(first->Call(contract::dispid::GetOtherFrame, {ShortValue(0)}), Text("20030512/20030512110000.jpg"));
    EXPECT_TRUE(first->TakeEvents().empty());  // setting Time raises nothing

    // The second instance saw none of it.
    EXPECT_EQ(second->Get(contract::dispid::Images), Variant::FromInt32(0));
    EXPECT_EQ(second->Get(contract::dispid::TimeLine), Text(""));
    EXPECT_EQ(second->Get(contract::dispid::Time), ShortValue(0));
    // Without a catalogue even offset 0 gives empty text.
    EXPECT_EQ(second->Call(contract::dispid::GetOtherFrame, {ShortValue(0)}), Text(""));
    EXPECT_TRUE(second->TakeEvents().empty());

    // A day without a folder: an empty catalogue and the error event, on the second instance only.
    Prepare(*second, true, may13 + 1);
    second->Call(contract::dispid::Reload);
    // The missing folder still brings the LoadingSequence pair, followed by OnError with 2 in
    // place of UpdateImage.
    EXPECT_EQ(second->TakeEvents(), (std::vector<std::string>{"LoadingSequence:0", "LoadingSequence:2", "OnError:2"}));
    EXPECT_EQ(second->Get(contract::dispid::Images), Variant::FromInt32(0));

    // Kestle style on the second instance leaves the first one's catalogue as it was.
    second->Put(contract::dispid::Date, ShortValue(may13));
    // Three stills give two passes that say more remain, as four gave three on the first instance.
    EXPECT_EQ(second->Scan(), 2);
    EXPECT_EQ(second->TakeEvents(), (std::vector<std::string>{"LoadingSequence:0", "LoadingSequence:2",
                                                              "UpdateImage:030513/030513070000.jpg"}));
    // All three May 13 stills are catalogued from their short, Kestle-style names.
    EXPECT_EQ(second->Get(contract::dispid::Images), Variant::FromInt32(3));
    second->Put(contract::dispid::Time, ShortValue(600));  // after the last still: the last minute with stills
    // 600 is 10:00, after the 09:59 still, so Time falls back to 599.
    EXPECT_EQ(second->Get(contract::dispid::Time), ShortValue(599));
    // From the current 09:59 still, offset -2 steps back over 07:00:30 to 07:00:00, the day's
    // first still.
    EXPECT_EQ(second->Call(contract::dispid::GetOtherFrame, {ShortValue(-2)}), Text("030513/030513070000.jpg"));

    // The first instance still holds its May 12 catalogue and its Time of 660.
    EXPECT_EQ(first->Get(contract::dispid::Images), Variant::FromInt32(4));
    EXPECT_EQ(first->Get(contract::dispid::Time), ShortValue(660));
    EXPECT_EQ(first->Get(contract::dispid::TimeLine).Text(), timeLine);
    EXPECT_TRUE(first->TakeEvents().empty());
}

TEST_F(ControlHostTest, PlaybackAndMarkerEventsReachTheSink) {
    RegisterModule();
    auto control = HostedControl::Create(contract::kProgId);
    ASSERT_TRUE(control);
    Prepare(*control, false, may12);
    // Scan catalogues the four May 12 stills, and TakeEvents discards the scan's events, so only
    // playback and marker events are checked below.
    control->Scan();
    control->TakeEvents();

    // Play and Stop each raise their own event, and IsPlaying follows them.
    control->Call(contract::dispid::Play);
    EXPECT_EQ(control->Get(contract::dispid::IsPlaying), Variant::FromBool(true));
    control->Call(contract::dispid::Stop);
    EXPECT_EQ(control->Get(contract::dispid::IsPlaying), Variant::FromBool(false));

    // The start marker is set at the current still, the first; GotoFrame 2 then moves to the third
    // still, 10:16:05, where the stop marker goes.
    control->Call(contract::dispid::SetStartMarker);
    control->Call(contract::dispid::GotoFrame, {ShortValue(2)});
    control->Call(contract::dispid::SetStopMarker);
    // PrepareForAVI answers 0 here, and the frame count covers the stills from 10:15:10 to
    // 10:16:05 inclusive, which is three.
    EXPECT_EQ(control->Call(contract::dispid::PrepareForAVI), ShortValue(0));
    EXPECT_EQ(control->Get(contract::dispid::TotalAVIFrames), Variant::FromInt32(3));
    // MarkerChanged carries 0 for the start marker and 1 for the stop marker, each with its
    // still's path.
    EXPECT_EQ(control->TakeEvents(),
              (std::vector<std::string>{"OnPlay", "OnStop", "MarkerChanged:0:20030512/20030512101510.jpg",
                                        "MarkerChanged:1:20030512/20030512101605.jpg"}));
}

TEST_F(ControlHostTest, MembersAnswerByTheDispatchIdsTheTypeLibraryLists) {
    RegisterModule();
    const auto library = platform::automation::LoadRegisteredTypeLibrary(kTypeLibraryId, 1, 0);
    ASSERT_TRUE(library);
    // The library's own name differs from the display name the registry holds, which the help
    // string repeats.
    EXPECT_EQ(library->name, "VISTRELPLAYBACKCONTROLLib");
    EXPECT_EQ(library->helpString, "Vistrel Playback Control");
    EXPECT_EQ(library->helpFile, "Vistrel Playback Control.hlp");
    // Exactly the dispatch and event interfaces, and one creatable class.
    ASSERT_EQ(library->interfaces.size(), 2u);
    ASSERT_EQ(library->classes.size(), 1u);

    const platform::automation::InterfaceDescription* members = library->FindInterface(kControlInterfaceId);
    const platform::automation::InterfaceDescription* events = library->FindInterface(kEventInterfaceId);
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
    // 31 members with ids 1 to 31 and no gaps, each compared against expectedNames in id order.
    ASSERT_EQ(members->members.size(), 31u);
    for (int id = 1; id <= 31; ++id) {
        const platform::automation::MemberDescription* member = members->FindMember(id);
        ASSERT_TRUE(member) << id;
        EXPECT_EQ(member->name, expectedNames[id - 1]);
        // Ids 1 to 17 are properties and 18 to 31 methods, and only the properties carry help
        // strings.
        EXPECT_EQ(member->kind,
                  id <= 17 ? platform::automation::MemberKind::Property : platform::automation::MemberKind::Method);
        EXPECT_EQ(!member->helpString.empty(), id <= 17) << member->name;
    }
    using platform::automation::VariantType;
    // AddImage takes a 16-bit, a 32-bit and a text argument, in that order.
    const auto& addImage = members->FindMember(contract::dispid::AddImage)->parameters;
    ASSERT_EQ(addImage.size(), 3u);
    EXPECT_EQ(addImage[0].type, VariantType::Int16);
    EXPECT_EQ(addImage[1].type, VariantType::Int32);
    EXPECT_EQ(addImage[2].type, VariantType::Text);
    EXPECT_EQ(members->FindMember(contract::dispid::ImageLoadPass)->type, VariantType::Bool);
    EXPECT_EQ(members->FindMember(contract::dispid::TotalAVIFrames)->type, VariantType::Int32);
    EXPECT_EQ(members->FindMember(contract::dispid::Time)->type, VariantType::Int16);
    EXPECT_EQ(members->FindMember(contract::dispid::HistoryDir)->helpString,
              "Specifies the directory where the feed history resides.");

    const char* expectedEvents[] = {"UpdateImage", "LoadingSequence", "OnError", "OnPlay", "OnStop", "MarkerChanged"};
    ASSERT_EQ(events->members.size(), 6u);
    for (int id = 1; id <= 6; ++id) EXPECT_EQ(events->FindMember(id)->name, expectedEvents[id - 1]);
    // Two declared parameters, which the sink records as the marker index and the still's path.
    EXPECT_EQ(events->FindMember(contract::eventid::MarkerChanged)->parameters.size(), 2u);

    // A live instance answers every listed member: each property reads, each method runs with its
    // declared number of (empty, so zero) arguments.
    auto control = HostedControl::Create(contract::kProgId);
    ASSERT_TRUE(control);
    EXPECT_EQ(control->Members().Description().name, "_DVistrelPlaybackControl");
    // The type each member declares must be the type a live instance actually returns, for
    // properties and methods alike.
    for (const platform::automation::MemberDescription& member : members->members) {
        if (member.kind == platform::automation::MemberKind::Property) {
            EXPECT_EQ(control->Members().GetProperty(member.id).value.Type(), member.type) << member.name;
        } else {
            const std::vector<Variant> arguments(member.parameters.size());
            const platform::automation::CallResult result =
                control->Members().Invoke(member.id, platform::automation::InvokeKind::Method, arguments);
            EXPECT_EQ(result.status, platform::automation::kOk) << member.name;
            EXPECT_EQ(result.value.Type(), member.type) << member.name;
        }
    }
}

TEST_F(ControlHostTest, PropertiesStartAtTheirDefaults) {
    RegisterModule();
    auto control = HostedControl::Create(contract::kProgId);
    ASSERT_TRUE(control);
    // What a fresh instance reports before any Put: Date starts at day 1, which is 1 January 1970,
    // LoopImages at 5 and Speed at 3.
    const std::pair<platform::automation::DispId, Variant> defaults[] = {
        {contract::dispid::HistoryDir, Text("")},
        {contract::dispid::Looping, Variant::FromBool(false)},
        {contract::dispid::Images, Variant::FromInt32(0)},
        {contract::dispid::KestleStyle, Variant::FromBool(false)},
        {contract::dispid::UseFilename, Variant::FromBool(false)},
        {contract::dispid::UpdateOnSeek, Variant::FromBool(false)},
        {contract::dispid::TimeLine, Text("")},
        {contract::dispid::AVIControlsVisible, Variant::FromBool(false)},
        {contract::dispid::IsPlaying, Variant::FromBool(false)},
        {contract::dispid::Time, ShortValue(0)},
        {contract::dispid::Date, ShortValue(1)},
        {contract::dispid::LoopImages, ShortValue(5)},
        {contract::dispid::Speed, ShortValue(3)},
        {contract::dispid::NextAVIImage, Text("")},
        {contract::dispid::TotalAVIFrames, Variant::FromInt32(0)},
        {contract::dispid::StartMarkerTime, Text("")},
        {contract::dispid::StopMarkerTime, Text("")},
    };
    for (const auto& [id, value] : defaults) EXPECT_EQ(control->Get(id), value) << "member " << id;
    // Reading every property leaves the object unmodified; writes are what set the flag, as the
    // next test shows.
    EXPECT_FALSE(control->Object().IsModified());
}

TEST_F(ControlHostTest, DispatchErrorsAreResultsAndWritesToReadOnlyMembersAreIgnored) {
    RegisterModule();
    auto control = HostedControl::Create(contract::kProgId);
    ASSERT_TRUE(control);
    platform::automation::Dispatch& members = control->Members();

    // Ids 0 and 32 lie outside 1 to 31 and are refused as unknown, as is a property read of the
    // method Play.
    EXPECT_EQ(members.CallMethod(0).status, platform::automation::kMemberNotFound);
    EXPECT_EQ(members.CallMethod(32).status, platform::automation::kMemberNotFound);
    EXPECT_EQ(members.GetProperty(contract::dispid::Play).status, platform::automation::kMemberNotFound);
    // Too few arguments give kBadParamCount: GetOtherFrame needs one argument and AddImage three.
    EXPECT_EQ(members.CallMethod(contract::dispid::GetOtherFrame).status, platform::automation::kBadParamCount);
    EXPECT_EQ(members.CallMethod(contract::dispid::AddImage, {ShortValue(1), Variant::FromInt32(0)}).status,
              platform::automation::kBadParamCount);
    // Text where GotoFrame takes a number is refused as a type mismatch, not as a count error.
    EXPECT_EQ(members.CallMethod(contract::dispid::GotoFrame, {Text("forwards")}).status,
              platform::automation::kTypeMismatch);
    // Refused calls leave the control unmodified.
    EXPECT_FALSE(control->Object().IsModified());

    // Every write marks the control modified, read-only members included, and those keep their value.
    control->Put(contract::dispid::IsPlaying, Variant::FromBool(true));
    // The write itself answered kOk, since Put expects that, yet IsPlaying still reads false.
    EXPECT_EQ(control->Get(contract::dispid::IsPlaying), Variant::FromBool(false));
    EXPECT_TRUE(control->Object().IsModified());
    control->Put(contract::dispid::TotalAVIFrames, Variant::FromInt32(9));
    EXPECT_EQ(control->Get(contract::dispid::TotalAVIFrames), Variant::FromInt32(0));
    // Images is writable and keeps the value until the next scan.
    control->Put(contract::dispid::Images, Variant::FromInt32(77));
    EXPECT_EQ(control->Get(contract::dispid::Images), Variant::FromInt32(77));
    // None of these writes raised an event.
    EXPECT_TRUE(control->TakeEvents().empty());
}

TEST_F(ControlHostTest, PropertyPageIsCreatableAndCaptionedGeneral) {
    RegisterModule();
    std::shared_ptr<platform::automation::Object> page;
    ASSERT_EQ(platform::automation::CreateByProgId(kPropertyPageProgId, &page), platform::automation::kOk);
    const platform::automation::PropertyPageDescription* description = page->PageDescription();
    ASSERT_TRUE(description);
    EXPECT_EQ(description->caption, "General");
    EXPECT_EQ(description->width, 250);
    EXPECT_EQ(description->height, 62);
    EXPECT_EQ(description->staticTexts.size(), 1u);
    EXPECT_EQ(page->GetDispatch(), nullptr);

    auto control = HostedControl::Create(contract::kProgId);
    ASSERT_TRUE(control);
    // The control lists exactly one property page, the class registered beside it.
    EXPECT_EQ(control->Object().PropertyPages(), std::vector<platform::automation::Guid>{kPropertyPageClassId});
}

TEST_F(ControlHostTest, UnregisteringRemovesWhatRegistrationWrote) {
    RegisterModule();
    ASSERT_EQ(platform::automation::UnregisterModule(REPLAYPANE_MODULE_PATH), platform::automation::kOk);
    const platform::automation::ClassRegistry registry;
    // Unregistration removed every class entry from the isolated registry, control and page alike.
    EXPECT_TRUE(registry.Classes().empty());
    EXPECT_FALSE(registry.FindTypeLibrary(kTypeLibraryId, 1, 0));
    std::shared_ptr<platform::automation::Object> control;
    // With those entries gone, creation by ProgID alone fails as unregistered.
    EXPECT_EQ(platform::automation::CreateByProgId(contract::kProgId, &control),
              platform::automation::kClassNotRegistered);
    // A second unregistration finds nothing to remove and still succeeds.
    EXPECT_EQ(platform::automation::UnregisterModule(REPLAYPANE_MODULE_PATH), platform::automation::kOk);
}

TEST_F(ControlHostTest, UnregisteredProgIdIsServedByTheModuleBesideTheHost) {
    // No RegisterModule here, so creation by ProgID alone fails first.
    std::shared_ptr<platform::automation::Object> control;
    EXPECT_EQ(platform::automation::CreateByProgId(contract::kProgId, &control),
              platform::automation::kClassNotRegistered);
    std::string detail;
    // Given the module path, creation succeeds and, as the check below shows, leaves the class
    // registered under the ProgID.
    ASSERT_EQ(platform::automation::CreateByProgId(contract::kProgId, REPLAYPANE_MODULE_PATH, &control, &detail),
              platform::automation::kOk)
        << detail;
    ASSERT_TRUE(control && control->GetDispatch());
    EXPECT_TRUE(platform::automation::ClassRegistry().FindByProgId(contract::kProgId));
    // The version-independent ProgID names the same class.
    std::shared_ptr<platform::automation::Object> other;
    // After that, the version-independent ProgID is found without any module path.
    EXPECT_EQ(platform::automation::CreateByProgId(kControlVersionIndependentProgId, &other),
              platform::automation::kOk);
}

TEST_F(ControlHostTest, ModuleCanUnloadOnlyWithoutObjectsAndLocks) {
    // Loaded directly, without registering; CanUnloadNow answers kOk while no object and no lock
    // is held.
    const auto module = platform::automation::Module::Load(REPLAYPANE_MODULE_PATH);
    ASSERT_TRUE(module);
    ASSERT_EQ(module->CanUnloadNow(), platform::automation::kOk);

    std::shared_ptr<platform::automation::Object> first, second;
    ASSERT_EQ(module->CreateInstance(kControlClassId, &first), platform::automation::kOk);
    ASSERT_EQ(module->CreateInstance(kPropertyPageClassId, &second), platform::automation::kOk);
    // Each live object, control or page, keeps the module from unloading, and only after both are
    // released does it answer kOk again.
    EXPECT_EQ(module->CanUnloadNow(), platform::automation::kFalse);
    first.reset();
    EXPECT_EQ(module->CanUnloadNow(), platform::automation::kFalse);
    second.reset();
    EXPECT_EQ(module->CanUnloadNow(), platform::automation::kOk);

    platform::automation::ClassFactory* factory = nullptr;
    ASSERT_EQ(module->GetClassObject(kControlClassId, &factory), platform::automation::kOk);
    // A server lock alone holds the module, with no object alive.
    factory->LockServer(true);
    EXPECT_EQ(module->CanUnloadNow(), platform::automation::kFalse);
    factory->LockServer(false);
    factory->LockServer(false);  // one unlock too many must not hide a later lock
    EXPECT_EQ(module->CanUnloadNow(), platform::automation::kOk);
    factory->LockServer(true);
    EXPECT_EQ(module->CanUnloadNow(), platform::automation::kFalse);
    factory->LockServer(false);

    // The type library id is no class the module serves, so the answer is kClassNotAvailable with
    // a null factory.
    EXPECT_EQ(module->GetClassObject(kTypeLibraryId, &factory), platform::automation::kClassNotAvailable);
    EXPECT_EQ(factory, nullptr);
}

TEST_F(ControlHostTest, UnusedModuleIsUnloadedAndLoadsAgainOnDemand) {
    RegisterModule();
    {
        auto control = HostedControl::Create(contract::kProgId);
        ASSERT_TRUE(control);
        platform::automation::FreeUnusedModules();  // an object is alive: the module stays
        EXPECT_TRUE(platform::automation::IsModuleLoaded(REPLAYPANE_MODULE_PATH));
        control->Put(contract::dispid::HistoryDir, Text(history.string()));
    }
    // The only object was released at the end of the block, so FreeUnusedModules now unloads the
    // module.
    platform::automation::FreeUnusedModules();
    EXPECT_FALSE(platform::automation::IsModuleLoaded(REPLAYPANE_MODULE_PATH));

    // Creating by ProgID loads the module again from its registration, and the new instance
    // catalogues the four May 12 stills as before.
    auto again = HostedControl::Create(contract::kProgId);
    ASSERT_TRUE(again);
    Prepare(*again, false, may12);
    EXPECT_EQ(again->Scan(), 3);
    EXPECT_EQ(again->Get(contract::dispid::Images), Variant::FromInt32(4));
}

}  // namespace
}  // namespace replaypane
