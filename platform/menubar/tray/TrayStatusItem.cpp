#include "platform/menubar/tray/TrayStatusItem.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cmath>

#include "platform/menubar/tray/StatusNotifierTitle.h"
#include "platform/menubar/tray/TrayArtwork.h"
#include "platform/menubar/tray/TrayReportedPosition.h"
#include "platform/menubar/tray/TrayStatusBar.h"
#include "platform/menubar/tray/TrayWords.h"

namespace quillon {

namespace {

constexpr int kViewRefreshMilliseconds = 500;

// A position in X11 root pixels as a point in Qt's coordinates (they differ where Qt
// scales a screen): each screen keeps its top-left corner, its size is in pixels / ratio.
QPointF fromDevicePixels(QPoint native) {
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect geometry = screen->geometry();
        const double ratio = screen->devicePixelRatio();
        const QRectF pixels(geometry.topLeft(), QSizeF(geometry.size()) * ratio);
        if (pixels.contains(native)) {
            return QPointF(geometry.topLeft()) + (QPointF(native) - QPointF(geometry.topLeft())) / ratio;
        }
    }
    return QPointF(native);
}


}  // namespace

TrayStatusButton::TrayStatusButton(TrayStatusBar& bar, TrayStatusItem& item)
    : StatusButton(tray::iconSize, &item), bar_(bar), item_(item) {}

QRectF TrayStatusButton::bounds() const {
    return QRectF(0, 0, tray::iconSize, tray::iconSize);
}

std::optional<StatusItemPlace> TrayStatusButton::reportedPlace() const {
    const QRect geometry = item_.iconGeometry();
    if (geometry.isValid() && !geometry.isEmpty()) {
        return StatusItemPlace{QRectF(geometry), StatusItemPlace::Source::iconGeometry};
    }
    if (lastActivation_) return StatusItemPlace{QRectF(*lastActivation_, QSizeF(0, 0)), StatusItemPlace::Source::activation};
    return std::nullopt;
}

std::vector<QImage> TrayStatusButton::iconImages() const {
    const QColor ink = barInkColor(bar_.appearance());
    std::vector<QImage> images;
    images.reserve(tray::iconSides.size());
    if (const std::optional<StatusSquareForm>& form = squareForm(); form && form->draw) {
        for (int side : tray::iconSides) images.push_back(tray::squareFormArtwork(*form, side, ink));
    } else if (QWidget* view = contentView()) {
        const QImage grabbed = view->grab().toImage();
        for (int side : tray::iconSides) images.push_back(tray::fitIntoSquare(grabbed, side));
    } else {
        for (int side : tray::iconSides) images.push_back(tray::trayArtwork(cellContent(), image(), side, ink));
    }
    // On a bar of unknown colour the light ink gets a dark edge, so it reads on any.
    if (bar_.look() == TrayLook::unknown) {
        for (QImage& picture : images) picture = tray::withDarkEdge(picture);
    }
    return images;
}

void TrayStatusButton::changed(Aspect aspect) {
    switch (aspect) {
    case Aspect::image:
    case Aspect::imagePosition:
    case Aspect::title:
    case Aspect::font:
        // A square form of its own is the picture: the bar's drawing does not change it.
        if (!drawnFormKey_) item_.redraw();
        return;
    case Aspect::toolTip:
        item_.updateToolTip();
        return;
    case Aspect::contentView:
        item_.contentViewChanged();
        return;
    case Aspect::accessibility:
        item_.updateToolTip();  // the Title may say it
        return;
    case Aspect::highlight:
        return;  // nothing in a tray icon shows it
    case Aspect::marquee:
    case Aspect::marqueeColumn:
        return;  // a tray icon runs none (supportsMarquee() is false): callers send whole pictures
    }
}

void TrayStatusButton::menuChanged() {
    item_.updateMenu();
}

