#pragma once

#include <QDialog>

#include "platform/automation/object.h"

namespace replaypane {

// The window the "Properties" verb opens: the control's property page under its caption, with OK,
// Cancel and Apply. The page exchanges no properties, so none of the buttons changes anything.
class PropertyFrame : public QDialog {
public:
    PropertyFrame(const platform::automation::PropertyPageDescription& page, const QString& objectName,
                  QWidget* parent);
};

// A dialog template's size in pixels for its font: a horizontal unit is a quarter of the font's
// average character width, a vertical one an eighth of its height.
QSize DialogUnitsToPixels(QSize units, const QFont& font);

}  // namespace replaypane
