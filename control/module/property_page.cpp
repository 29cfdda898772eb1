#include "control/module/property_page.h"

#include "control/module/identifiers.h"

namespace replaypane {

CVistrelPlaybackControlPropPage::CVistrelPlaybackControlPropPage(automation::ModuleLifetime& lifetime)
    : m_lifetimeToken(lifetime)
{
    // The dialog template: 250 x 62 dialog units in an 8-point font, one static text, no fields.
    m_page.caption = kPropertyPageCaption;
    m_page.width = 250;
    m_page.height = 62;
    m_page.fontName = "MS Sans Serif";
    m_page.fontPoints = 8;
    m_page.staticTexts = {"The playback control takes every property from its host program at run time."};
}

}  // namespace replaypane
