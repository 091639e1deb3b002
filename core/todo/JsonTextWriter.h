#pragma once
// Writes compact JSON text straight into a byte buffer, in the order the caller
// writes it. Used for the to-do snapshot, which is saved whole on every change:
// no intermediate tree, no per-string buffers, and the caller may reuse one
// buffer from save to save. Commas are placed automatically.
#include <QLatin1String>
#include <QStringView>
#include <QUuid>
#include <string>
#include <string_view>

#include "platform/foundation/Date.h"

namespace quillon {

class JsonTextWriter {
public:
    explicit JsonTextWriter(std::string& out) : out_(out) {}

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // A key of our own (plain ASCII, nothing to escape); the next call writes its value.
    void key(std::string_view name);

    void string(QStringView text);       // UTF-8, escaped as JSON requires; lone surrogates become U+FFFD
    void string(QLatin1String text);
    void number(double value);           // shortest text that reads back exactly; throws EncodingError when not finite
    void boolean(bool value);
    void uuid(const QUuid& value);       // upper-case 8-4-4-4-12
    void date(Date value) { number(value.seconds); }

private:
    void separate();
    void appendEscaped(char32_t codePoint);

    std::string& out_;
    bool needsComma_ = false;
};

}  // namespace quillon
