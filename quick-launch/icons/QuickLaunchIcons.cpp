/*
 * Supplies the pictures for shortcuts: website icons from memory, disk or a download, and desktop
 * icons or line drawings for everything else. Website icons are keyed by origin, so all shortcuts
 * to one site share an icon and a download. Asking for a picture never starts a download;
 * loadWebIcons() queues those that are due, drain() starts them within a limit, and finish()
 * stores the result and starts the next. A changed revision tells listeners that a new website
 * icon is there to draw.
 */
#include "quick-launch/icons/QuickLaunchIcons.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPainter>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <algorithm>

#include "core/environment/AppEnvironment.h"
#include "platform/foundation/Files.h"
#include "quick-launch/icons/QuickLaunchGlyph.h"
#include "quick-launch/icons/WebsiteIconFetcher.h"

namespace quillon {

namespace {

// A retry time that is always due.
constexpr Date kDistantPast{-6.3e10};

// Disk copies are untrusted too (the cache folder is the user's to change): they are
// decoded with the same format allow-list and size limits as a fresh download.
QImage decodedImage(const QByteArray& bytes) { return WebsiteIconFetcher::decodeIcon(bytes); }

}  // namespace

QuickLaunchIcons::QuickLaunchIcons(std::optional<QString> directory, Fetch fetch, const Clock& clock, QObject* parent)
    : QObject(parent), directory_(directory.value_or(cacheDirectory())), fetch_(std::move(fetch)), clock_(clock) {}

QString QuickLaunchIcons::cacheDirectory() { return AppEnvironment::current().websiteIconFolder(); }

QString QuickLaunchIcons::cacheFile(const QString& origin) const {
    // Hashing gives a file name of fixed length (64 hexadecimal digits) without the slashes and
    // colons of an origin.
    const QByteArray digest = QCryptographicHash::hash(origin.toUtf8(), QCryptographicHash::Sha256).toHex();
    return directory_ + QLatin1Char('/') + QString::fromLatin1(digest) + QStringLiteral(".png");
}

QImage QuickLaunchIcons::cachedWebsiteImage(const QString& url) {
    const auto origin = WebsiteIconFetcher::origin(url);
    if (!origin) return {};
    if (!checkedDisk_.contains(*origin)) {
        // Marked before the read, so a missing or unreadable file is also tried only once and
        // later paints do not go back to the disk.
        checkedDisk_.insert(*origin);
        const QString file = cacheFile(*origin);
        // Only a regular file within the size limit is read; anything else is a miss.
        const QFileInfo info(file);
        if (files::isRegularNonLink(file) && info.size() <= WebsiteIconFetcher::kMaximumIconBytes) {
            // The size is tested again on the bytes read, because the file may have changed since
            // its details were taken.
            if (const auto bytes = files::readAll(file); bytes && bytes->size() <= WebsiteIconFetcher::kMaximumIconBytes) {
                const QImage image = decodedImage(*bytes);
                if (!image.isNull()) {
                    images_.insert(*origin, image);
                    const QDateTime modified = info.lastModified();
                    const Date stored = modified.isValid() ? Date::fromDateTime(modified) : kDistantPast;
                    // The refresh period counts from when the file was written, not from now, so
                    // restarting the app does not extend an old icon's life.
                    retryAfter_.insert(*origin, stored.addingSeconds(kRefreshAfterSuccess));
                }
            }
        }
    }
    return images_.value(*origin);
}

void QuickLaunchIcons::loadWebIcons(const std::vector<QuickLaunchItem>& items) {
    Q_ASSERT(QThread::currentThread() == thread());
    const Date now = clock_.now();
    for (const auto& item : items) {
        if (item.kind != QuickLaunchKind::web) continue;
        const auto origin = WebsiteIconFetcher::origin(item.url);
        if (!origin) continue;
        // Loads the disk copy first because that may set the retry time tested next; without it, a
        // recently stored icon would be downloaded again. Passing the origin as the address relies
        // on an origin mapping to itself.
        cachedWebsiteImage(*origin);
        const bool due = retryAfter_.value(*origin, kDistantPast) <= now;
        // Skips an origin already waiting or being fetched, so two shortcuts to the same site
        // cause one download.
        const bool queued = running_.contains(*origin) || std::find(pending_.begin(), pending_.end(), *origin) != pending_.end();
        if (due && !queued) pending_.push_back(*origin);
    }
    drain();
}

void QuickLaunchIcons::drain() {
    while (running_.size() < kMaximumRunningFetches && !pending_.empty()) {
        const QString origin = pending_.front();
        pending_.pop_front();
        // Takes the slot before the fetch starts. Only finish() gives it back, so a fetch has to
        // report failure as well as success.
        running_.insert(origin);
        const QPointer<QuickLaunchIcons> weak(this);
        fetch_(origin, [weak, origin](std::optional<QByteArray> data) {
            // Back to the main thread through the application object, which outlives the
            // cache; only there is it safe to ask whether the cache still exists.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [weak, origin, data = std::move(data)] { if (weak) weak->finish(origin, data); },
                Qt::QueuedConnection);
        });
    }
}

