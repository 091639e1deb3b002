#include "platform/foundation/JsonNesting.h"

namespace quillon::json {

bool nestsWithin(const QByteArray& bytes, int limit) {
    int depth = 0;
    bool inString = false;
    for (qsizetype i = 0, size = bytes.size(); i < size; ++i) {
        const char c = bytes[i];
        if (inString) {
            if (c == '\\') ++i;  // the escaped character cannot end the string
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
        case '"': inString = true; break;
        case '[':
        case '{':
            if (++depth > limit) return false;
            break;
        case ']':
        case '}':
            // A stray closing bracket is the parser's to refuse; it must not lend depth.
            if (depth > 0) --depth;
            break;
        default: break;
        }
    }
    return true;
}

}  // namespace quillon::json