void TrayStatusButton::squareFormChanged() {
    // A form whose words alone changed (a ticking timer) keeps its picture.
    const std::optional<StatusSquareForm>& form = squareForm();
    const std::optional<QString> key = form && form->draw ? std::optional(form->key) : std::nullopt;
    if (key != drawnFormKey_) {
        drawnFormKey_ = key;
        item_.redraw();
    }
    item_.updateToolTip();
}

QString TrayStatusButton::trayToolTip() const {
    const QString words = squareForm() ? tray::shownOnOneLine(squareForm()->text) : QString();
    QStringList lines = toolTip().split(u'\n');
    for (QString& line : lines) line = tray::shownOnOneLine(line);
    const QString own = lines.join(u'\n');
    if (words.isEmpty()) {
        // A host shows the Title where the tooltip is empty (Plasma), and the Title may lead
        // with a sort key: the tooltip says the item's plain words itself.
        if (!own.isEmpty()) return own;
        const QString title = trayTitle();
        return title.isEmpty() ? QCoreApplication::applicationName() : title;
    }
    if (own.isEmpty() || own == words) return words;
    return words + u'\n' + own;
}

QString TrayStatusButton::trayTitle() const {
    const QString words = squareForm() ? squareForm()->text : QString();
    if (!words.isEmpty()) return tray::shownOnOneLine(words);
    if (!accessibilityLabel().isEmpty()) return tray::shownOnOneLine(accessibilityLabel());
    return tray::shownOnOneLine(toolTip());
}

TrayStatusItem::TrayStatusItem(TrayStatusBar& bar, const QString& autosaveName, double length)
    : StatusItem(autosaveName, length),
      bar_(bar),
      button_(new TrayStatusButton(bar, *this)),
      pacer_(bar.clock(), bar.timers(), [this] { return sendPicture(); }, tray::TrayIconPacer::interval,
             tray::TrayIconPacer::Budget{tray::TrayIconPacer::burstCount, tray::TrayIconPacer::burstRefill}),
      wordsPacer_(bar.clock(), bar.timers(), [this] { return sendWords(); }, tray::TrayIconPacer::wordsInterval) {}

TrayStatusItem::~TrayStatusItem() {
    delete icon_.data();
}

void TrayStatusItem::makeIcon() {
    dropIcon();
    icon_ = new QSystemTrayIcon(this);
    connect(icon_, &QSystemTrayIcon::activated, this, &TrayStatusItem::activated);
    // The first picture goes with the icon (the tray reads it as it takes the icon in).
    if (bar_.trayIsPresent() && sendPicture()) pacer_.noteSent();
    if (sendWords()) wordsPacer_.noteSent();
    updateMenu();
    icon_->setVisible(true);
    // Qt registered the icon's status-notifier item just now: its Title becomes ours.
    title_ = tray::StatusNotifierTitle::takeOverNewest(icon_);
    if (title_) title_->setTitle(titleText());
}

void TrayStatusItem::dropIcon() {
    pacer_.cancel();
    wordsPacer_.cancel();
    delete icon_.data();
    lastImages_.clear();
}

void TrayStatusItem::redraw() {
    if (!icon_ || !bar_.trayIsPresent()) return;
    pacer_.request();
}

bool TrayStatusItem::sendPicture() {
    if (!icon_ || !bar_.trayIsPresent()) return false;
    std::vector<QImage> pictures = button_->iconImages();
    if (pictures == lastImages_) return false;  // same pixels: spare the tray host
    QIcon icon;
    for (const QImage& picture : pictures) icon.addPixmap(QPixmap::fromImage(picture));
    icon_->setIcon(icon);
    lastImages_ = std::move(pictures);
    // A host reads the whole item again for any change it is told of: words waiting for
    // their turn go out with the picture, in the same read.
    if (!sendingWords_ && sendWords()) {
        wordsPacer_.cancel();
        wordsPacer_.noteSent();
    }
    return true;
}

QIcon TrayStatusItem::icon() const {
    return icon_ ? icon_->icon() : QIcon();
}

