#pragma once
// A font whose advances are known, so that line breaks in tests do not depend on the
// machine's UI font: Noto Sans Mono CJK SC (fonts-noto-cjk) draws Latin letters half an em
// wide and Han characters one em wide.
#include <QFont>
#include <QFontInfo>
#include <QString>

namespace quillon::testing {

inline const QString monoFamily = QStringLiteral("Noto Sans Mono CJK SC");

inline QFont monoFont(int pixels) {
    QFont font(monoFamily);
    font.setPixelSize(pixels);
    return font;
}

inline bool monoFontInstalled() { return QFontInfo(monoFont(20)).family() == monoFamily; }

}  // namespace quillon::testing
