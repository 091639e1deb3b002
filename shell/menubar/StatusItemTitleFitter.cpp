/*
 * Shortens a title by measuring it whole first, and searches for a cut only when it is too wide.
 */
#include "shell/menubar/StatusItemTitleFitter.h"

#include <optional>

#include "shell/menubar/MenuBarTextLayout.h"
#include "ui-kit/text/TextHeadFit.h"

namespace quillon {

QString StatusItemTitleFitter::head(const QString& text, double width, const QFont& font) {
    // The negated test also sends a NaN width here.
    if (!(width > 0)) return QString();
    if (MenuBarTextLayout::width(text, font) <= width) return text;
    const std::optional<qsizetype> kept = TextHeadFit::headBeforeEllipsis(
        text, kEllipsis, width, [&font](const QString& candidate) { return MenuBarTextLayout::width(candidate, font); });
    return kept ? text.left(*kept) + kEllipsis : QString();
}

}  // namespace quillon
