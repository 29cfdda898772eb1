#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "server/app/auth/password.h"
#include "server/app/settings/settings.h"
#include "tests/server/app/recorded_messages.h"

namespace settings_testing {

/// The settings dialog over a configuration of the test's, with every message recorded.
class SettingsTest : public testing::Test {
protected:
    SettingsTest() {
        config.HistoryDir = "/history/";
        config.FeedDir = "/feeds/";
        config.Password = app::ScramblePassword("old");
    }

    app::Settings& Open() {
        dialog = std::make_unique<app::Settings>(config, messages);
        dialog->show();
        return *dialog;
    }

    template <typename Widget>
    Widget* Find(const char* name) {
        auto* widget = dialog->findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    /// Replaces a box's text the way an operator does: select everything, type over it.
    void Type(const char* box, const std::string& text) {
        auto* edit = Find<QLineEdit>(box);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromLatin1(text.c_str()));
    }

    void Click(const char* button) { QTest::mouseClick(Find<QAbstractButton>(button), Qt::LeftButton); }

    /// Clicks a check box or option button where an operator would, on its box, after turning to its page.
    void Tick(const char* name) {
        auto* button = Find<QAbstractButton>(name);
        auto* tabs = Find<QTabWidget>("Tabs");
        for (int page = 0; page < tabs->count(); ++page)
            if (tabs->widget(page)->isAncestorOf(button)) tabs->setCurrentIndex(page);
        ASSERT_TRUE(button->isVisible()) << name;
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& message : messages.shown) texts.push_back(message.text);
        return texts;
    }

    app::Configuration config;
    testing_support::RecordedMessages messages;
    std::unique_ptr<app::Settings> dialog;
};

/// A step for the modal driver: the folder browser chooses `folder`; `title` receives its caption.
inline auto ChooseFolder(std::string folder, std::string* title = nullptr) {
    return [folder, title](QWidget* modal) {
        auto* browser = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(browser, nullptr) << "expected the folder browser, got " << modal->metaObject()->className();
        if (title) *title = browser->windowTitle().toStdString();
        browser->setDirectory(QString::fromStdString(folder));
        static_cast<QDialog*>(browser)->accept();
    };
}

/// A step for the modal driver: the browser is cancelled.
inline void CancelBrowser(QWidget* modal) {
    ASSERT_NE(qobject_cast<QFileDialog*>(modal), nullptr);
    qobject_cast<QDialog*>(modal)->reject();
}

/// A step for the modal driver: in the profile dialog, click `entry` (none when empty), then OK.
inline auto ChooseProfile(std::string entry) {
    return [entry](QWidget* modal) {
        auto* list = modal->findChild<QListWidget*>("ProfilesList");
        ASSERT_NE(list, nullptr) << "expected the profile dialog, got " << modal->metaObject()->className();
        if (!entry.empty()) {
            const auto found = list->findItems(QString::fromStdString(entry), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << entry;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
        }
        QTest::mouseClick(modal->findChild<QPushButton*>("OkButton"), Qt::LeftButton);
    };
}

}  // namespace settings_testing
