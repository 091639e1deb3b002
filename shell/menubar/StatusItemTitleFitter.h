#pragma once
// Cuts a status-item title to a width, ending it with an ellipsis. Cuts fall only
// between user-perceived characters, so an emoji or a letter with its accent is
// kept or dropped whole.
#include <QFont>
#include <QString>

namespace quillon {

class StatusItemTitleFitter {
public:
    static inline const QString kEllipsis = QStringLiteral("\u2026");

    // Empty for a width of 0 or less; the text itself when it fits; empty when not
    // even the ellipsis fits; otherwise the longest head whose width with the
    // ellipsis fits, followed by the ellipsis. Measures a number of heads that grows
    // with the logarithm of the kept length, so a long title costs little more than a short one.
    static QString head(const QString& text, double width, const QFont& font);
};

}  // namespace quillon
