#pragma once
// The motto panel's colours are light/dark pairs; this resolves one in the scheme of the
// panel a widget is in.
#include <QColor>

#include "ui-kit/style/DynamicColor.h"

class QWidget;

namespace quillon {

QColor mottoColor(const DynamicColor& color, const QWidget* widget);

}  // namespace quillon
