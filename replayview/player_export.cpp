// The player's side of a video export: the stretch between the markers, read from the control's export
// feed, handed to an export job on a worker thread, its progress polled on the event thread.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>

#include "replayview/export_dialog.h"
#include "replayview/export_job.h"
#include "replayview/pane_control.h"
#include "replayview/player_window.h"

namespace replayview {

namespace {

QString Stem(const std::string& name) {
    return QFileInfo(QFile::decodeName(QByteArray::fromStdString(name))).completeBaseName();
}

QString Outcome(const video::ExportResult& result, const QString& file) {
    const QString skipped = result.stillsSkipped == 0 ? QString()
                                                      : QString(", %1 unreadable %2 skipped")
                                                            .arg(result.stillsSkipped)
                                                            .arg(result.stillsSkipped == 1 ? "still" : "stills");
    if (result.cancelled) return "Video export cancelled; nothing was saved.";
    if (!result.Ok()) return QString("Video not saved: %1%2.").arg(QString::fromStdString(result.error), skipped);
    return QString("Saved %1 frames (%2 x %3) to %4%5.")
        .arg(result.framesWritten)
        .arg(result.size.width)
        .arg(result.size.height)
        .arg(file, skipped);
}

}  // namespace

QWidget* PlayerWindow::BuildExportRow() {
    exportRow_ = new QWidget(this);
    exportProgress_ = new QProgressBar(exportRow_);
    exportProgress_->setFormat("Saving video: %v of %m stills");
    auto* cancel = new QPushButton("Cancel", exportRow_);
    cancel->setObjectName("cancelExport");
    cancel->setFocusPolicy(Qt::NoFocus);
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (job_) job_->Cancel();
    });
    auto* layout = new QHBoxLayout(exportRow_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(exportProgress_, 1);
    layout->addWidget(cancel);
    exportRow_->hide();
    return exportRow_;
}

void PlayerWindow::AskForExport() {
    if (!control_ || job_) return;
    // The desktop's videos folder where there is one, else the home folder: never a folder that is not there.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    const QString name =
        QString("replay-%1-%2.mp4").arg(Stem(control_->StartMarkerTime()), Stem(control_->StopMarkerTime()));
    const int frames = static_cast<int>(control_->ExportFeed().size());
    ExportDialog dialog(QDir(folder).filePath(name), frames, this);
    if (dialog.exec() == QDialog::Accepted) StartExport(dialog.Options());
}

void PlayerWindow::StartExport(video::ExportOptions options) {
    if (!control_ || job_) return;
    std::vector<std::string> stills = control_->ExportFeed();
    if (stills.empty()) {
        SetStatus("Set the start and end markers first.");
        return;
    }
    // The job owns its copy of the paths: markers moved or a day chosen meanwhile do not change the stretch.
    for (std::string& still : stills) still.insert(0, historyDir_);
    options.totalFrames = static_cast<int>(stills.size());
    exportFile_ = QFile::decodeName(QByteArray::fromStdString(options.outputPath));
    exportProgress_->setRange(0, options.totalFrames);
    exportProgress_->setValue(0);
    exportRow_->show();
    saveVideo_->setEnabled(false);
    lastExport_.reset();
    job_ = std::make_unique<ExportJob>(std::move(options), std::move(stills));
    SetStatus(QString("Saving video to %1...").arg(exportFile_));
    exportPoll_.start();
}

void PlayerWindow::PollExport() {
    if (!job_) return exportPoll_.stop();
    const video::ExportProgress progress = job_->Progress();
    exportProgress_->setValue(progress.framesWritten + progress.stillsSkipped);
    const auto result = job_->Finished();
    if (!result) return;
    exportPoll_.stop();
    job_.reset();
    lastExport_ = result;
    exportRow_->hide();
    SetStatus(Outcome(*result, exportFile_));
    ShowMarkers();
}

}  // namespace replayview
