/*
 * Builds the export form and, on request, turns the widgets' current values into export options;
 * Options reads the widgets directly, so it gives whatever the user left when the dialog closed.
 */
#include "replayview/export_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace replayview {

namespace {
struct SizeChoice {
    const char* label;
    video::FrameSize box;
};
// Boxes the stills are fitted into with their aspect kept; the first keeps the stills' own size.
constexpr SizeChoice kSizes[] = {
    {"As recorded", {0, 0}},   {"1920 x 1080", {1920, 1080}}, {"1280 x 720", {1280, 720}},
    {"640 x 480", {640, 480}}, {"320 x 240", {320, 240}},
};
}  // namespace

ExportDialog::ExportDialog(const QString& suggestedFile, int frames, QWidget* parent)
    : QDialog(parent),
      file_(new QLineEdit(suggestedFile, this)),
      framesPerSecond_(new QSpinBox(this)),
      size_(new QComboBox(this)),
      frames_(frames) {
    setWindowTitle("Save video");
    framesPerSecond_->setRange(1, 60);
    framesPerSecond_->setValue(video::kDefaultFramesPerSecond);
    framesPerSecond_->setSuffix(" frames a second");
    // Items are added in kSizes order, so a combo index maps straight to the same kSizes entry in
    // Options.
    for (const SizeChoice& choice : kSizes) size_->addItem(choice.label);

    auto* browse = new QPushButton("Browse...", this);
    connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(browse);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(new QLabel(QString("%1 stills between the markers, as an MP4 video.").arg(frames), this));
    form->addRow("File:", fileRow);
    form->addRow("Frame rate:", framesPerSecond_);
    form->addRow("Size:", size_);
    form->addRow(buttons);
}

video::ExportOptions ExportDialog::Options() const {
    video::ExportOptions options;
    // encodeName turns the typed path into the file system's own bytes.
    options.outputPath = QFile::encodeName(file_->text()).toStdString();
    options.framesPerSecond = framesPerSecond_->value();
    // A non-editable combo filled here always has a current item, so the index stays within
    // kSizes; index 2, for example, gives the 1280 x 720 box.
    options.size = kSizes[size_->currentIndex()].box;
    // This is the count shown in the dialog; StartExport overwrites it with the number of stills
    // it actually gathers.
    options.totalFrames = frames_;
    return options;
}

void ExportDialog::Browse() {
    const QString chosen = QFileDialog::getSaveFileName(this, "Save video", file_->text(), "MP4 video (*.mp4)");
    // A cancelled save dialog returns an empty string, which leaves the typed path as it was.
    if (!chosen.isEmpty()) file_->setText(chosen);
}

}  // namespace replayview
