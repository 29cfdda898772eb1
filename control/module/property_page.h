#pragma once

#include "platform/automation/module_lifetime.h"
#include "platform/automation/object.h"

namespace replaypane {

/// What the property page shows; the "Properties" verb shows the same.
platform::automation::PropertyPageDescription PropertyPageContents();

/// The control's one property page, captioned "General". It holds a single static text and exchanges no
/// properties with the control: opening and applying it change nothing. It is described rather than
/// drawn, so it needs no display.
class CVistrelPlaybackControlPropPage final : public platform::automation::Object {
public:
    explicit CVistrelPlaybackControlPropPage(platform::automation::ModuleLifetime& lifetime);

    const platform::automation::PropertyPageDescription* PageDescription() const override { return &page_; }

private:
    platform::automation::ModuleLifetime::ObjectToken lifetimeToken_;
    platform::automation::PropertyPageDescription page_;
};

}  // namespace replaypane
