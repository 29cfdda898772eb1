#include "control/module/property_page.h"

#include "control/module/identifiers.h"

namespace replaypane {

platform::automation::PropertyPageDescription PropertyPageContents() {
    // The dialog template: 250 x 62 dialog units in an 8-point font, one static text, no fields.
    platform::automation::PropertyPageDescription page;
    page.caption = kPropertyPageCaption;
    page.width = 250;
    page.height = 62;
    page.fontName = "MS Sans Serif";
    page.fontPoints = 8;
    page.staticTexts = {"The playback control takes every property from its host program at run time."};
    return page;
}

CVistrelPlaybackControlPropPage::CVistrelPlaybackControlPropPage(platform::automation::ModuleLifetime& lifetime)
    : lifetimeToken_(lifetime), page_(PropertyPageContents()) {}

}  // namespace replaypane
