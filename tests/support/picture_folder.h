#pragma once

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <iostream>
#include <optional>

namespace testing_support {

/// The folder a pictures tool writes into, its first argument. Each picture is named with the device
/// pixel ratio it was made at ("@2x" under QT_SCALE_FACTOR=2), so the 1x and 2x runs share the folder.
class PictureFolder {
public:
    /// The folder named by argv[1], created; nothing (with a usage line on standard error) without one.
    static std::optional<PictureFolder> FromArguments(int argc, char** argv, const char* program) {
        if (argc < 2) {
            std::cerr << "usage: " << program << " FOLDER" << std::endl;
            return std::nullopt;
        }
        PictureFolder folder;
        folder.path_ = QString::fromLocal8Bit(argv[1]);
        QDir().mkpath(folder.path_);
        return folder;
    }

    /// Shows the widget, lets it paint, and writes it as NAME.png; false when it cannot be written.
    bool Save(QWidget& widget, const QString& name) const {
        widget.show();
        QApplication::processEvents();
        const QString suffix = widget.devicePixelRatioF() > 1.5 ? "@2x" : "";
        const QString path = path_ + "/" + name + suffix + ".png";
        const bool saved = widget.grab().save(path);
        std::cout << (saved ? "wrote " : "cannot write ") << path.toStdString() << std::endl;
        return saved;
    }

private:
    QString path_;
};

}  // namespace testing_support
