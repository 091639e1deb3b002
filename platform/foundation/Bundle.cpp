#include "platform/foundation/Bundle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "platform/foundation/Files.h"

namespace quillon {

std::optional<Bundle> Bundle::at(const QString& path) {
    const QString infoPath = path + QStringLiteral("/Info.json");
    Error error;
    auto bytes = files::readAll(infoPath, &error);
    Bundle bundle;
    bundle.path_ = QDir::cleanPath(path);
    if (!bytes) {
        // Only a folder with nothing at all in Info.json's place is no bundle. Anything
        // else there that cannot be read (a FIFO, a device, a dangling link, a file over
        // the limit) is a damaged file of a bundle, never a reason to run as another build.
        struct stat status {};
        if (::lstat(QFile::encodeName(infoPath).constData(), &status) != 0 && errno == ENOENT) return std::nullopt;
        bundle.infoIsDamaged_ = true;
        bundle.infoDamage_ = error.code == ENOENT  ? QStringLiteral("it leads nowhere")
                             : error.code == EFBIG ? QStringLiteral("larger than %1 bytes").arg(files::kDefaultReadLimit)
                             : error.code == EINVAL || error.code == EISDIR ? QStringLiteral("not a regular file")
                                                                            : QStringLiteral("cannot be read: %1").arg(QString::fromLocal8Bit(std::strerror(error.code)));
        return bundle;
    }
    if (auto parsed = json::parse(*bytes); parsed && parsed->is_object()) {
        bundle.info_ = std::move(*parsed);
    } else {
        bundle.infoIsDamaged_ = true;
        bundle.infoDamage_ = QStringLiteral("not a JSON object");
    }
    return bundle;
}

const std::optional<Bundle>& Bundle::main() {
    static const std::optional<Bundle> bundle = [] () -> std::optional<Bundle> {
        if (!QCoreApplication::instance()) return std::nullopt;
        QDir bin(QCoreApplication::applicationDirPath());
        if (bin.dirName() != QLatin1String("bin") || !bin.cdUp()) return std::nullopt;
        if (!bin.dirName().endsWith(QLatin1String(".app"))) return std::nullopt;
        return Bundle::at(bin.absolutePath());
    }();
    return bundle;
}

const Json& mainInfoDictionary() {
    static const Json empty = Json::object();
    const auto& bundle = Bundle::main();
    return bundle ? bundle->info() : empty;
}

}  // namespace quillon
