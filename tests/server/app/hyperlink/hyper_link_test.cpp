// The link label: its stored properties, its announcements, its colours, opening its address, and the focus
// rectangle.

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "server/app/hyperlink/hyper_link.h"
#include "server/app/hyperlink/link_colours.h"
#include "tests/support/isolated_config_home.h"
#include "tests/support/recorded_shell.h"

namespace app {
namespace {

using testing_support::RecordedShell;

// The italic font differs from a default QFont, so the tests can tell whether the link took the
// ambient font.
QFont AmbientFont() {
    QFont font("DejaVu Sans", 11);
    font.setItalic(true);
    return font;
}

// Every property is first moved away from its default, so an empty bag must reset each one rather
// than just leave it as it was.
TEST(HyperLinkProperties, MissingKeysTakeTheirDefaults) {
    HyperLink link;
    link.SetCaption("changed");
    link.SetURL("http://changed/");
    link.SetAutoSize(true);
    link.SetEnabled(false);
    link.SetBackColor(0x000000FF);
    // With an empty bag, the font falls back to the ambient font passed in here.
    link.ReadProperties(PropertyBag{}, AmbientFont());
    EXPECT_TRUE(link.Enabled());
    EXPECT_EQ(link.Caption(), "Link");
    EXPECT_FALSE(link.AutoSize());
    EXPECT_EQ(link.URL(), "");
    EXPECT_EQ(link.Font(), AmbientFont());
    // The default back colour is painted with the palette's button colour, checked on the inner
    // child widget named "Link".
    EXPECT_EQ(link.BackColor(), 0x8000000Fu);
    const QColor background = link.findChild<QWidget*>("Link")->palette().color(QPalette::Window);
    EXPECT_EQ(background, link.palette().color(QPalette::Button)) << "the face of buttons";
}

// The properties are set in a different order from the one they are written in, so the key order
// below comes from WriteProperties itself.
TEST(HyperLinkProperties, WrittenInOrderAndReadBack) {
    HyperLink link;
    QFont font = AmbientFont();
    font.setUnderline(true);
    link.SetEnabled(false);
    link.SetCaption("Project notes");
    link.SetAutoSize(true);
    link.SetURL("http://localhost/notes");
    link.SetFont(font);
    link.SetBackColor(0x00336699);

    PropertyBag bag;
    link.WriteProperties(bag);
    // The keys are collected in the bag's own order, so the exact write order is pinned.
    std::vector<std::string> keys;
    for (const auto& entry : bag.Entries()) keys.push_back(entry.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"Enabled", "Caption", "AutoSize", "URL", "Font", "BackColor"}));

    HyperLink loaded;
    std::vector<std::string> announced;
    // The hook is in place before reading, so any announcement made by ReadProperties would be
    // recorded.
    loaded.PropertyChanged = [&](std::string_view property) { announced.emplace_back(property); };
    // A default QFont is passed as the ambient font, so the stored underlined font has to win.
    loaded.ReadProperties(bag, QFont());
    EXPECT_TRUE(announced.empty()) << "loading a form does not mark it changed";
    EXPECT_FALSE(loaded.Enabled());
    EXPECT_EQ(loaded.Caption(), "Project notes");
    EXPECT_TRUE(loaded.AutoSize());
    EXPECT_EQ(loaded.URL(), "http://localhost/notes");
    EXPECT_EQ(loaded.Font(), font);
    // 0x00336699 therefore paints red 0x99, green 0x66 and blue 0x33.
    EXPECT_EQ(loaded.BackColor(), 0x00336699u);
    // 0x00BBGGRR
    EXPECT_EQ(loaded.findChild<QWidget*>("Link")->palette().color(QPalette::Window), QColor(0x99, 0x66, 0x33));
}

// Enabled true and AutoSize false are the defaults, yet both are still announced: a set is
// announced without comparing it to the old value.
TEST(HyperLinkProperties, EverySetIsAnnouncedUnderItsName) {
    HyperLink link;
    std::vector<std::string> announced;
    link.PropertyChanged = [&](std::string_view property) { announced.emplace_back(property); };
    link.SetCaption("c");
    link.SetURL("u");
    link.SetEnabled(true);
    link.SetAutoSize(false);
    link.SetAlignment(HyperLink::kCentre);
    link.SetFont(QFont());
    link.SetBackColor(0);
    EXPECT_EQ(announced,
              (std::vector<std::string>{"Caption", "URL", "Enabled", "AutoSize", "Alignment", "Font", "BackColor"}));
}

// Centre coordinates may move by one pixel, because halving an odd width or height rounds.
TEST(HyperLinkLayout, AutoSizeWithCentreAlignmentKeepsTheCentre) {
    QWidget form;
    form.resize(600, 200);
    HyperLink link(&form);
    link.setGeometry(100, 50, 200, 40);
    link.SetAlignment(HyperLink::kCentre);
    const QPoint centre = link.geometry().center();
    link.SetAutoSize(true);
    EXPECT_NEAR(link.geometry().center().x(), centre.x(), 1);
    EXPECT_NEAR(link.geometry().center().y(), centre.y(), 1);
    // The width after the first auto-size is kept, to show that a longer caption widens the link
    // around the same centre.
    const int narrow = link.width();
    link.SetCaption("a much longer caption than before");
    EXPECT_GT(link.width(), narrow);
    EXPECT_NEAR(link.geometry().center().x(), centre.x(), 1);
    EXPECT_NEAR(link.geometry().center().y(), centre.y(), 1);
}

