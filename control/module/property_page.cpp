#include "control/module/property_page.h"

#include "control/module/identifiers.h"

namespace replaypane {

CVistrelPlaybackControlPropPage::CVistrelPlaybackControlPropPage(platform::automation::ModuleLifetime& lifetime)
    : lifetimeToken_(lifetime) {
    // The dialog template: 250 x 62 dialog units in an 8-point font, one static text, no fields.
    page_.caption = kPropertyPageCaption;
    page_.width = 250;
    page_.height = 62;
    page_.fontName = "MS Sans Serif";
    page_.fontPoints = 8;
    page_.staticTexts = {"The playback control takes every property from its host program at run time."};
}

}  // namespace replaypane
