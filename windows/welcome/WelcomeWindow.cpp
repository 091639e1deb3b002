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
    // Qt closes every window when the application quits; the quit reaches the
    // application object first.
    if (QCoreApplication* application = QCoreApplication::instance()) application->installEventFilter(this);
}

bool WelcomeWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance()) {
        quitting_ = true;
        // When the app goes on after all (another window refused to close), later
        // closes are the user's again.
        QMetaObject::invokeMethod(this, [this] { quitting_ = false; }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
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
    // A quit is not the user closing the welcome: it stays as it was, and nothing here
    // may hold the quit up.
    if (quitting_) {
        event->accept();
        return;
    }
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
