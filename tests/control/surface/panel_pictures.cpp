// Writes pictures of the control's panel (normal and looping layout), its calendar over a month with a
// few recorded days, and its "Properties" window into the folder given as the first argument, named with
// the device pixel ratio it ran at: run it once plainly and once with QT_SCALE_FACTOR=2. The control is
// made by ProgID from the built module as any host makes it. The pictures are for people to look at; the
// program only checks that each was written.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPushButton>

#include <iostream>

#include "contract/playback_control_contract.h"
#include "platform/automation/host.h"
#include "tests/control/module/day_folder.h"
#include "tests/support/isolated_config_home.h"
#include "tests/support/picture_folder.h"

namespace {

using platform::automation::Variant;
namespace dispid = contract::dispid;

// 12 May 2003: a still every two minutes from 06:00 to 20:00, every 20 s in busy spells at 07:30,
// 12:00 and 17:45; and folders for a few other days of May.
void WriteHistory(const std::filesystem::path& history) {
    std::vector<std::string> names;
    char name[32];
    for (int second = 6 * 3600; second < 20 * 3600; second += 20) {
        const int minute = second / 60;
        const bool busy =
            (minute >= 450 && minute < 480) || (minute >= 720 && minute < 735) || (minute >= 1065 && minute < 1090);
        if (!busy && second % 120 != 0) continue;
        std::snprintf(name, sizeof name, "20030512%02d%02d%02d.jpg", second / 3600, minute % 60, second % 60);
        names.push_back(name);
    }
    replaypane::testing_support::WriteStills(history / "20030512", names);
    for (const char* day : {"20030503", "20030504", "20030519", "20030527"})
        replaypane::testing_support::WriteStills(history / day, {std::string(day) + "120000.jpg"});
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const auto folder = testing_support::PictureFolder::FromArguments(argc, argv, "panel_pictures");
    if (!folder) return 2;

    testing_support::IsolatedConfigHome configHome;
    const std::filesystem::path history = configHome.Folder().Path("history");
    WriteHistory(history);
    std::shared_ptr<platform::automation::Object> control;
    std::string detail;
    if (platform::automation::CreateByProgId(contract::kProgId, REPLAYPANE_MODULE_PATH, &control, &detail) !=
        platform::automation::kOk) {
        std::cerr << "cannot create the control: " << detail << std::endl;
        return 1;
    }
    platform::automation::Dispatch& members = *control->GetDispatch();
    members.PutProperty(dispid::HistoryDir, Variant::FromText(history.string()));
    members.PutProperty(dispid::UseFilename, Variant::FromBool(true));
    members.PutProperty(dispid::AVIControlsVisible, Variant::FromBool(true));
    members.PutProperty(dispid::Date,
                        Variant::FromInt16(static_cast<int16_t>(replaypane::testing_support::DayNumber(2003, 5, 12))));
    members.CallMethod(dispid::Reload);
    members.PutProperty(dispid::StartMarkerTime, Variant::FromText("20030512073000.jpg"));
    members.PutProperty(dispid::StopMarkerTime, Variant::FromText("20030512123000.jpg"));
    members.PutProperty(dispid::Time, Variant::FromInt16(12 * 60));

    QWidget window;
    window.setWindowTitle("Panel");
    auto* panel = static_cast<QWidget*>(control->CreateView(&window));
    window.resize(420, 99);
    panel->resize(420, 99);
    bool saved = folder->Save(window, "panel-normal");

    members.PutProperty(dispid::Looping, Variant::FromBool(true));
    saved &= folder->Save(window, "panel-looping");
    members.PutProperty(dispid::Looping, Variant::FromBool(false));

    window.activateWindow();
    panel->findChild<QPushButton*>("calendarButton")->click();
    if (auto* calendar = panel->findChild<QDialog*>()) {
        saved &= folder->Save(*calendar, "calendar");
        calendar->close();
    } else {
        saved = false;
    }

    control->DoVerb(platform::automation::kVerbProperties, &window);
    QDialog* frame = nullptr;
    for (QDialog* dialog : window.findChildren<QDialog*>()) {
        if (dialog->isVisible()) frame = dialog;
    }
    saved = frame ? saved & folder->Save(*frame, "properties") : false;
    control.reset();
    return saved ? 0 : 1;
}
