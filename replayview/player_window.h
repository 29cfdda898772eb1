#pragma once

// The player's window: the still the control announces, scaled to fit, above the control's own surface;
// a row of the player's buttons; the export's progress; a status line. The window owns the control.

#include <QDate>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

#include "replayview/frame_view.h"
#include "video/export_options.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QProgressBar;
class QPushButton;

namespace replayview {

class ExportJob;
class PaneControl;

class PlayerWindow : public QWidget {
public:
    // Creates the control from the module at `modulePath` (registered first when its ProgID is not) and
    // opens the history folder remembered from the last run, if any.
    explicit PlayerWindow(const std::string& modulePath, QWidget* parent = nullptr);
    ~PlayerWindow() override;

    // Opens a history folder at `day`, or at its newest recorded day, and remembers the folder.
    void OpenHistory(const std::string& folder, std::optional<QDate> day = std::nullopt);
    void OpenDay(const QDate& day);
    // Saves the stretch between the markers with these options; the file, frame rate and size come from
    // the person through the export dialog.
    void StartExport(video::ExportOptions options);

    FrameView& Frame() const { return *frame_; }
    QString StatusText() const;
    bool Exporting() const { return job_ != nullptr; }
    const std::optional<video::ExportResult>& LastExport() const { return lastExport_; }
    PaneControl* Control() const { return control_.get(); }
    // The control's surface below the picture; nullptr while the control has none.
    QWidget* Surface() const { return surface_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControl(const std::string& modulePath);
    QWidget* BuildButtonRow();
    QWidget* BuildExportRow();
    void ChooseFolder();
    void AskForExport();
    void TogglePlay();
    void ShowFrame(const std::string& framePath);
    void ShowLoading(int state);
    void ShowMarkers();
    void PollExport();
    void SetStatus(const QString& text);
    void UpdateTitle();

    std::unique_ptr<PaneControl> control_;
    std::string historyDir_;  // with a trailing "/", as the control joins frame paths to it
    QDate day_;
    QString controlError_;

    FrameView* frame_ = nullptr;
    QPointer<QWidget> surface_;       // the control's; gone when the control takes it down with itself
    QWidget* ownControls_ = nullptr;  // day, steps, speed and markers, for a control without a surface
    QDateEdit* dayEdit_ = nullptr;
    QComboBox* speed_ = nullptr;
    QPushButton* play_ = nullptr;
    QPushButton* saveVideo_ = nullptr;
    QLabel* markers_ = nullptr;
    QWidget* exportRow_ = nullptr;
    QProgressBar* exportProgress_ = nullptr;
    QLabel* status_ = nullptr;

    std::unique_ptr<ExportJob> job_;
    std::optional<video::ExportResult> lastExport_;
    QString exportFile_;
    QTimer exportPoll_;
};

}  // namespace replayview
