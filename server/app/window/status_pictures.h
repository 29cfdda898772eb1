#pragma once

#include <QPixmap>

#include "server/app/state/server_state.h"

namespace app {

/// The status display's pictures: a red lamp while busy, amber while coasting, green when idle.
QPixmap StatusPixmap(StatusPicture picture);

/// The window's and splash's product picture with the given caption text.
QPixmap ProductPixmap(const QString& title, const QString& subtitle);

}  // namespace app
