/*
 * Builds the dialog for the Properties verb from a page description. The page's static texts are
 * stacked and word-wrapped on one tab, with OK, Cancel and Apply below. The tab's size comes from
 * the page's dialog-unit template, scaled by the page font.
 */
#include "control/surface/property_frame.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace replaypane {

QSize DialogUnitsToPixels(QSize units, const QFont& font) {
    const QFontMetricsF metrics(font);
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The average is the 52 letters' total advance divided by 52. If they span 364 px, the average
    // is 7, and 210 horizontal units give qRound(210 * 7 / 4) = 368 px.
    const double averageWidth = metrics.horizontalAdvance(alphabet) / alphabet.size();
    return {qRound(units.width() * averageWidth / 4), qRound(units.height() * metrics.height() / 8)};
}

PropertyFrame::PropertyFrame(const platform::automation::PropertyPageDescription& page, const QString& objectName,
                             QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(objectName + QStringLiteral(" Properties"));
    QFont pageFont = font();
    pageFont.setPointSize(page.fontPoints);

    auto* pageWidget = new QWidget;
    pageWidget->setObjectName(QStringLiteral("propertyPage"));
    pageWidget->setFont(pageFont);
    // Measured with the page's own point size, not the dialog's, because the template's units
    // belong to the page font.
    pageWidget->setFixedSize(DialogUnitsToPixels({page.width, page.height}, pageFont));
    auto* pageLayout = new QVBoxLayout(pageWidget);
    for (const std::string& text : page.staticTexts) {
        auto* label = new QLabel(QString::fromLatin1(text), pageWidget);
        label->setWordWrap(true);
        pageLayout->addWidget(label);
    }
    pageLayout->addStretch();

    auto* pages = new QTabWidget(this);
    pages->addTab(pageWidget, QString::fromLatin1(page.caption));
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(buttons);
    // The fixed-size constraint makes the dialog exactly as large as the tab and buttons need, so
    // the fixed-size page is never stretched or clipped.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace replaypane
