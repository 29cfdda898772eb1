/*
 * Wraps the playback control created by ProgID behind typed calls: every property and method goes
 * through Get, Put or Call on the object's dispatch interface by dispatch id, and the events that
 * reach the sink are mapped by Dispatch to the PaneEvents callbacks. The sink is advised in the
 * constructor and unadvised in the destructor with the cookie, so events arrive only while the
 * wrapper lives.
 */
#include "replayview/pane_control.h"

#include "contract/playback_control_contract.h"
#include "platform/automation/host.h"

namespace replayview {

namespace {
using platform::automation::Variant;
namespace dispid = contract::dispid;
namespace eventid = contract::eventid;
}  // namespace

std::unique_ptr<PaneControl> PaneControl::Create(const std::string& modulePath, PaneEvents events, std::string* error) {
    std::shared_ptr<platform::automation::Object> object;
    std::string detail;
    const auto status = platform::automation::CreateByProgId(contract::kProgId, modulePath, &object, &detail);
    // A created object without a dispatch interface is refused too, since every member is reached
    // through it.
    if (platform::automation::Failed(status) || !object || !object->GetDispatch()) {
        *error = "Cannot create the playback control (" + modulePath +
                 "): " + platform::automation::DescribeResult(status) + (detail.empty() ? "" : ": " + detail);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<PaneControl>(new PaneControl(std::move(object), std::move(events)));
}

PaneControl::PaneControl(std::shared_ptr<platform::automation::Object> object, PaneEvents events)
    : events_(std::move(events)),
      sink_([this](platform::automation::DispId id, std::span<const Variant> arguments) { Dispatch(id, arguments); }),
      object_(std::move(object)) {
    // Without an event source the cookie stays 0, which tells the destructor to skip Unadvise.
    if (object_->Events()) object_->Events()->Advise(&sink_, &cookie_);
}

PaneControl::~PaneControl() {
    if (cookie_ != 0) object_->Events()->Unadvise(cookie_);
}

void PaneControl::Dispatch(platform::automation::DispId id, std::span<const Variant> arguments) {
    // Missing arguments read as empty text or 0 rather than indexing past the span.
    auto text = [&](std::size_t i) { return i < arguments.size() ? arguments[i].Text() : std::string(); };
    auto number = [&](std::size_t i) { return i < arguments.size() ? int{arguments[i].Int16()} : 0; };
    // Each id is checked against every event and an unset callback is skipped, so an unknown id,
    // or an event no callback was given for, is dropped.
    if (id == eventid::UpdateImage && events_.updateImage) events_.updateImage(text(0));
    if (id == eventid::LoadingSequence && events_.loadingSequence) events_.loadingSequence(number(0));
    if (id == eventid::OnError && events_.error) events_.error(number(0));
    if (id == eventid::OnPlay && events_.play) events_.play();
    if (id == eventid::OnStop && events_.stop) events_.stop();
    if (id == eventid::MarkerChanged && events_.markerChanged) events_.markerChanged(number(0), text(1));
}

// The control answers every member it publishes; a refused call (a module of another version) reads as
// an empty value, which every caller here takes as "nothing".
Variant PaneControl::Get(platform::automation::DispId id) {
    return object_->GetDispatch()->GetProperty(id).value;
}
void PaneControl::Put(platform::automation::DispId id, const Variant& value) {
    object_->GetDispatch()->PutProperty(id, value);
}
Variant PaneControl::Call(platform::automation::DispId id, std::initializer_list<Variant> arguments) {
    return object_->GetDispatch()->CallMethod(id, arguments).value;
}

QWidget* PaneControl::CreateView(QWidget* parent) {
    return static_cast<QWidget*>(object_->CreateView(parent));
}

void PaneControl::SetHistoryDir(const std::string& folder) {
    Put(dispid::HistoryDir, Variant::FromText(folder));
}
void PaneControl::SetNamingAsRecorded() {
    Put(dispid::KestleStyle, Variant::FromBool(true));
    Put(dispid::UseFilename, Variant::FromBool(true));
}
void PaneControl::SetUpdateOnSeek(bool on) {
    Put(dispid::UpdateOnSeek, Variant::FromBool(on));
}
void PaneControl::SetMarkerButtonsVisible(bool visible) {
    Put(dispid::AVIControlsVisible, Variant::FromBool(visible));
}
int PaneControl::Date() {
    return Get(dispid::Date).Int16();
}
void PaneControl::SetDate(int dayNumber) {
    // The control's Date is written and read as a 16-bit integer.
    Put(dispid::Date, Variant::FromInt16(static_cast<std::int16_t>(dayNumber)));
}
void PaneControl::Reload() {
    Call(dispid::Reload);
}
int PaneControl::Images() {
    return Get(dispid::Images).Int32();
}

void PaneControl::GotoFrame(int offset) {
    Call(dispid::GotoFrame, {Variant::FromInt16(static_cast<std::int16_t>(offset))});
}
void PaneControl::SeekFrame(int frame, bool fromEnd) {
    // fromEnd is sent as a 16-bit 0 or 1.
    Call(dispid::SeekFrame, {Variant::FromInt16(static_cast<std::int16_t>(frame)), Variant::FromInt16(fromEnd)});
}
std::string PaneControl::CurrentFrame() {
    // Argument 0 asks for the current frame.
    return Call(dispid::GetOtherFrame, {Variant::FromInt16(0)}).Text();
}

void PaneControl::Play() {
    Call(dispid::Play);
}
void PaneControl::Stop() {
    Call(dispid::Stop);
}
bool PaneControl::IsPlaying() {
    return Get(dispid::IsPlaying).Boolean();
}
int PaneControl::Speed() {
    return Get(dispid::Speed).Int16();
}
void PaneControl::SetSpeed(int step) {
    Put(dispid::Speed, Variant::FromInt16(static_cast<std::int16_t>(step)));
}

void PaneControl::SetStartMarker() {
    Call(dispid::SetStartMarker);
}
void PaneControl::SetStopMarker() {
    Call(dispid::SetStopMarker);
}
std::string PaneControl::StartMarkerTime() {
    return Get(dispid::StartMarkerTime).Text();
}
std::string PaneControl::StopMarkerTime() {
    return Get(dispid::StopMarkerTime).Text();
}

std::vector<std::string> PaneControl::ExportFeed() {
    std::vector<std::string> paths;
    // The total is read before PrepareForAVI and only sizes the reservation; a total of zero or
    // below reserves nothing.
    const int total = Get(dispid::TotalAVIFrames).Int32();
    // A nonzero answer from PrepareForAVI ends the call with no paths, which callers take as a
    // marker missing.
    if (Call(dispid::PrepareForAVI).Int16() != 0) return paths;
    paths.reserve(total > 0 ? static_cast<std::size_t>(total) : 0);
    // NextAVIImage is read until it gives empty text, each read advancing the feed; a refused read
    // also gives an empty value and ends the loop.
    for (std::string path = Get(dispid::NextAVIImage).Text(); !path.empty(); path = Get(dispid::NextAVIImage).Text()) {
        paths.push_back(path);
    }
    return paths;
}

}  // namespace replayview
