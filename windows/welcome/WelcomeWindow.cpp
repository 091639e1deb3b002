#include "windows/welcome/WelcomeWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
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
    // Return reaches the content's default button even when the window itself has the key.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        QKeyEvent forwarded(event->type(), event->key(), event->modifiers(), event->text());
        QCoreApplication::sendEvent(content_, &forwarded);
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
