#include "platform/menubar/X11DesktopShield.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "platform/menubar/DesktopShieldAreas.h"
#include "platform/menubar/strip/StripX11.h"
#include "platform/session/x11/X11Session.h"

namespace quillon {

namespace {

// Device pixels of the root window, as the strip counts them.
QRect toDevicePixels(const QRect& rect, double scale) {
    return QRectF(rect.x() * scale, rect.y() * scale, rect.width() * scale, rect.height() * scale).toAlignedRect();
}

QRect toLogical(const QRect& rect, double scale) {
    return QRectF(rect.x() / scale, rect.y() / scale, rect.width() / scale, rect.height() / scale).toAlignedRect();
}

bool isCover(const QWidget* widget) {
    return widget->property(X11DesktopShield::kWindowProperty).toBool();
}

std::unique_ptr<QWidget> makeCover(Qt::WindowFlags flags, const QString& title) {
    auto cover = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint |
                                                        Qt::WindowDoesNotAcceptFocus | flags);
    cover->setProperty(X11DesktopShield::kWindowProperty, true);
    cover->setWindowTitle(title);
    // Nothing is drawn: the surfaces under it show through, and it only takes the presses.
    cover->setAttribute(Qt::WA_TranslucentBackground);
    cover->setAttribute(Qt::WA_ShowWithoutActivating);
    cover->setAttribute(Qt::WA_X11DoNotAcceptFocus);
    return cover;
}

// Qt offers WM_TAKE_FOCUS on every window; a window manager that hands out focus by it
// would give the cover the keyboard on a click.
void dropTakeFocus(QWidget* window) {
    const auto id = session::x11::WindowId(window->winId());
    const session::x11::Atom protocols = session::x11::atom("WM_PROTOCOLS");
    QList<session::x11::Atom> offered = session::x11::atomListProperty(id, protocols);
    if (offered.removeAll(session::x11::atom("WM_TAKE_FOCUS")) == 0) return;
    session::x11::setAtomListProperty(id, protocols, offered);
}

// GNOME Shell's empty desktop is drawn by the compositor and takes nothing on a click.
// Plasma's is a window of plasmashell that takes the keyboard, so a click there already
// shows as a loss of activation and is left alone.
bool desktopHasNoWindow() {
    const QList<QByteArray> names = qgetenv("XDG_CURRENT_DESKTOP").split(':');
    return names.contains(QByteArrayLiteral("GNOME"));
}

}  // namespace

X11DesktopShield::X11DesktopShield() = default;
X11DesktopShield::~X11DesktopShield() = default;

bool X11DesktopShield::applies() {
    if (!strip::runsOnX11()) return false;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // XWayland names its outputs XWAYLAND0, XWAYLAND1, …
    return screen && screen->name().startsWith(QLatin1String("XWAYLAND")) && strip::readWorkArea().has_value();
}

void X11DesktopShield::raise() {
    if (!applies()) {
        lower();
        return;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    const double scale = screen->devicePixelRatio() > 0 ? screen->devicePixelRatio() : 1.0;
    const QRect screenPixels = toDevicePixels(screen->geometry(), scale);
    QList<QRect> own;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && !isCover(widget)) own.append(toDevicePixels(widget->frameGeometry(), scale));
    }
    const QList<QRect> areas = desktopShieldAreas(screenPixels, *strip::readWorkArea(), own);

    if (desktopHasNoWindow()) {
        if (!desktopCover_) {
            desktopCover_ = makeCover({}, QStringLiteral("QuillonTodo desktop cover"));
            desktopCover_->setAttribute(Qt::WA_X11NetWmWindowTypeDesktop);
            desktopCover_->winId();
            dropTakeFocus(desktopCover_.get());
        }
        desktopCover_->setGeometry(screen->geometry());
        desktopCover_->show();
    }

    while (panelCovers_.size() < size_t(areas.size())) {
        panelCovers_.push_back(makeCover(Qt::X11BypassWindowManagerHint, QStringLiteral("QuillonTodo panel cover")));
    }
    for (size_t i = 0; i < panelCovers_.size(); ++i) {
        QWidget* cover = panelCovers_[i].get();
        if (i >= size_t(areas.size())) {
            cover->hide();
            continue;
        }
        cover->setGeometry(toLogical(areas[qsizetype(i)], scale));
        cover->show();
        cover->raise();
    }
}

void X11DesktopShield::lower() {
    for (const auto& cover : panelCovers_) cover->hide();
    if (desktopCover_) desktopCover_->hide();
}

}  // namespace quillon
