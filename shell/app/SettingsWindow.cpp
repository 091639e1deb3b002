#include "shell/app/SettingsWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

namespace quillon {

SettingsWindow::SettingsWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("settings-window"));
    setWindowTitle(QStringLiteral("皮瑞菜单"));
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    resize(kWidth, kHeight);
    const QByteArray saved = QSettings().value(kGeometryKey).toByteArray();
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

void SettingsWindow::rememberGeometry() const {
    QSettings().setValue(kGeometryKey, saveGeometry());
}

void SettingsWindow::closeEvent(QCloseEvent* event) {
    rememberGeometry();
    if (willClose) willClose();
    event->accept();
}

}  // namespace quillon
