/*
 * Builds the profile picker: the list is filled once from the entries of profilesDir_, and a click
 * or an Enter on an entry reads that entry as a profile record and, when it yields a working
 * folder, replaces workingDir_ with that folder's stills subfolder. OK only closes the dialog, so
 * the answer the caller reads is whatever the last successful click left.
 */
#include "server/app/settings/profiles.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/files/directory_search.h"
#include "platform/settings/settings_file.h"
#include "server/app/config/feed_list.h"
#include "server/app/settings/profile_record.h"
#include "server/app/settings/widget_text.h"

namespace app {

Profiles::Profiles(std::string profilesDir, std::string workingDir, QWidget* parent)
    : QDialog(parent), profilesDir_(std::move(profilesDir)), workingDir_(std::move(workingDir)) {
    setObjectName("Profiles");
    setWindowTitle("Select Profile");

    auto* explanation = new QLabel(
        "The following Vistrel Kestle/Nightjar profiles were found in the specified Vistrel directory. Please "
        "select the one for which you wish to provide playback.",
        this);
    explanation->setWordWrap(true);
    ProfilesList_ = new QListWidget(this);
    ProfilesList_->setObjectName("ProfilesList");
    auto* okButton = new QPushButton("&OK", this);
    okButton->setObjectName("OkButton");
    okButton->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addWidget(new QLabel("Select Profile:", this));
    layout->addWidget(ProfilesList_);
    layout->addWidget(okButton, 0, Qt::AlignRight);

    // A click (or Enter on an entry) chooses; the list's own current row, which it sets when it gets the
    // focus, does not.
    const auto chosen = [this](QListWidgetItem* item) { ProfileClicked(ProfilesList_->row(item)); };
    // itemClicked covers the mouse and itemActivated covers Enter or a double click, so a double
    // click can run ProfileClicked more than once; that is harmless because it only rereads the
    // same file.
    connect(ProfilesList_, &QListWidget::itemClicked, this, chosen);
    connect(ProfilesList_, &QListWidget::itemActivated, this, chosen);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    ListProfiles();
}

void Profiles::ListProfiles() {
    ProfilesList_->clear();
    // Names go in as Latin-1 so that ProfileClicked's Bytes() gives back the exact bytes of the
    // file name to append to profilesDir_.
    for (const std::string& name : platform::files::FindFiles(profilesDir_, "*")) ProfilesList_->addItem(Latin1(name));
}

void Profiles::ProfileClicked(int row) {
    const QListWidgetItem* item = ProfilesList_->item(row);
    // item() returns null for a row outside the list, so a stale or -1 row is ignored.
    if (!item) return;
    // A folder or an unreadable file among the entries leaves the answer as it was.
    const auto bytes = platform::settings::ReadSettingsFile(profilesDir_ + Bytes(item->text()));
    if (!bytes) return;
    // A record of version 1 or older gives nothing and keeps the previous answer; otherwise, for
    // example, a folder "D:/Suite" becomes "D:/Suite/" + "Stills/", and a later click overwrites
    // an earlier one.
    if (const auto folder = ProfileWorkingFolder(*bytes)) workingDir_ = WithTrailingSeparator(*folder) + "Stills/";
}

}  // namespace app
