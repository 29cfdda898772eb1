// The control module as built must publish exactly what the contract says: for every member and event the
// same dispatch id under the same name, the same kind, value type and parameters, and nothing else. The
// server never sees the control's code, only these numbers, so a drift here breaks it silently.

#include "contract/playback_control_contract.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/host.h"
#include "tests/support/isolated_config_home.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

using platform::automation::InterfaceDescription;
using platform::automation::MemberDescription;
using platform::automation::MemberKind;

const contract::Member* FindInContract(std::span<const contract::Member> members, const std::string& name) {
    for (const contract::Member& member : members) {
        if (member.name == name) return &member;
    }
    return nullptr;
}

// Both directions: every contract member is published as listed, and every published member is in the
// contract (a member the server cannot know of is a contract left behind).
void ExpectAgrees(const InterfaceDescription& published, std::span<const contract::Member> expected) {
    for (const contract::Member& member : expected) {
        const std::string name(member.name);
        SCOPED_TRACE(name);
        const MemberDescription* byName = published.FindMember(name);
        const MemberDescription* byId = published.FindMember(member.id);
        EXPECT_TRUE(byName) << "the control publishes no member of this name";
        EXPECT_TRUE(byId) << "the control publishes no member with id " << member.id;
        if (byId) {
            EXPECT_EQ(byId->name, name) << "id " << member.id << " names another member";
        }
        if (!byName) continue;
        EXPECT_EQ(byName->id, member.id);
        EXPECT_EQ(byName->kind, member.kind);
        EXPECT_EQ(byName->type, member.type) << platform::automation::TypeName(byName->type) << " published, "
                                             << platform::automation::TypeName(member.type) << " agreed";
        ASSERT_EQ(byName->parameters.size(), member.parameters.size());
        for (std::size_t i = 0; i < member.parameters.size(); ++i) {
            EXPECT_EQ(byName->parameters[i].name, member.parameters[i].name) << "parameter " << i;
            EXPECT_EQ(byName->parameters[i].type, member.parameters[i].type) << "parameter " << i;
        }
    }
    for (const MemberDescription& member : published.members) {
        EXPECT_TRUE(FindInContract(expected, member.name)) << member.name << " (id " << member.id << ") is not agreed";
    }
}

class ContractTest : public testing::Test {
protected:
    void SetUp() override {
        std::string detail;
        ASSERT_EQ(platform::automation::CreateByProgId(contract::kProgId, REPLAYPANE_MODULE_PATH, &control_, &detail),
                  platform::automation::kOk)
            << detail;
        ASSERT_TRUE(control_ && control_->GetDispatch() && control_->Events());
    }

    testing_support::IsolatedConfigHome home_;
    std::shared_ptr<platform::automation::Object> control_;
};

TEST_F(ContractTest, LiveInterfacesDescribeTheAgreedMembersAndEvents) {
    {
        SCOPED_TRACE("dispatch interface");
        ExpectAgrees(control_->GetDispatch()->Description(), contract::kMembers);
    }
    {
        SCOPED_TRACE("event interface");
        ExpectAgrees(control_->Events()->SourceInterface(), contract::kEvents);
    }
}

// What a host that reads type information finds: the type library registered for the ProgID's class, and
// in it the class's default and event interfaces.
TEST_F(ContractTest, RegisteredTypeLibraryDescribesTheAgreedMembersAndEvents) {
    const auto registration = platform::automation::ClassRegistry().FindByProgId(contract::kProgId);
    ASSERT_TRUE(registration);
    ASSERT_TRUE(registration->typeLibraryId);
    const auto dot = registration->version.find('.');
    ASSERT_NE(dot, std::string::npos) << registration->version;
    const auto library = platform::automation::LoadRegisteredTypeLibrary(
        *registration->typeLibraryId, static_cast<std::uint16_t>(std::stoi(registration->version)),
        static_cast<std::uint16_t>(std::stoi(registration->version.substr(dot + 1))));
    ASSERT_TRUE(library);
    const platform::automation::ClassDescription* creatable = library->FindClass(registration->classId);
    ASSERT_TRUE(creatable);
    const InterfaceDescription* members = library->FindInterface(creatable->defaultInterface);
    const InterfaceDescription* events = library->FindInterface(creatable->defaultSource);
    ASSERT_TRUE(members && events);
    {
        SCOPED_TRACE("dispatch interface");
        ExpectAgrees(*members, contract::kMembers);
    }
    {
        SCOPED_TRACE("event interface");
        ExpectAgrees(*events, contract::kEvents);
    }
}

