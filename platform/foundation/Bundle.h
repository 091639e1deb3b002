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
    // A bundle rooted at `path` (the `.app` folder); nullopt when nothing is in its
    // Info.json's place. Opening it never waits (a FIFO there is damage, not a hang).
    static std::optional<Bundle> at(const QString& path);

    const QString& path() const { return path_; }
    QString resourcesPath() const { return path_ + QStringLiteral("/Resources"); }
    // The Info dictionary: a JSON object (empty when the file holds anything else).
    const Json& info() const { return info_; }
    // Info.json cannot be read (a FIFO, a device, a dangling link, over 16 MiB) or holds
    // no JSON object (cut short, nested too deep, not JSON).
    bool infoIsDamaged() const { return infoIsDamaged_; }
    // What is wrong with it ("not a JSON object", "not a regular file"…); empty when intact.
    const QString& infoDamage() const { return infoDamage_; }
    QString infoPath() const { return path_ + QStringLiteral("/Info.json"); }

private:
    QString path_;
    Json info_ = Json::object();
    bool infoIsDamaged_ = false;
    QString infoDamage_;
};

// The main bundle's Info dictionary, or an empty object when there is no bundle.
const Json& mainInfoDictionary();

}  // namespace quillon
