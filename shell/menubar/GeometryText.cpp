/*
 * Formats geometry for log fields through one number helper, which settles the special values
 * before converting the rest without regard to locale.
 */
#include "shell/menubar/GeometryText.h"

#include <charconv>
#include <cmath>

namespace quillon {

namespace {

QString number(double value) {
    if (std::isnan(value)) return QStringLiteral("nan");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    // Negative zero compares equal to zero, so this assignment replaces it with the positive one.
    if (value == 0) value = 0;  // no "-0"
    char buffer[32];
    // The shortest form that reads back as the same double takes at most 24 characters, so the
    // buffer cannot run out.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

}  // namespace

QString pointText(QPointF point) {
    return QStringLiteral("{%1, %2}").arg(number(point.x()), number(point.y()));
}

QString rectText(const QRectF& rect) {
    return QStringLiteral("{{%1, %2}, {%3, %4}}")
        .arg(number(rect.x()), number(rect.y()), number(rect.width()), number(rect.height()));
}

QString flagText(bool flag) {
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}

}  // namespace quillon
