#include "platform/menubar/tray/TrayStatusBar.h"

#include <algorithm>
#include <utility>

#include "platform/menubar/MenuTrackingWatcher.h"
#include "platform/menubar/QtDesktop.h"
#include "platform/menubar/tray/DesktopTrayBackground.h"
#include "platform/menubar/SwayUsableAreas.h"
#include "platform/menubar/tray/DesktopTrayHost.h"
#include "platform/menubar/tray/TrayArtwork.h"
#include "platform/menubar/tray/TrayIconPacer.h"
#include "platform/menubar/tray/TrayReportedPosition.h"
#include "platform/menubar/tray/TrayStatusItem.h"

namespace quillon {

namespace {

// A panel that starts (or restarts) registers its status-notifier watcher and takes
// the XEmbed selection within moments of each other: the icons are made once both
// are there, so Qt sees the watcher when it picks the kind of tray for its first icon.
constexpr double kTraySettleSeconds = 0.5;
// Between the icons made one after another.
constexpr double kIconSpacingSeconds = 0.1;

}  // namespace

TrayStatusBar::TrayStatusBar(TrayServices services, QObject* parent)
    : StatusBar(parent),
      clock_(services.clock ? services.clock : &SystemClock::shared()),
      timers_(services.timers ? services.timers : &QtTimerSource::shared()),
      host_(services.host ? std::move(services.host) : std::make_unique<DesktopTrayHost>()),
      background_(services.background ? std::move(services.background) : std::make_unique<DesktopTrayBackground>()),
      arrange_(timers_->makeTimer()),
      menuTracking_(new MenuTrackingWatcher(this)),
      swayAreas_(new SwayUsableAreas(this)) {
    connect(menuTracking_, &MenuTrackingWatcher::began, this, &StatusBar::menuTrackingBegan);
    connect(menuTracking_, &MenuTrackingWatcher::ended, this, &StatusBar::menuTrackingEnded);
    tray::watchReportedPositions();
    watchScreenParameters(this, [this] {
        for (TrayStatusItem* item : items_) item->redraw();
        emit screenParametersChanged();
    });
    arrange_->setCallback([this] { arrangeIcons(); });
    // A tray that appears knows none of our icons (a restarted panel forgot them).
    connect(host_.get(), &TrayHost::appeared, this, [this] {
        arrangeSoon(kTraySettleSeconds, true);
        emit itemsShownChanged();
    });
    // A host that registers with a watcher that stayed (plasmashell restarted, kded kept
    // the watcher) shows the icons it finds in an order of its own: all are made anew, in
    // order, once it settled.
    connect(host_.get(), &TrayHost::hostRegistered, this, [this] {
        if (host_->hasStatusNotifierHost()) arrangeSoon(kTraySettleSeconds, true);
    });
    // Icons of a tray that went away are dropped: Qt would otherwise register them again
    // by themselves, all at once and in no particular order, when it comes back.
    connect(host_.get(), &TrayHost::vanished, this, [this] {
        arrange_->stop();
        for (TrayStatusItem* item : shown_) item->dropIcon();
        shown_.clear();
        emit itemsShownChanged();
    });
    connect(background_.get(), &TrayBackground::changed, this, &TrayStatusBar::followBackground);
    followBackground();
    // Asked at once, so the first panel opens inside the room sway's bars leave.
    connect(swayAreas_, &SwayUsableAreas::changed, this, &StatusBar::screenParametersChanged);
    swayAreas_->refresh();
}

TrayStatusBar::~TrayStatusBar() {
    for (TrayStatusItem* item : items_) delete item;
}

double TrayStatusBar::picturePeriod() const {
    return tray::TrayIconPacer::interval;
}

double TrayStatusBar::thickness() const {
    return tray::iconSize;
}

StatusItem* TrayStatusBar::addItem(const QString& autosaveName, double length, StatusItemPlacement placement) {
    auto* item = new TrayStatusItem(*this, autosaveName, length);
    auto at = std::find(items_.begin(), items_.end(), placement.leftOf);
    if (at == items_.end()) at = items_.begin();  // as the strip does: left of all
    items_.insert(at, item);
    placesChanged();
    arrangeSoon(0);
    return item;
}

void TrayStatusBar::removeItem(StatusItem* item) {
    const auto found = std::find(items_.begin(), items_.end(), item);
    if (found == items_.end()) return;
    TrayStatusItem* removed = *found;
    items_.erase(found);
    // The tray drops its icon and keeps the others where they are.
    shown_.erase(std::remove(shown_.begin(), shown_.end(), removed), shown_.end());
    removed->dropIcon();
    removed->button()->blockSignals(true);
    removed->deleteLater();
    placesChanged();
}

QString TrayStatusBar::placeKey(const TrayStatusItem* item) const {
    const auto found = std::find(items_.begin(), items_.end(), item);
    const int width = std::max(2, int(QString::number(items_.size()).size()));
    return QStringLiteral("%1").arg(int(found - items_.begin()) + 1, width, 10, QLatin1Char('0'));
}

void TrayStatusBar::placesChanged() {
    for (TrayStatusItem* item : items_) item->placeChanged();
}

QList<StatusItem*> TrayStatusBar::orderedItems() const {
    QList<StatusItem*> items;
    for (TrayStatusItem* item : items_) items.append(item);
    return items;
}

QList<StatusItem*> TrayStatusBar::iconOrder() const {
    QList<StatusItem*> items;
    for (TrayStatusItem* item : shown_) items.append(item);
    return items;
}

void TrayStatusBar::arrangeSoon(double seconds, bool anew) {
    arrangeAnew_ = arrangeAnew_ || anew;
    // A sooner arrangement already waiting serves a later request as well.
    if (arrange_->isActive() && !anew) return;
    arrange_->start(seconds, false);
}

void TrayStatusBar::arrangeIcons() {
    const bool anew = std::exchange(arrangeAnew_, false);
    if (!host_->isPresent()) return;  // made when a tray appears
    // A tray that puts a new icon left of the others gets them right to left; one that
    // puts it on the right (waybar), left to right.
    std::vector<TrayStatusItem*> wanted;
    for (TrayStatusItem* item : items_) {
        if (item->isVisible()) wanted.push_back(item);
    }
    if (!host_->placesNewIconsRight()) std::reverse(wanted.begin(), wanted.end());
    if (anew) {
        for (TrayStatusItem* item : shown_) item->dropIcon();
        shown_.clear();
    }
    // Icons already in their order stay; from the first one out of place on, all are
    // made again, since a tray puts each new icon at one end.
    size_t kept = 0;
    while (kept < shown_.size() && kept < wanted.size() && shown_[kept] == wanted[kept]) ++kept;
    for (size_t i = kept; i < shown_.size(); ++i) shown_[i]->dropIcon();
    shown_.resize(kept);
    if (kept == wanted.size()) return;
    // One icon at a time: a status-notifier icon registers from a bus connection of its
    // own, so icons made at once could reach the host in any order.
    wanted[kept]->makeIcon();
    shown_.push_back(wanted[kept]);
    if (kept + 1 < wanted.size()) arrange_->start(kIconSpacingSeconds, false);
}

void TrayStatusBar::followBackground() {
    const BarAppearance before = appearance();
    // Light ink on a bar of unknown colour: the icons add a dark edge to it.
    setBackgroundAppearance(background_->look() == TrayLook::light ? BarAppearance::light : BarAppearance::dark);
    // Between dark and unknown the appearance stays; the edge comes or goes.
    if (appearance() == before) appearanceWasSet();
}

QList<ScreenInfo> TrayStatusBar::screens() const {
    QList<ScreenInfo> screens = qtScreens(0);
    // sway tells X clients of no work area: the room its bars leave comes from its own
    // socket, asked again at most once a second (a panel's animation asks on every frame)
    // and never waited for; a new answer comes as screenParametersChanged.
    swayAreas_->refresh();
    for (ScreenInfo& screen : screens) {
        for (const QRect& area : swayAreas_->areas()) {
            if (!screen.frame.contains(QRectF(area).center())) continue;
            const QRectF usable = screen.visibleFrame.intersected(QRectF(area));
            if (!usable.isEmpty()) screen.visibleFrame = usable;
        }
    }
    return screens;
}

QPointF TrayStatusBar::mouseLocation() const {
    return qtMouseLocation();
}

Qt::MouseButtons TrayStatusBar::pressedMouseButtons() const {
    return qtPressedMouseButtons();
}

Qt::KeyboardModifiers TrayStatusBar::modifierFlags() const {
    return qtModifierFlags();
}

void TrayStatusBar::appearanceWasSet() {
    for (TrayStatusItem* item : items_) item->redraw();
}

}  // namespace quillon
