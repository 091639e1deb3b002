/*
 * Lays out a frameless-margin column for one content widget, swaps that widget on request and
 * saves the geometry at each close. The same object is shown and closed repeatedly, so closeEvent
 * may run many times.
 */
#include "shell/app/SettingsWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QVBoxLayout>

namespace quillon {

SettingsWindow::SettingsWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("settings-window"));
    setWindowTitle(QStringLiteral("皮瑞菜单"));
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    resize(kWidth, kHeight);
    const QByteArray saved = QSettings().value(kGeometryKey).toByteArray();
    // Geometry that is absent or that Qt cannot restore leaves the default size, centred in the
    // screen area free of panels and docks.
    if (saved.isEmpty() || !restoreGeometry(saved)) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame(QPoint(), QSize(kWidth, kHeight));
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
}

void SettingsWindow::showPage(SettingsModule page) {
    page_ = page;
}

void SettingsWindow::setContent(QWidget* content) {
    // Passing the current widget again must stop here, or the code below would schedule the widget
    // being shown for deletion.
    if (content_ == content) return;
    if (content_) {
        // Its own handlers may be on the stack (a page's button asked for this).
        content_->hide();
        content_->deleteLater();
    }
    content_ = content;
    if (content_) {
        content_->setParent(this);
        layout()->addWidget(content_);
        content_->show();
    }
}

void SettingsWindow::rememberGeometry() const {
    QSettings().setValue(kGeometryKey, saveGeometry());
}

void SettingsWindow::closeEvent(QCloseEvent* event) {
    rememberGeometry();
    // The window is still visible while this runs, so a handler that depends on it being hidden
    // has to defer that work.
    if (willClose) willClose();
    event->accept();
}

}  // namespace quillon