// A description alone does not make a call work: each agreed id must reach a member of the agreed kind.
// A property reads back in its agreed type; a method called with one argument too many is refused for the
// count, which only a bound method does (an unbound id or a property answers kMemberNotFound), so no
// method actually runs.
TEST_F(ContractTest, EveryAgreedIdReachesAMemberOfItsKind) {
    platform::automation::Dispatch& dispatch = *control_->GetDispatch();
    for (const contract::Member& member : contract::kMembers) {
        SCOPED_TRACE(std::string(member.name));
        if (member.kind == MemberKind::Property) {
            const platform::automation::CallResult read = dispatch.GetProperty(member.id);
            EXPECT_EQ(read.status, platform::automation::kOk);
            EXPECT_EQ(read.value.Type(), member.type);
        } else {
            const std::vector<platform::automation::Variant> tooMany(member.parameters.size() + 1);
            EXPECT_EQ(dispatch.Invoke(member.id, platform::automation::InvokeKind::Method, tooMany).status,
                      platform::automation::kBadParamCount);
        }
    }
}

// The numbers themselves are published: hosts written against them must keep working. Written out here
// by hand from the control's interface listing, not from the header, so that a renumbering in the header
// cannot pass unseen.
TEST(ContractNumbers, AreThePublishedOnes) {
    struct Published {
        std::string_view name;
        platform::automation::DispId id;
    };
    constexpr Published kPublishedMembers[] = {
        {"HistoryDir", 1},
        {"Looping", 2},
        {"Images", 3},
        {"KestleStyle", 4},
        {"UseFilename", 5},
        {"UpdateOnSeek", 6},
        {"TimeLine", 7},
        {"AVIControlsVisible", 8},
        {"IsPlaying", 9},
        {"Time", 10},
        {"Date", 11},
        {"LoopImages", 12},
        {"Speed", 13},
        {"NextAVIImage", 14},
        {"TotalAVIFrames", 15},
        {"StartMarkerTime", 16},
        {"StopMarkerTime", 17},
        {"Play", 18},
        {"Stop", 19},
        {"GetOtherFrame", 20},
        {"GotoFrame", 21},
        {"Reload", 22},
        {"AddImage", 23},
        {"SeekFrame", 24},
        {"StartImageLoad", 25},
        {"ImageLoadPass", 26},
        {"FinishImageLoad", 27},
        {"Clear", 28},
        {"PrepareForAVI", 29},
        {"SetStartMarker", 30},
        {"SetStopMarker", 31},
    };
    constexpr Published kPublishedEvents[] = {
        {"UpdateImage", 1}, {"LoadingSequence", 2}, {"OnError", 3}, {"OnPlay", 4}, {"OnStop", 5}, {"MarkerChanged", 6},
    };
    const auto expectSame = [](std::span<const Published> published, std::span<const contract::Member> agreed) {
        EXPECT_EQ(agreed.size(), published.size());
        for (const Published& entry : published) {
            const contract::Member* member = FindInContract(agreed, std::string(entry.name));
            ASSERT_TRUE(member) << entry.name;
            EXPECT_EQ(member->id, entry.id) << entry.name;
        }
    };
    expectSame(kPublishedMembers, contract::kMembers);
    expectSame(kPublishedEvents, contract::kEvents);
    EXPECT_EQ(contract::kProgId, "VISTRELPLAYBACKCONTROL.VistrelPlaybackControlCtrl.1");
}

}  // namespace
