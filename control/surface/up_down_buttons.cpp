/*
 * Builds a margin-free vertical pair of arrow buttons that split the widget's height and share one
 * step callback: +1 for the upper, -1 for the lower.
 */
#include "control/surface/up_down_buttons.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace replaypane {

UpDownButtons::UpDownButtons(std::function<void(int)> step, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const auto& [arrow, delta] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
        auto* button = new QToolButton(this);
        button->setArrowType(arrow);
        // Holding an arrow repeats its clicks. NoFocus leaves keyboard focus on the number box
        // beside it.
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        connect(button, &QToolButton::clicked, this, [step, delta = delta] { step(delta); });
        layout->addWidget(button);
    }
}

}  // namespace replaypane
