#pragma once
// The title of a status item. One run of text with the attributes the menu-bar
// drawing needs: a font (none: the button's font), a colour (none: the bar's ink),
// a baseline offset (positive moves the text up) and extra space after the first
// character (the kern that lines a two-space lead up with separately drawn text).
#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

namespace quillon {

struct StatusItemTitle {
    QString text;
    std::optional<QFont> font;
    std::optional<QColor> color;
    double baselineOffset = 0;
    double firstCharacterKern = 0;

    StatusItemTitle() = default;
    StatusItemTitle(QString plain) : text(std::move(plain)) {}  // NOLINT: a plain title converts

    bool isEmpty() const { return text.isEmpty(); }
    bool operator==(const StatusItemTitle& other) const;
};

}  // namespace quillon
