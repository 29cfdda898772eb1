#pragma once

#include <QDialog>

#include "video/export_options.h"

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace replayview {

// Asks for the video's file, frame rate and size before an export; the defaults are the recorder's pace
// and the stills' own size.
class ExportDialog : public QDialog {
public:
    ExportDialog(const QString& suggestedFile, int frames, QWidget* parent = nullptr);

    video::ExportOptions Options() const;

private:
    void Browse();

    QLineEdit* file_;
    QSpinBox* framesPerSecond_;
    QComboBox* size_;
    int frames_;
};

}  // namespace replayview
