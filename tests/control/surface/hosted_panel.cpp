/*
 * Hosts the panel the way a real container would: the built module is registered, a control is
 * made from its ProgID, and that control's view is placed in a shown, active window. ScanDay then
 * sets the history folder, filename use and date, scans, and throws the scan's events away, so
 * tests see only the events they cause.
 */
#include "tests/control/surface/hosted_panel.h"

#include <QTest>

#include "contract/playback_control_contract.h"
#include "platform/automation/host.h"
#include "tests/control/module/day_folder.h"

namespace replaypane::testing_support {

using platform::automation::Variant;

HostedPanel::HostedPanel() {
    std::string detail;
    // Making the control by ProgID depends on this registration having succeeded.
    EXPECT_EQ(platform::automation::RegisterModule(REPLAYPANE_MODULE_PATH, &detail), platform::automation::kOk)
        << detail;
    control = HostedControl::Create(contract::kProgId);
    window.resize(400, 120);
    // If Create fails, the panel stays null and the check below reports it.
    if (control) panel = static_cast<QWidget*>(control->Object().CreateView(&window));
    EXPECT_NE(panel, nullptr);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));  // focus is only given inside an active window
}

HostedPanel::~HostedPanel() {
    control.reset();  // ends the panel before the window would
}

void HostedPanel::ScanDay(const std::vector<std::string>& names) {
    WriteStills(history / "20030512", names);
    control->Put(contract::dispid::HistoryDir, Variant::FromText(history.string()));
    control->Put(contract::dispid::UseFilename, Variant::FromBool(true));
    control->Put(contract::dispid::Date, Variant::FromInt16(static_cast<int16_t>(DayNumber(2003, 5, 12))));
    control->Scan();
    // Dropping the scan's events leaves an empty queue for the next comparison.
    control->TakeEvents();
}

std::string May12Still(int hour, int minute, int second) {
    char name[32];
    // Each field is padded to two digits: May12Still(7, 0) gives 20030512070000.jpg.
    std::snprintf(name, sizeof name, "20030512%02d%02d%02d.jpg", hour, minute, second);
    return name;
}

std::string May12Path(const std::string& name) {
    return "20030512/" + name;
}

}  // namespace replaypane::testing_support
