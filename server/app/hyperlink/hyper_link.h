#pragma once

#include <QFont>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "server/app/hyperlink/property_bag.h"

namespace app {

class LinkLabel;

/// A label that looks like a web link (the browser's link colour, underlined) and opens its `URL` through
/// the shell when clicked, or when Enter is pressed while it has the focus; it shows a focus rectangle
/// while it has the focus. Every property set is announced under its name, so that a form knows it changed.
class HyperLink : public QWidget {
public:
    enum Alignment : std::int32_t { kLeft = 0, kRight = 1, kCentre = 2 };

    explicit HyperLink(QWidget* parent = nullptr);

    std::string Caption() const;
    void SetCaption(std::string_view caption);
    const std::string& URL() const { return url_; }
    void SetURL(std::string_view url);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    std::int32_t Alignment() const { return alignment_; }
    void SetAlignment(std::int32_t alignment);
    QFont Font() const;
    void SetFont(const QFont& font);
    std::uint32_t BackColor() const { return backColor_; }
    void SetBackColor(std::uint32_t colour);

    /// The properties a form stores, read in their stored order with their defaults ("Font" defaults to
    /// `ambientFont`), and written back in that order. The alignment is not among them.
    void ReadProperties(const PropertyBag& bag, const QFont& ambientFont);
    void WriteProperties(PropertyBag& bag) const;

    /// Runs with the property's name after each set.
    std::function<void(std::string_view property)> PropertyChanged;
    /// Runs after the shell has been asked to open `URL`.
    std::function<void()> Clicked;

    /// The colour the caption is drawn in.
    QColor LinkColour() const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class LinkLabel;
    void Open();
    void Layout();
    void Announce(std::string_view property);

    LinkLabel* Link_ = nullptr;
    std::string url_;
    bool autoSize_ = false;
    std::int32_t alignment_ = kLeft;
    std::uint32_t backColor_;
    bool focused_ = false;
};

}  // namespace app
