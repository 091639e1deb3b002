#pragma once
// The application bundle: the installed `QuillonTodo.app/` folder above the
// `bin/` of the running executable, with its `Info.json` settings (kept under
// their original key names) and its `Resources/` folder. A bare binary in the
// build tree has no bundle.
#include <QString>
#include <optional>

#include "platform/foundation/Json.h"

namespace quillon {

class Bundle {
public:
    // The bundle of the running executable, found once; nullopt when not installed as a bundle.
    static const std::optional<Bundle>& main();
    // A bundle rooted at `path` (the `.app` folder); nullopt when it has no readable Info.json.
    static std::optional<Bundle> at(const QString& path);

    const QString& path() const { return path_; }
    QString resourcesPath() const { return path_ + QStringLiteral("/Resources"); }
    // The Info dictionary: a JSON object (empty when the file holds anything else).
    const Json& info() const { return info_; }
    // Info.json was read but holds no JSON object (cut short, nested too deep, not JSON).
    bool infoIsDamaged() const { return infoIsDamaged_; }
    QString infoPath() const { return path_ + QStringLiteral("/Info.json"); }

private:
    QString path_;
    Json info_ = Json::object();
    bool infoIsDamaged_ = false;
};

// The main bundle's Info dictionary, or an empty object when there is no bundle.
const Json& mainInfoDictionary();

}  // namespace quillon
