// The date button's calendar.
#include "control/surface/panel_widget.h"

namespace replaypane {

void PanelWidget::OpenCalendar() {}

}  // namespace replaypane
