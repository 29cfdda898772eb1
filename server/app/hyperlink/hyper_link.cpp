/*
 * Wraps a LinkLabel child that fills the widget and draws the caption. Each setter pushes its
 * value into the label's text, palette, font or alignment, re-runs Layout where the size can
 * change, and then announces the property's name through PropertyChanged. A left click on the
 * label and Enter or Return on the widget both go through Open, which hands url_ to the shell and
 * then runs Clicked. The widget's focus events set focused_, and the label reads it when it
 * paints.
 */
#include "server/app/hyperlink/hyper_link.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

#include "platform/shell/shell.h"
#include "server/app/hyperlink/link_colours.h"

namespace app {

/// The caption. It draws the focus rectangle itself, over its text, while the link has the focus: the
/// rectangle runs from one pixel below the top to one pixel above the bottom.
class LinkLabel : public QLabel {
public:
    explicit LinkLabel(HyperLink* link) : QLabel(link), link_(link) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        if (!link_->focused_) return;
        // A dotted frame in the caption's colour, whatever the style: some styles draw focus only after a
        // key press, and the link shows it for a click as well.
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        painter.drawRect(QRect(0, 1, width() - 1, height() - 3));
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The release counts only while the pointer is still over the label, so pressing and then
        // dragging off cancels the open.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) link_->Open();
    }

private:
    HyperLink* link_;
};

namespace {

QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr std::string_view kDefaultCaption = "Link";

}  // namespace

// backColor_ is set in the initialiser list because the constructor body builds the label's
// palette from it. StrongFocus lets both Tab and a click give the link the focus.
HyperLink::HyperLink(QWidget* parent) : QWidget(parent), backColor_(kButtonFaceColour) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // The label is a child of this widget, so Qt deletes it together with the widget.
    Link_ = new LinkLabel(this);
    Link_->setObjectName("Link");
    // Without an auto-filled background the label would stay transparent and never paint the
    // Window colour that carries BackColor.
    Link_->setAutoFillBackground(true);
    Link_->setText(Latin1(kDefaultCaption));
    QPalette colours = Link_->palette();
    colours.setColor(QPalette::WindowText, BrowserLinkColour());
    // System colour indexes are resolved against the widget's own palette, while the result is set
    // on the label.
    colours.setColor(QPalette::Window, ColourOfStored(backColor_, palette()));
    Link_->setPalette(colours);
    QFont underlined = Link_->font();
    underlined.setUnderline(true);
    Link_->setFont(underlined);
    // autoSize_ is still false here, so this only lifts the size limits and stretches the label
    // over the widget.
    Layout();
}

std::string HyperLink::Caption() const {
    return Link_->text().toLatin1().toStdString();
}

void HyperLink::SetCaption(std::string_view caption) {
    Link_->setText(Latin1(caption));
    Layout();
    Announce("Caption");
}

void HyperLink::SetURL(std::string_view url) {
    url_ = url;
    Announce("URL");
}

bool HyperLink::Enabled() const {
    return Link_->isEnabled();
}

void HyperLink::SetEnabled(bool enabled) {
    Link_->setEnabled(enabled);
    Announce("Enabled");
}

void HyperLink::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    Layout();
    Announce("AutoSize");
}

void HyperLink::SetAlignment(std::int32_t alignment) {
    // The value is narrowed to 16 bits before it is compared, so 65537 becomes 1 and aligns right.
    // Any value other than kRight or kCentre, such as 7, aligns left.
    alignment_ = static_cast<std::int16_t>(alignment);
    const Qt::Alignment horizontal = alignment_ == kRight    ? Qt::AlignRight
                                     : alignment_ == kCentre ? Qt::AlignHCenter
                                                             : Qt::AlignLeft;
    Link_->setAlignment(horizontal | Qt::AlignVCenter);
    Announce("Alignment");
}

QFont HyperLink::Font() const {
    return Link_->font();
}

void HyperLink::SetFont(const QFont& font) {
    Link_->setFont(font);
    Layout();
    Announce("Font");
}

void HyperLink::SetBackColor(std::uint32_t colour) {
    backColor_ = colour;
    QPalette colours = Link_->palette();
    colours.setColor(QPalette::Window, ColourOfStored(colour, palette()));
    Link_->setPalette(colours);
    Announce("BackColor");
}

QColor HyperLink::LinkColour() const {
    return Link_->palette().color(QPalette::WindowText);
}

void HyperLink::ReadProperties(const PropertyBag& bag, const QFont& ambientFont) {
    // Loading is not a change: the form is not marked as modified.
    auto announce = std::exchange(PropertyChanged, nullptr);
    SetEnabled(bag.Read<bool>("Enabled", true));
    SetCaption(bag.Read<std::string>("Caption", std::string(kDefaultCaption)));
    SetAutoSize(bag.Read<bool>("AutoSize", false));
    SetURL(bag.Read<std::string>("URL", ""));
    QFont font = ambientFont;
    const std::string stored = bag.Read<std::string>("Font", "");
    if (!stored.empty()) font.fromString(Latin1(stored));
    // Font is set last, so its Layout runs with the caption and auto-size already in place.
    SetFont(font);
    SetBackColor(
        static_cast<std::uint32_t>(bag.Read<std::int32_t>("BackColor", static_cast<std::int32_t>(kButtonFaceColour))));
}

void HyperLink::WriteProperties(PropertyBag& bag) const {
    bag.Write("Enabled", Enabled());
    bag.Write("Caption", Caption());
    bag.Write("AutoSize", autoSize_);
    bag.Write("URL", url_);
    bag.Write("Font", Font().toString().toLatin1().toStdString());
    bag.Write("BackColor", static_cast<std::int32_t>(backColor_));
}

void HyperLink::Open() {
    // As the shell call it stands for, a failure to open is not reported.
    platform::shell::OpenWithDesktop(url_);
    if (Clicked) Clicked();
}

void HyperLink::Announce(std::string_view property) {
    if (PropertyChanged) PropertyChanged(property);
}

void HyperLink::Layout() {
    // Auto-size snaps the widget to the label's size hint while keeping the edge the alignment
    // names. For example, with width 100 and a hint of 60, widthChange is 40: right alignment
    // moves x by 40 and centre alignment by 20. The bottom or middle is kept in the same way.
    if (autoSize_) {
        const QSize label = Link_->sizeHint();
        const int widthChange = width() - label.width();
        const int heightChange = height() - label.height();
        if (alignment_ == kRight) move(x() + widthChange, y() + heightChange);
        if (alignment_ == kCentre) move(x() + widthChange / 2, y() + heightChange / 2);
        setFixedSize(label);
    } else {
        // This undoes the fixed size an earlier auto-size set, so the form can resize the link
        // again.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    Link_->setGeometry(0, 0, width(), height());
    update();
}

void HyperLink::focusInEvent(QFocusEvent* event) {
    focused_ = true;
    // Repainting the label makes its paintEvent add or drop the dotted focus rectangle.
    Link_->update();
    QWidget::focusInEvent(event);
}

void HyperLink::focusOutEvent(QFocusEvent* event) {
    focused_ = false;
    Link_->update();
    QWidget::focusOutEvent(event);
}

void HyperLink::keyPressEvent(QKeyEvent* event) {
    // Return and keypad Enter are taken here and not passed on. Every other key goes to QWidget.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Open();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HyperLink::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Keeps the label covering the whole widget after any resize, including one made by the form.
    Link_->setGeometry(0, 0, width(), height());
}

}  // namespace app
