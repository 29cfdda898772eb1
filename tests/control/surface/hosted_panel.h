#pragma once

#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/control/module/control_host.h"
#include "tests/support/isolated_config_home.h"

namespace replaypane::testing_support {

// A host window holding a control made by ProgID from the built module, with its panel made by
// CreateView, set to a day of real stills in a fresh history folder.
class HostedPanel {
public:
    HostedPanel();
    ~HostedPanel();

    // Writes stills for 12 May 2003 (names "20030512hhmmss.jpg"), selects that day and scans it.
    void ScanDay(const std::vector<std::string>& names);
    // The panel's control of that object name; fails the test when there is none.
    template <typename Widget>
    Widget* Find(const char* name) const {
        Widget* widget = panel->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    ::testing_support::IsolatedConfigHome home;
    std::filesystem::path history = home.Folder().Path("history");
    QWidget window;
    std::unique_ptr<HostedControl> control;
    QWidget* panel = nullptr;
};

// "20030512" + hhmmss + ".jpg"
std::string May12Still(int hour, int minute, int second = 0);
// The frame path the control hands out for it.
std::string May12Path(const std::string& name);

}  // namespace replaypane::testing_support
