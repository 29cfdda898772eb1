#pragma once

#include <QDialog>

#include <string>

class QListWidget;

namespace app {

/// The profile dialog: lists the entries of the recording suite's profile folder and, when one is clicked,
/// reads from it the folder that holds that profile's stills. Shown modally; the caller reads `WorkingDir`
/// back once it closes.
class Profiles : public QDialog {
public:
    /// `profilesDir` is listed (it ends with a separator); `workingDir` is the suite's folder, the answer
    /// until a profile with a working folder is clicked.
    Profiles(std::string profilesDir, std::string workingDir, QWidget* parent = nullptr);

    /// The chosen profile's stills folder, ending with "Stills/", or the folder given at the start.
    const std::string& WorkingDir() const { return workingDir_; }

private:
    void ListProfiles();
    void ProfileClicked(int row);

    std::string profilesDir_;
    std::string workingDir_;
    QListWidget* ProfilesList_ = nullptr;
};

}  // namespace app
