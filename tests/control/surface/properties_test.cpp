// The "Properties" verb and what the control keeps in its container's document.
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "contract/playback_control_contract.h"
#include "platform/automation/property_bag.h"
#include "tests/control/surface/hosted_panel.h"

namespace replaypane::testing_support {
namespace {

using platform::automation::Variant;

// Returns the first visible dialog under the window, or null. Dialogs that exist but are hidden
// are passed over, so a frame already closed with Ok no longer counts.
QDialog* OpenFrame(QWidget& window) {
    for (QDialog* dialog : window.findChildren<QDialog*>()) {
        if (dialog->isVisible()) return dialog;
    }
    return nullptr;
}

// An unknown verb number must fail, while the properties verb opens a frame with one "General" tab
// holding a single label. Apply then Ok must close it without changing any property or the
// modified flag.
TEST(PropertiesVerb, ShowsTheGeneralPageAndChangesNothing) {
    HostedPanel host;
    host.control->Put(contract::dispid::HistoryDir, Variant::FromText("/stills"));
    host.control->Put(contract::dispid::Speed, Variant::FromInt16(5));
    // Read before any verb runs, so the check after Ok can show that neither Apply nor Ok changed
    // the control's modified state.
    const bool modified = host.control->Object().IsModified();
    // Verb 1 must come back as kNotImplemented and open nothing, which leaves OpenFrame free to
    // find only the properties frame.
    EXPECT_EQ(host.control->Object().DoVerb(1, &host.window), platform::automation::kNotImplemented);
    ASSERT_EQ(host.control->Object().DoVerb(platform::automation::kVerbProperties, &host.window),
              platform::automation::kOk);
    QDialog* frame = OpenFrame(host.window);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->windowTitle(), "VistrelPlaybackControl Control Properties");
    auto* pages = frame->findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->count(), 1);
    EXPECT_EQ(pages->tabText(0), "General");
    // Exactly one label on the page and no line edit anywhere in the frame: the page only shows
    // text and offers nothing that Apply could write.
    EXPECT_EQ(pages->widget(0)->findChildren<QLabel*>().size(), 1);
    EXPECT_TRUE(frame->findChildren<QLineEdit*>().isEmpty()) << "no input fields";

    auto* buttons = frame->findChild<QDialogButtonBox*>();
    // Apply is clicked before Ok so that both buttons are exercised; the checks below show that
    // neither wrote into the control.
    buttons->button(QDialogButtonBox::Apply)->click();
    buttons->button(QDialogButtonBox::Ok)->click();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(host.control->Get(contract::dispid::HistoryDir).Text(), "/stills");
    EXPECT_EQ(host.control->Get(contract::dispid::Speed).Int16(), 5);
    EXPECT_EQ(host.control->Object().IsModified(), modified);

    // An open window goes with its control, whose module holds its code.
    host.control->Object().DoVerb(platform::automation::kVerbProperties, &host.window);
    ASSERT_NE(OpenFrame(host.window), nullptr);
    // Releasing the control must destroy its open frame too, leaving no dialog of any kind under
    // the host window.
    host.control.reset();
    EXPECT_TRUE(host.window.findChildren<QDialog*>().isEmpty());
}

// Only the format version and the extent go into the document; a loaded control starts with every
// property at its default.
TEST(Persistence, KeepsTheVersionAndExtentButNoProperty) {
    // The bag outlives the first host, so a second, fresh control can load what the first one
    // saved.
    platform::automation::PropertyBag bag;
    {
        HostedPanel host;
        host.control->Put(contract::dispid::HistoryDir, Variant::FromText("/stills"));
        host.control->Put(contract::dispid::Looping, Variant::FromBool(true));
        host.control->Put(contract::dispid::LoopImages, Variant::FromInt16(9));
        // Only the width changes, to 500; the loaded panel must come back at 500 by 99.
        host.panel->resize(500, 99);
        ASSERT_EQ(host.control->Object().Save(bag), platform::automation::kOk);
    }
    std::vector<std::string> names;
    for (const auto& [name, value] : bag.Values()) names.push_back(name);
    // The history folder, looping and loop-image count set above must be absent; only these three
    // keys, in this order, may be written.
    EXPECT_EQ(names, (std::vector<std::string>{"_ExtentX", "_ExtentY", "_Version"}));
    EXPECT_EQ(bag.Read("_Version")->Int32(), 0x00010000);
    EXPECT_EQ(bag.Read("_ExtentX")->Int32(), 500);

    HostedPanel loaded;
    ASSERT_EQ(loaded.control->Object().Load(bag), platform::automation::kOk);
    EXPECT_EQ(loaded.panel->size(), QSize(500, 99));
    // The saved control had a folder, looping on and 9 loop images, yet the loaded one reports an
    // empty folder, looping off and 5 loop images.
    EXPECT_EQ(loaded.control->Get(contract::dispid::HistoryDir).Text(), "");
    EXPECT_FALSE(loaded.control->Get(contract::dispid::Looping).Boolean());
    EXPECT_EQ(loaded.control->Get(contract::dispid::LoopImages).Int16(), 5);
}

}  // namespace
}  // namespace replaypane::testing_support