// Store writes an ini-shaped registry file under the isolated config home, holding one settings
// section followed by the given lines.
class LinkColour : public testing::Test {
protected:
    // The "replay" folder is created first so the file can be written into it.
    void Store(const std::string& lines) {
        std::filesystem::create_directories(configHome.Folder().Path("replay"));
        configHome.Folder().Write("replay/registry.ini",
                                  "[HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\Settings]\n" + lines);
    }
    testing_support::IsolatedConfigHome configHome;
};

TEST_F(LinkColour, ComesFromTheBrowserSettingsWhenTheyNameThreeParts) {
    struct Case {
        const char* stored;  // nullptr: no value
        QColor expected;
    };
    // The expected results are these: 10.6 rounds to 11, 300 comes out as 44 (300 − 256), a fourth
    // part is ignored, and neither the key's case nor blanks around "=" matter. Two parts, no
    // value, or a part as large as 99999 all leave the default blue.
    for (const Case& c :
         {Case{"Anchor Color=0,0,128", QColor(0, 0, 128)}, Case{"Anchor Color=12,34", QColor(0, 0, 255)},
          Case{nullptr, QColor(0, 0, 255)}, Case{"anchor color = 10.6,20,300,9", QColor(11, 20, 44)},
          Case{"Anchor Color=99999,0,0", QColor(0, 0, 255)}}) {
        // With no value, a different key is stored, so the section exists but holds no anchor
        // colour.
        Store(c.stored ? c.stored : "Other=1,2,3");
        HyperLink link;
        EXPECT_EQ(link.LinkColour(), c.expected) << (c.stored ? c.stored : "absent");
    }
}

// form owns the link through its Qt parent. shell is declared before form, so it outlives the form
// and the link during destruction.
class OpeningTheLink : public testing::Test {
protected:
    OpeningTheLink() {
        form.resize(300, 80);
        link = new HyperLink(&form);
        link->setGeometry(10, 10, 200, 30);
        link->SetURL("http://localhost:4000/stats.html");
        // Records how many opens had happened at each Clicked, which shows whether the address
        // opens before the event is raised.
        link->Clicked = [this] { clicksAfterOpen.push_back(shell.opened.size()); };
        form.show();
        form.activateWindow();
        // Keyboard focus, and so the key tests, need the form to be the active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form, 5000));
    }

    RecordedShell shell;
    std::vector<std::size_t> clicksAfterOpen;  // how many opens had been asked for at each click event
    QWidget form;
    HyperLink* link = nullptr;
};

TEST_F(OpeningTheLink, EnterWhileFocusedOpensTheAddressThenRaisesClick) {
    link->setFocus();
    ASSERT_TRUE(link->hasFocus());
    QTest::keyClick(link, Qt::Key_Space);
    EXPECT_TRUE(shell.opened.empty()) << "only Enter opens";
    QTest::keyClick(link, Qt::Key_Return);
    // Both the main Return key and the keypad Enter key open the address.
    QTest::keyClick(link, Qt::Key_Enter);
    EXPECT_EQ(shell.opened,
              (std::vector<std::string>{"http://localhost:4000/stats.html", "http://localhost:4000/stats.html"}));
    // {1, 2}: each Clicked came right after its own open.
    EXPECT_EQ(clicksAfterOpen, (std::vector<std::size_t>{1, 2}));
}

TEST_F(OpeningTheLink, AClickOnTheCaptionOpensTheAddress) {
    // The click goes to the inner caption child, not the outer link widget.
    QTest::mouseClick(link->findChild<QWidget*>("Link"), Qt::LeftButton);
    EXPECT_EQ(shell.opened, std::vector<std::string>{"http://localhost:4000/stats.html"});
    EXPECT_EQ(clicksAfterOpen, std::vector<std::size_t>{1});
}

TEST_F(OpeningTheLink, FocusDrawsAFrameAroundTheCaption) {
    link->SetCaption("x");
    QWidget other(&form);
    other.setFocusPolicy(Qt::StrongFocus);
    other.setGeometry(250, 10, 20, 20);
    other.show();
    // Focus is moved elsewhere first, so the unfocused grab has no frame.
    other.setFocus();
    const QImage unfocused = link->grab().toImage();
    link->setFocus();
    const QImage focused = link->grab().toImage();
    // The frame runs one pixel inside the top and bottom edges, along the whole width; the row above it and
    // the rows beside the short caption at the left stay background.
    const auto changedInRow = [&](int y) {
        int changed = 0;
        // Counting starts a quarter of the way in, so the left part where the short caption sits
        // is not compared.
        for (int x = focused.width() / 4; x < focused.width(); ++x)
            changed += focused.pixelColor(x, y) != unfocused.pixelColor(x, y);
        return changed;
    };
    // More than an eighth of the compared pixels must change; a dotted line changes only some of
    // them.
    EXPECT_GT(changedInRow(1), focused.width() / 8);  // dotted
    EXPECT_GT(changedInRow(focused.height() - 2), focused.width() / 8);
    EXPECT_EQ(changedInRow(0), 0);
    EXPECT_EQ(changedInRow(focused.height() / 2), 0);
    other.setFocus();
    // Once focus leaves, the picture matches the unfocused grab exactly, so the frame leaves no
    // trace.
    EXPECT_EQ(link->grab().toImage(), unfocused);
}

}  // namespace
}  // namespace app
