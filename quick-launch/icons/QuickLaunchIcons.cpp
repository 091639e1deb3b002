#include "quick-launch/icons/QuickLaunchIcons.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <algorithm>

#include "core/environment/AppEnvironment.h"
#include "platform/foundation/Files.h"
#include "quick-launch/icons/WebsiteIconFetcher.h"

namespace quillon {

namespace {

// A retry time that is always due.
constexpr Date kDistantPast{-6.3e10};

QImage decodedImage(const QByteArray& bytes) {
    QImage image;
    return image.loadFromData(bytes) ? image : QImage();
}

}  // namespace

QuickLaunchIcons::QuickLaunchIcons(std::optional<QString> directory, Fetch fetch, const Clock& clock, QObject* parent)
    : QObject(parent), directory_(directory.value_or(cacheDirectory())), fetch_(std::move(fetch)), clock_(clock) {}

QString QuickLaunchIcons::cacheDirectory() { return AppEnvironment::current().websiteIconFolder(); }

QString QuickLaunchIcons::cacheFile(const QString& origin) const {
    const QByteArray digest = QCryptographicHash::hash(origin.toUtf8(), QCryptographicHash::Sha256).toHex();
    return directory_ + QLatin1Char('/') + QString::fromLatin1(digest) + QStringLiteral(".png");
}

QImage QuickLaunchIcons::cachedWebsiteImage(const QString& url) {
    const auto origin = WebsiteIconFetcher::origin(url);
    if (!origin) return {};
    if (!checkedDisk_.contains(*origin)) {
        checkedDisk_.insert(*origin);
        const QString file = cacheFile(*origin);
        // Only a regular file within the size limit is read; anything else is a miss.
        const QFileInfo info(file);
        if (files::isRegularNonLink(file) && info.size() <= WebsiteIconFetcher::kMaximumIconBytes) {
            if (const auto bytes = files::readAll(file); bytes && bytes->size() <= WebsiteIconFetcher::kMaximumIconBytes) {
                const QImage image = decodedImage(*bytes);
                if (!image.isNull()) {
                    images_.insert(*origin, image);
                    const QDateTime modified = info.lastModified();
                    const Date stored = modified.isValid() ? Date::fromDateTime(modified) : kDistantPast;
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
        cachedWebsiteImage(*origin);
        const bool due = retryAfter_.value(*origin, kDistantPast) <= now;
        const bool queued = running_.contains(*origin) || std::find(pending_.begin(), pending_.end(), *origin) != pending_.end();
        if (due && !queued) pending_.push_back(*origin);
    }
    drain();
}

void QuickLaunchIcons::drain() {
    while (running_.size() < kMaximumRunningFetches && !pending_.empty()) {
        const QString origin = pending_.front();
        pending_.pop_front();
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
    const auto png = data ? WebsiteIconFetcher::rasterPNG(*data) : std::nullopt;
    const QImage image = png ? decodedImage(*png) : QImage();
    if (!image.isNull()) {
        images_.insert(origin, image);
        // Errors are ignored: the icon stays in memory for this run.
        files::writeAtomically(cacheFile(origin), *png);
        retryAfter_.insert(origin, now.addingSeconds(kRefreshAfterSuccess));
        ++revision_;
        emit revisionChanged(revision_);
    } else {
        // An older icon stays in use.
        retryAfter_.insert(origin, now.addingSeconds(kRetryAfterFailure));
    }
    running_.remove(origin);
    drain();
}

}  // namespace quillon
