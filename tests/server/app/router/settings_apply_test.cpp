// Settings applied in the dialog while the server runs reach the very next request.

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "server/app/settings/settings.h"
#include "tests/server/app/router/router_fixture.h"

namespace router_testing {
namespace {

using SettingsApplyTest = RouterTest;

const std::string kPageHead = "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n";

TEST_F(SettingsApplyTest, MaximumAndPasswordReachTheNextRequest) {
    Start({.MaxConnections = 10});

    app::Mainfrm& window = host->Window();
    QTest::mouseClick(window.findChild<QPushButton*>("SettingsButton"), Qt::LeftButton);
    app::Settings* dialog = window.OpenSettingsDialog();
    ASSERT_NE(dialog, nullptr);
    const auto box = [&](const char* name) { return dialog->findChild<QLineEdit*>(name); };
    box("Port")->setText(QString::number(port));  // the file's port 0 (any) would be refused
    box("Conns")->setText("1");
    QTest::mouseClick(dialog->findChild<QPushButton*>("Apply"), Qt::LeftButton);
    ASSERT_TRUE(messages.shown.empty());

    // Only the first slot may be handed out now: one viewer, then the busy page.
    EXPECT_EQ(ViewerOfPage(Request("/playback.html")).ID, 0);
    EXPECT_EQ(Request("/playback.html"), kPageHead + std::string(kBusyPage));

    auto* require = dialog->findChild<QAbstractButton*>("NeedPassC");
    QTest::mouseClick(require, Qt::LeftButton, {}, QPoint(4, require->height() / 2));
    box("Password")->setText("s3cret");
    box("ConfirmPassword")->setText("s3cret");
    QTest::mouseClick(dialog->findChild<QPushButton*>("OkButton"), Qt::LeftButton);
    ASSERT_TRUE(messages.shown.empty());

    EXPECT_EQ(Request("/stats.html").substr(0, 37), "HTTP/1.0 401 Authorization Required\r\n");
    const std::string admitted = Request("/stats.html", "Authorization: " + BasicAuthorization("any:s3cret") + "\r\n");
    EXPECT_EQ(admitted.substr(0, kPageHead.size()), kPageHead);
}

}  // namespace
}  // namespace router_testing
