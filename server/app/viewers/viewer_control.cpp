/*
 * Carries out each property read, property write and method call on a playback control as a
 * late-bound dispatch call by id. A missing control or a refused call becomes ControlCallFailed.
 * The public methods only pick the dispatch id and convert values to and from Variant, so every
 * one of them can throw.
 */
#include "server/app/viewers/viewer_control.h"

#include "contract/playback_control_contract.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/object.h"

#include <utility>

namespace app {

namespace {

using platform::automation::CallResult;
using platform::automation::Dispatch;
using platform::automation::Variant;

// Throws before any call is made when no object is attached or the object exposes no dispatch
// interface.
Dispatch& MembersOf(platform::automation::Object* object) {
    Dispatch* members = object ? object->GetDispatch() : nullptr;
    if (!members) throw ControlCallFailed("no playback control");
    return *members;
}

Variant Checked(const CallResult& result, int id) {
    // The message names the refused member by its numeric dispatch id.
    if (!result.Ok()) throw ControlCallFailed("playback control refused member " + std::to_string(id));
    return result.value;
}

Variant Get(platform::automation::Object* object, int id) {
    return Checked(MembersOf(object).GetProperty(id), id);
}

void Put(platform::automation::Object* object, int id, const Variant& value) {
    // PutProperty's result becomes the status of a CallResult with an empty value, so a write goes
    // through the same check as a read; the returned value is discarded.
    Checked(CallResult{MembersOf(object).PutProperty(id, value), {}}, id);
}

// The arguments are passed in the order given; the default is none.
Variant Call(platform::automation::Object* object, int id, std::initializer_list<Variant> arguments = {}) {
    return Checked(MembersOf(object).CallMethod(id, arguments), id);
}

}  // namespace

ViewerControl::ViewerControl(std::shared_ptr<platform::automation::Object> object) : object_(std::move(object)) {}

std::string ViewerControl::HistoryDir() const {
    // The property's Variant is read as text; a refusal from Get reaches the caller unchanged.
    return Get(object_.get(), contract::dispid::HistoryDir).Text();
}
void ViewerControl::SetHistoryDir(const std::string& folder) {
    Put(object_.get(), contract::dispid::HistoryDir, Variant::FromText(folder));
}
void ViewerControl::SetKestleStyle(bool on) {
    Put(object_.get(), contract::dispid::KestleStyle, Variant::FromBool(on));
}
void ViewerControl::SetUseFilename(bool on) {
    Put(object_.get(), contract::dispid::UseFilename, Variant::FromBool(on));
}
void ViewerControl::SetUpdateOnSeek(bool on) {
    Put(object_.get(), contract::dispid::UpdateOnSeek, Variant::FromBool(on));
}
std::string ViewerControl::TimeLine() const {
    return Get(object_.get(), contract::dispid::TimeLine).Text();
}
std::int16_t ViewerControl::Time() const {
    // The Variant is read as a 16-bit integer, the same width SetTime writes.
    return Get(object_.get(), contract::dispid::Time).Int16();
}
void ViewerControl::SetTime(std::int16_t minuteOfDay) {
    Put(object_.get(), contract::dispid::Time, Variant::FromInt16(minuteOfDay));
}
std::int16_t ViewerControl::Date() const {
    return Get(object_.get(), contract::dispid::Date).Int16();
}
void ViewerControl::SetDate(std::int16_t dayNumber) {
    Put(object_.get(), contract::dispid::Date, Variant::FromInt16(dayNumber));
}

std::string ViewerControl::GetOtherFrame(std::int16_t offset) {
    // Sends `offset` as the only argument and returns the method's result as text.
    return Call(object_.get(), contract::dispid::GetOtherFrame, {Variant::FromInt16(offset)}).Text();
}
void ViewerControl::GotoFrame(std::int16_t offset) {
    Call(object_.get(), contract::dispid::GotoFrame, {Variant::FromInt16(offset)});
}
void ViewerControl::SeekFrame(std::int16_t frame, std::int16_t fromEnd) {
    // Both values go as 16-bit integers, with the frame first and fromEnd second.
    Call(object_.get(), contract::dispid::SeekFrame, {Variant::FromInt16(frame), Variant::FromInt16(fromEnd)});
}
void ViewerControl::StartImageLoad() {
    Call(object_.get(), contract::dispid::StartImageLoad);
}
bool ViewerControl::ImageLoadPass() {
    // The method's result is read as a Boolean.
    return Call(object_.get(), contract::dispid::ImageLoadPass).Boolean();
}
void ViewerControl::FinishImageLoad() {
    Call(object_.get(), contract::dispid::FinishImageLoad);
}

}  // namespace app
