/*
 * Reads screens, pointer, buttons and modifiers from Qt as plain values, and calls back when the
 * screens change. The screen list is a snapshot with the primary screen first, so a caller reads
 * it again after each callback.
 */
#include "platform/menubar/QtDesktop.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace quillon {

namespace {

ScreenInfo describe(const QScreen* screen) {
    ScreenInfo info;
    info.name = screen->name();
    info.frame = QRectF(screen->geometry());
    info.visibleFrame = QRectF(screen->availableGeometry());
    info.scale = screen->devicePixelRatio();
    info.refreshRate = screen->refreshRate();
    return info;
}

void watchScreen(QScreen* screen, QObject* context, const std::function<void()>& changed) {
    QObject::connect(screen, &QScreen::geometryChanged, context, changed);
    QObject::connect(screen, &QScreen::availableGeometryChanged, context, changed);
    QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, context, changed);
    QObject::connect(screen, &QScreen::refreshRateChanged, context, changed);
}

}  // namespace

QList<ScreenInfo> qtScreens(double topBand) {
    QList<ScreenInfo> result;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) return result;
    ScreenInfo main = describe(primary);
    // Keeps the band free where the desktop reserves less than that. With a frame top of 0 and a
    // topBand of 30, a visible top of 0 moves to 30, while one of 40 stays.
    const double bandBottom = main.frame.top() + topBand;
    if (topBand > 0 && main.visibleFrame.top() < bandBottom) {
        const double bottom = main.visibleFrame.bottom();
        // The bottom edge stays put, and the cap keeps a band taller than the area from giving a
        // negative height.
        main.visibleFrame.setTop(std::min(bandBottom, bottom));
    }
    result.append(main);
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary) result.append(describe(screen));
    }
    return result;
}

QPointF qtMouseLocation() {
    return QPointF(QCursor::pos());
}

Qt::MouseButtons qtPressedMouseButtons() {
    return QGuiApplication::mouseButtons();
}

Qt::KeyboardModifiers qtModifierFlags() {
    // Asks the window system for the keys held now, rather than the state as of the last event Qt
    // handled.
    return QGuiApplication::queryKeyboardModifiers();
}

void watchScreenParameters(QObject* context, std::function<void()> changed) {
    auto* app = qGuiApp;
    if (!app) return;
    // A screen plugged in later needs its own connections, made before the callback runs.
    // Destroying the context ends them all.
    QObject::connect(app, &QGuiApplication::screenAdded, context, [context, changed](QScreen* screen) {
        watchScreen(screen, context, changed);
        changed();
    });
    QObject::connect(app, &QGuiApplication::screenRemoved, context, [changed](QScreen*) { changed(); });
    QObject::connect(app, &QGuiApplication::primaryScreenChanged, context, [changed](QScreen*) { changed(); });
    for (QScreen* screen : QGuiApplication::screens()) watchScreen(screen, context, changed);
}

}  // namespace quillon