QRect TrayStatusItem::iconGeometry() const {
    return icon_ ? icon_->geometry() : QRect();
}

std::optional<QString> TrayStatusItem::statusNotifierTitle() const {
    return title_ ? std::optional(title_->title()) : std::nullopt;
}

QString TrayStatusItem::titleText() const {
    const QString words = button_->trayTitle();
    const QString shown = words.isEmpty() ? QCoreApplication::applicationName() : words;
    // A host that sorts its icons by their Titles (Plasma) gets Titles that sort in Menu
    // Bar order, whatever the words after the place say.
    if (!bar_.sortsItemsByTitle()) return shown;
    return QCoreApplication::applicationName() + u' ' + bar_.placeKey(this) + u' ' + shown;
}

bool TrayStatusItem::wordsChanged() const {
    if (!icon_) return false;
    return icon_->toolTip() != button_->trayToolTip() || (title_ && title_->title() != titleText());
}

void TrayStatusItem::placeChanged() {
    // On such a host the order of the Titles is the order of the icons: told at once.
    if (title_ && bar_.sortsItemsByTitle()) title_->setTitle(titleText());
}

void TrayStatusItem::updateToolTip() {
    if (wordsChanged()) wordsPacer_.request();
}

bool TrayStatusItem::sendWords() {
    if (!wordsChanged()) return false;
    const QString text = button_->trayToolTip();
    if (icon_->toolTip() != text) icon_->setToolTip(text);
    if (title_) title_->setTitle(titleText());
    // And a picture waiting for its turn goes out with the words, in the same read.
    if (pacer_.isWaiting()) {
        sendingWords_ = true;
        const bool sent = sendPicture();
        sendingWords_ = false;
        pacer_.cancel();
        if (sent) pacer_.noteSent();
    }
    return true;
}

void TrayStatusItem::updateMenu() {
    if (icon_ && icon_->contextMenu() != button_->menu()) icon_->setContextMenu(button_->menu());
}

void TrayStatusItem::contentViewChanged() {
    QWidget* view = button_->contentView();
    if (!view) {
        delete viewRefresh_;
        viewRefresh_ = nullptr;
        redraw();
        return;
    }
    view->resize(QSize(int(std::ceil(std::max(occupiedWidth(), tray::iconSize))), int(tray::iconSize)));
    if (!viewRefresh_) {
        viewRefresh_ = new QTimer(this);
        viewRefresh_->setInterval(kViewRefreshMilliseconds);
        connect(viewRefresh_, &QTimer::timeout, this, &TrayStatusItem::redraw);
    }
    viewRefresh_->start();
    redraw();
}

void TrayStatusItem::visibilityChanged() {
    // A tray puts an icon shown again at one end: the bar makes it where it belongs.
    bar_.itemVisibilityChanged();
}

void TrayStatusItem::activated(QSystemTrayIcon::ActivationReason reason) {
    // Taken first: it belongs to this activation whatever the reason.
    const std::optional<QPoint> reported = tray::takeReportedPosition();
    StatusClick click;
    click.modifiers = QGuiApplication::queryKeyboardModifiers();
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        click.kind = StatusClick::Kind::primary;
        break;
    case QSystemTrayIcon::Context:
        click.kind = StatusClick::Kind::secondary;
        break;
    default:
        return;
    }
    // A place inside the icon (waybar) would put the panel at the screen's left edge; the
    // pointer is no better there (XWayland does not see it over the bar): no place at all.
    if (reported && bar_.reportsClicksInsideTheIcon()) button_->noteActivation(std::nullopt);
    else button_->noteActivation(reported ? fromDevicePixels(*reported) : QPointF(QCursor::pos()));
    // The host (or Qt's own tray window) shows an item's menu itself.
    if (click.kind == StatusClick::Kind::secondary && button_->menu()) return;
    button_->sendClick(click);
}

}  // namespace quillon
