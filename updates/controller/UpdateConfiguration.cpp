/*
 * Decides from the bundle's dictionary whether updates can run, and yields the feed address and
 * key together or not at all. `from` stops at the first failed check. Both it and
 * `hasSmallOrderKey` read the key through `publicKeyIn`, so they agree on which keys are well
 * formed.
 */
#include "updates/controller/UpdateConfiguration.h"

#include "core/environment/AppEnvironment.h"
#include "updates/linux/Ed25519.h"

namespace quillon {

std::optional<QByteArray> decodeStrictBase64(const QByteArray& text) {
    if (text.isEmpty() || text.size() % 4 != 0) return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                              c == '/';
        // `=` may stand only in the last two places, and the next test refuses one followed by
        // anything else, as in "AA=A".
        const bool padding = c == '=' && i >= text.size() - 2;
        if (!alphabet && !padding) return std::nullopt;
        if (padding && i == text.size() - 2 && text[i + 1] != '=') return std::nullopt;
    }
    // "AA==" and "AB==" both stand for one zero byte; encoding the result again gives "AA==", so
    // the comparison below lets only that text through.
    auto result = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!result) return std::nullopt;
    // Refuse non-canonical trailing bits, so one key has one text.
    if (result.decoded.toBase64() != text) return std::nullopt;
    return result.decoded;
}

namespace {

// The 32 bytes of "SUPublicEDKey", or nothing when it is missing or not strict Base64 of 32 bytes.
std::optional<QByteArray> publicKeyIn(const Json& dictionary) {
    auto key = dictionary.find("SUPublicEDKey");
    if (key == dictionary.end() || !key->is_string()) return std::nullopt;
    auto decoded = decodeStrictBase64(QByteArray::fromStdString(key->get<std::string>()));
    if (!decoded || decoded->size() != 32) return std::nullopt;
    return decoded;
}

}  // namespace

std::optional<UpdateConfiguration> UpdateConfiguration::from(const Json& info, bool bundled) {
    if (!bundled) return std::nullopt;
    // The conditional yields a temporary in either case, which the const reference keeps alive to
    // the end of the function. Anything but an object is treated as an empty dictionary.
    const Json& dictionary = info.is_object() ? info : Json::object();
    if (AppEnvironment(dictionary, LibraryFolders{}).channel() != AppEnvironment::Channel::release) return std::nullopt;
    if (dictionary.empty()) return std::nullopt;

    auto feed = dictionary.find("SUFeedURL");
    if (feed == dictionary.end() || !feed->is_string()) return std::nullopt;
    const QUrl url(json::text(feed->get<std::string>()), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() ||
        !url.userName().isEmpty() || !url.password().isEmpty()) {
        return std::nullopt;
    }
    // QUrl lower-cases the scheme; the written text must say "https" exactly.
    if (!QString::fromStdString(feed->get<std::string>()).startsWith(QLatin1String("https:"))) return std::nullopt;

    auto decoded = publicKeyIn(dictionary);
    if (!decoded || ed25519::hasSmallOrder(*decoded)) return std::nullopt;
    return UpdateConfiguration{url, *decoded};
}

// A missing or malformed key gives false here, although `from` refuses it too; true means that
// `from` cannot succeed with this dictionary.
bool UpdateConfiguration::hasSmallOrderKey(const Json& info) {
    const auto key = info.is_object() ? publicKeyIn(info) : std::nullopt;
    return key && ed25519::hasSmallOrder(*key);
}

}  // namespace quillon
