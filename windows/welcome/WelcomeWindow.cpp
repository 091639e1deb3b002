#include "windows/welcome/WelcomeWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace quillon {

WelcomeWindow::WelcomeWindow(QWidget* content, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      content_(content) {
    setObjectName(QStringLiteral("welcome-window"));
    content_->setParent(this);
    content_->move(0, 0);
    setFocusProxy(content_);
}

void WelcomeWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        dismissWelcome();
        return;
    }
    QWidget::keyPressEvent(event);
}

void WelcomeWindow::closeEvent(QCloseEvent* event) {
    if (!shouldClose()) {
        event->ignore();
        return;
    }
    willClose();
    event->accept();
}

void WelcomeWindow::resizeEvent(QResizeEvent* event) {
    content_->resize(size());
    QWidget::resizeEvent(event);
}

}  // namespace quillon
