#include "platform/foundation/Bundle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/foundation/Files.h"

namespace quillon {

std::optional<Bundle> Bundle::at(const QString& path) {
    auto bytes = files::readAll(path + QStringLiteral("/Info.json"));
    if (!bytes) return std::nullopt;
    Bundle bundle;
    bundle.path_ = QDir::cleanPath(path);
    if (auto parsed = json::parse(*bytes); parsed && parsed->is_object()) {
        bundle.info_ = std::move(*parsed);
    } else {
        bundle.infoIsDamaged_ = true;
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