void QuickLaunchIcons::finish(const QString& origin, const std::optional<QByteArray>& data) {
    const Date now = clock_.now();
    // The PNG made here is both decoded for display and written to disk, so the next run loads the
    // same picture.
    const auto png = data ? WebsiteIconFetcher::rasterPNG(*data) : std::nullopt;
    const QImage image = png ? decodedImage(*png) : QImage();
    if (!image.isNull()) {
        images_.insert(origin, image);
        // Errors are ignored: the icon stays in memory for this run.
        files::writeAtomically(cacheFile(origin), *png);
        retryAfter_.insert(origin, now.addingSeconds(kRefreshAfterSuccess));
        // Raised on success only, since a failure leaves the pictures as they were. The origin is
        // still in running_ here, so a listener that calls loadWebIcons() cannot queue it twice.
        ++revision_;
        emit revisionChanged(revision_);
    } else {
        // An older icon stays in use.
        retryAfter_.insert(origin, now.addingSeconds(kRetryAfterFailure));
    }
    // Has to come before drain(), which would otherwise still count this fetch against the limit
    // and could leave waiting origins unstarted.
    running_.remove(origin);
    drain();
}

QIcon QuickLaunchIcons::themeIcon(const QuickLaunchItem& item) {
    const QString path = item.localPath();
    switch (item.kind) {
    case QuickLaunchKind::web: return {};
    case QuickLaunchKind::folder: return QIcon::fromTheme(QStringLiteral("folder"));
    case QuickLaunchKind::app: return QIcon::fromTheme(QStringLiteral("application-x-executable"));
    case QuickLaunchKind::file: {
        const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
        // Falls back to the broader icon of the type's family when the theme lacks the specific
        // one; the result may still be null.
        return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    }
    }
    return {};
}

VectorImage QuickLaunchIcons::fitted(const QImage& icon, double size, double inset) {
    auto draw = [icon, inset](QPainter& painter, const QRectF& rect) {
        const QRectF inner = rect.adjusted(inset, inset, -inset, -inset);
        // The icon's size in points: a high-resolution image counts its pixel ratio.
        const QSizeF points = icon.deviceIndependentSize();
        // The smaller ratio keeps the whole icon visible in its proportions. In a 40-point square
        // with an inset of 4, a 64 × 32 icon gets min(32/64, 32/32) = 0.5 and is drawn 32 × 16,
        // centred. Small icons are enlarged the same way. The lower bound of 1 prevents division
        // by zero for an empty image.
        const double scale = std::min(inner.width() / std::max(points.width(), 1.0), inner.height() / std::max(points.height(), 1.0));
        const QSizeF drawn = points * scale;
        const QRectF target(rect.center().x() - drawn.width() / 2, rect.center().y() - drawn.height() / 2, drawn.width(), drawn.height());
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, icon);
        painter.restore();
        return true;
    };
    return VectorImage(QSizeF(size, size), std::move(draw), false);
}

namespace {

// A square image of a desktop icon, drawn at the resolution it is painted at.
VectorImage iconImage(const QIcon& icon, double size) {
    auto draw = [icon](QPainter& painter, const QRectF& rect) {
        const double scale = deviceScale(painter);
        const QSize pixels = (rect.size() * scale).toSize();
        // Asks for the pixels the target really covers: 40 points at a scale of 2 request 80 × 80.
        // The icon may return a smaller pixmap, which the next call stretches to the rectangle.
        const QPixmap pixmap = icon.pixmap(pixels.expandedTo(QSize(1, 1)));
        painter.drawPixmap(rect, pixmap, QRectF(pixmap.rect()));
        return true;
    };
    return VectorImage(QSizeF(size, size), std::move(draw), false);
}

}  // namespace

VectorImage QuickLaunchIcons::image(const QuickLaunchItem& item, const QColor& ink) {
    if (item.kind != QuickLaunchKind::web) {
        // Without a lookup function, or when it finds nothing, the line drawing is used; an app
        // then gets the file sheet, as it has no drawing of its own.
        const QIcon icon = localIcon_ ? localIcon_(item) : QIcon();
        if (!icon.isNull()) return iconImage(icon, 40);
        const QString glyph = item.kind == QuickLaunchKind::folder ? QStringLiteral("folder") : QStringLiteral("file");
        return QuickLaunchGlyph::image(glyph, 40, false, ink);
    }
    QImage icon = cachedWebsiteImage(item.url);
    if (icon.isNull()) {
        // The globe placeholder at 32 points, rendered sharp enough for a 2x screen.
        const VectorImage globe = QuickLaunchGlyph::image(QStringLiteral("globe"), 32, false, ink);
        icon = globe.render(2);
    }
    // The inset of 4 on each side leaves 40 - 8 = 32 points, the size the placeholder globe was
    // drawn for.
    return fitted(icon, 40, 4);
}

// Menu pictures are 18 points. The line drawings are templates that take the menu's colour, while
// website and app icons keep their own.
VectorImage QuickLaunchIcons::menuImage(const QuickLaunchItem& item) {
    switch (item.kind) {
    case QuickLaunchKind::web: {
        const QImage icon = cachedWebsiteImage(item.url);
        if (!icon.isNull()) return fitted(icon, 18, 1);
        return QuickLaunchGlyph::image(QStringLiteral("globe"), 18, true);
    }
    case QuickLaunchKind::app: {
        VectorImage picture = image(item);
        // Only the nominal size changes; the drawing function fills whatever rectangle it gets, so
        // the icon is fetched again at menu resolution instead of being shrunk from 40 points.
        picture.setSize(QSizeF(18, 18));
        return picture;
    }
    case QuickLaunchKind::file: return QuickLaunchGlyph::image(QStringLiteral("file"), 18, true);
    case QuickLaunchKind::folder: return QuickLaunchGlyph::image(QStringLiteral("folder"), 18, true);
    }
    return QuickLaunchGlyph::image(QStringLiteral("file"), 18, true);
}

}  // namespace quillon
