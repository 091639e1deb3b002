/*
 * Appends JSON tokens to the caller's buffer, with one flag, needsComma_, as its only other state.
 * A value, key or opening bracket first calls separate(), which writes a comma if the flag is set.
 * A finished value or closing bracket sets the flag; a key or opening bracket clears it. Nesting
 * is not tracked, so the caller must balance begin and end calls and follow each key with one
 * value.
 */
#include "core/todo/JsonTextWriter.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "core/errors/EncodingError.h"

namespace quillon {

namespace {

constexpr char kHexUpper[] = "0123456789ABCDEF";

}  // namespace

void JsonTextWriter::separate() {
    if (needsComma_) out_.push_back(',');
}

void JsonTextWriter::beginObject() {
    separate();
    out_.push_back('{');
    needsComma_ = false;
}

void JsonTextWriter::endObject() {
    out_.push_back('}');
    needsComma_ = true;
}

void JsonTextWriter::beginArray() {
    separate();
    out_.push_back('[');
    needsComma_ = false;
}

void JsonTextWriter::endArray() {
    out_.push_back(']');
    needsComma_ = true;
}

void JsonTextWriter::key(std::string_view name) {
    separate();
    out_.push_back('"');
    out_.append(name);
    out_.append("\":", 2);
    // Cleared so that the value's own separate() puts no comma after the colon.
    needsComma_ = false;
}

void JsonTextWriter::appendEscaped(char32_t c) {
    if (c < 0x80) {
        switch (c) {
        case '"': out_.append("\\\"", 2); return;
        case '\\': out_.append("\\\\", 2); return;
        case '\b': out_.append("\\b", 2); return;
        case '\f': out_.append("\\f", 2); return;
        case '\n': out_.append("\\n", 2); return;
        case '\r': out_.append("\\r", 2); return;
        case '\t': out_.append("\\t", 2); return;
        default: break;
        }
        if (c < 0x20) {
            const char escaped[] = {'\\', 'u', '0', '0', kHexUpper[c >> 4], kHexUpper[c & 0xF]};
            out_.append(escaped, sizeof escaped);
        } else {
            out_.push_back(static_cast<char>(c));
        }
    } else if (c < 0x800) {
        // U+00E9 becomes the bytes C3 A9: 0xE9 >> 6 is 3, and the low six bits are 0x29.
        const char bytes[] = {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
        out_.append(bytes, sizeof bytes);
    } else if (c < 0x10000) {
        const char bytes[] = {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
        out_.append(bytes, sizeof bytes);
    } else {
        const char bytes[] = {char(0xF0 | (c >> 18)), char(0x80 | ((c >> 12) & 0x3F)), char(0x80 | ((c >> 6) & 0x3F)),
                              char(0x80 | (c & 0x3F))};
        out_.append(bytes, sizeof bytes);
    }
}

void JsonTextWriter::string(QStringView text) {
    separate();
    out_.push_back('"');
    const qsizetype count = text.size();
    for (qsizetype i = 0; i < count; ++i) {
        const char16_t unit = text[i].unicode();
        // The bound is tested before the next unit is read. The pair D83D DE00 joins into U+1F600,
        // and the extra step of `i` skips its second half.
        if (QChar::isHighSurrogate(unit) && i + 1 < count && QChar::isLowSurrogate(text[i + 1].unicode())) {
            appendEscaped(QChar::surrogateToUcs4(unit, text[i + 1].unicode()));
            ++i;
        } else if (QChar::isSurrogate(unit)) {
            appendEscaped(0xFFFD);  // a lone half of a pair has no UTF-8 form
        } else {
            appendEscaped(unit);
        }
    }
    out_.push_back('"');
    needsComma_ = true;
}

void JsonTextWriter::string(QLatin1String text) {
    separate();
    out_.push_back('"');
    // Without the cast, a byte such as 0xE9 could be a negative char and widen to a huge code
    // point instead of U+00E9.
    for (const char c : text) appendEscaped(static_cast<unsigned char>(c));
    out_.push_back('"');
    needsComma_ = true;
}

void JsonTextWriter::number(double value) {
    // Thrown before anything is appended, since JSON has no form for infinity or NaN. A key
    // written just before stays in the buffer.
    if (!std::isfinite(value)) throw EncodingError("Unable to encode a non-finite number in JSON");
    separate();
    char buffer[32];
    // The shortest form of a double takes at most 24 characters, so 32 leaves room for the ".0"
    // added below. A text with an exponent, such as 1e+300, gets no fraction.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    char* end = result.ptr;
    // Always with a fraction part, like the rest of our files: 1500 is written 1500.0.
    if (std::memchr(buffer, '.', end - buffer) == nullptr && std::memchr(buffer, 'e', end - buffer) == nullptr) {
        *end++ = '.';
        *end++ = '0';
    }
    out_.append(buffer, static_cast<std::size_t>(end - buffer));
    needsComma_ = true;
}

void JsonTextWriter::boolean(bool value) {
    separate();
    if (value) out_.append("true", 4);
    else out_.append("false", 5);
    needsComma_ = true;
}

void JsonTextWriter::uuid(const QUuid& value) {
    separate();
    // 32 digits, four hyphens and two quotes make exactly 38 characters.
    char text[38];
    char* p = text;
    *p++ = '"';
    auto hex = [&p](unsigned long long bits, int digits) {
        for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) *p++ = kHexUpper[(bits >> shift) & 0xF];
    };
    hex(value.data1, 8);
    *p++ = '-';
    hex(value.data2, 4);
    *p++ = '-';
    hex(value.data3, 4);
    *p++ = '-';
    // The first two bytes of data4 form the fourth group; the other six give the last twelve
    // digits.
    hex((unsigned(value.data4[0]) << 8) | value.data4[1], 4);
    *p++ = '-';
    for (int i = 2; i < 8; ++i) hex(value.data4[i], 2);
    *p++ = '"';
    out_.append(text, static_cast<std::size_t>(p - text));
    needsComma_ = true;
}

}  // namespace quillon
