#include "windows/welcome/WelcomeLayout.h"

#include <algorithm>

namespace quillon {

int WelcomeLayout::gridHeight(int count) {
    const int rows = (std::max(count, 0) + 1) / 2;
    return std::min(rows * rowHeight, gridCap);
}

int WelcomeLayout::height(int count, bool hasMessage) {
    return gridHeight(count) + headerHeight + footerGap + footerHeight + bottomMargin + (hasMessage ? messageHeight : 0);
}

void WelcomeLayout::resize(QWidget& window, int count, bool hasMessage) {
    // Qt's y grows downwards, so keeping the top edge keeps y.
    const QRect frame = window.geometry();
    // No resize handle: the window is exactly as large as its content.
    window.setFixedSize(width, height(count, hasMessage));
    window.setGeometry(frame.x(), frame.y(), width, height(count, hasMessage));
}

}  // namespace quillon
