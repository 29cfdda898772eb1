// The profile dialog over the fixture suite (suite/Profiles, written by make_suite.py).

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

#include "server/app/settings/profile_record.h"
#include "server/app/settings/profiles.h"

namespace app {
namespace {

const std::string kProfiles = std::string(SUITE_DIR) + "/Profiles/";

std::vector<std::string> Entries(QListWidget* list) {
    std::vector<std::string> names;
    for (int row = 0; row < list->count(); ++row) names.push_back(list->item(row)->text().toStdString());
    std::sort(names.begin(), names.end());
    return names;
}

void ClickEntry(QListWidget* list, const char* name) {
    const auto found = list->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
}

TEST(Profiles, ListsEveryEntryOfTheProfileFolder) {
    Profiles dialog(kProfiles, "/suite/");
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Select Profile");
    auto* list = dialog.findChild<QListWidget*>("ProfilesList");
    ASSERT_NE(list, nullptr);
    // Files and folders alike, without "." and "..".
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"Archive", "Front Door.prf", "Porch.prf", "Yard.prf"}));
    EXPECT_EQ(dialog.WorkingDir(), "/suite/") << "closed without a click: the folder given";
}

TEST(Profiles, TheLastClickedProfileWithAWorkingFolderWins) {
    Profiles dialog(kProfiles, "/suite/");
    dialog.show();
    auto* list = dialog.findChild<QListWidget*>("ProfilesList");
    struct Step {
        const char* entry;
        const char* workingDir;
    };
    // Front Door (version 40) stores "/srv/vistrel" without its separator; Porch (version 20) has no
    // name text; Yard (version 1) and the folder Archive hold no working folder and change nothing.
    for (const Step& step : {Step{"Yard.prf", "/suite/"}, Step{"Front Door.prf", "/srv/vistrel/Stills/"},
                             Step{"Archive", "/srv/vistrel/Stills/"}, Step{"Yard.prf", "/srv/vistrel/Stills/"},
                             Step{"Porch.prf", "/srv/porch/Stills/"}}) {
        ClickEntry(list, step.entry);
        EXPECT_EQ(dialog.WorkingDir(), step.workingDir) << "after " << step.entry;
    }
    QTest::mouseClick(dialog.findChild<QPushButton*>("OkButton"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.WorkingDir(), "/srv/porch/Stills/");
}

TEST(ProfileRecord, FieldsBeyondTheEndReadAsZeroOrEmpty) {
    EXPECT_EQ(ProfileWorkingFolder(""), std::nullopt);
    // Version 2, and the file ends there: the working folder reads as empty.
    EXPECT_EQ(ProfileWorkingFolder(std::string("\x02\0\0\0", 4)), "");
    // Version 2: the working folder is the ninth record (after the version, one number and six more). Its
    // length claims more than the file holds, which ends ten bytes into the record.
    std::string bytes(8 * 128, '\0');
    bytes[0] = '\x02';
    bytes += std::string("\xFF\xFF/s/ab\0\0\0", 10);
    EXPECT_EQ(ProfileWorkingFolder(bytes), std::string("/s/ab\0\0\0", 8));
}

}  // namespace
}  // namespace app
