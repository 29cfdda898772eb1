#include "server/imaging/message_box.h"

#include <cstdio>

#include <QApplication>
#include <QMessageBox>

void ShowMessageBox(const std::string& text) {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr ||
      QGuiApplication::platformName() == QLatin1String("offscreen")) {
    std::fprintf(stderr, "%s\n", text.c_str());
    return;
  }
  QMessageBox::information(nullptr, QApplication::applicationName(), QString::fromLatin1(text), QMessageBox::Ok);
}
