#include "ui-kit/text/LongClusterEnd.h"

namespace quillon::LongClusterEnd {

namespace {

// The grapheme-break classes that can keep a character going.
enum class Joining { other, control, extend, joiner, prepend, hangulL, hangulV, hangulT, hangulLV, hangulLVT, pictograph };

bool isPrepend(char32_t code) {
    return (code >= 0x0600 && code <= 0x0605) || code == 0x06DD || code == 0x070F || code == 0x0890 ||
           code == 0x0891 || code == 0x08E2 || code == 0x0D4E || code == 0x110BD || code == 0x110CD ||
           code == 0x111C2 || code == 0x111C3 || code == 0x1193F || code == 0x11941 || code == 0x11A3A ||
           (code >= 0x11A84 && code <= 0x11A89) || code == 0x11D46;
}

// Extended_Pictographic, by its blocks: only used after a joiner, where a near miss
// merely ends a long character a little early.
bool isPictograph(char32_t code) {
    if (code >= 0x1F1E6 && code <= 0x1F1FF) return false;  // regional indicators pair up instead
    return (code >= 0x1F000 && code <= 0x1FAFF) || (code >= 0x1FC00 && code <= 0x1FFFD) ||
           (code >= 0x2600 && code <= 0x27BF) || (code >= 0x2190 && code <= 0x21FF) ||
           (code >= 0x2300 && code <= 0x23FF) || (code >= 0x25A0 && code <= 0x25FF) ||
           (code >= 0x2B00 && code <= 0x2BFF) || code == 0x00A9 || code == 0x00AE || code == 0x203C ||
           code == 0x2049 || code == 0x2122 || code == 0x2139 || code == 0x3030 || code == 0x303D ||
           code == 0x3297 || code == 0x3299;
}

Joining joiningOf(char32_t code) {
    if (code == 0x200D) return Joining::joiner;
    if (code == 0x200C || (code >= 0x1F3FB && code <= 0x1F3FF) || (code >= 0xE0020 && code <= 0xE007F)) {
        return Joining::extend;  // non-joiner, skin tones, tag characters
    }
    if (isPrepend(code)) return Joining::prepend;
    if ((code >= 0x1100 && code <= 0x115F) || (code >= 0xA960 && code <= 0xA97C)) return Joining::hangulL;
    if ((code >= 0x1160 && code <= 0x11A7) || (code >= 0xD7B0 && code <= 0xD7C6)) return Joining::hangulV;
    if ((code >= 0x11A8 && code <= 0x11FF) || (code >= 0xD7CB && code <= 0xD7FB)) return Joining::hangulT;
    if (code >= 0xAC00 && code <= 0xD7A3) return (code - 0xAC00) % 28 == 0 ? Joining::hangulLV : Joining::hangulLVT;
    switch (QChar::category(code)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing: return Joining::extend;
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return Joining::control;
    default: break;
    }
    return isPictograph(code) ? Joining::pictograph : Joining::other;
}

// Whether a code point of class `next` stays in the character whose last one is `last`.
bool classesJoin(Joining last, Joining next) {
    if (last == Joining::control || next == Joining::control) return false;
    if (next == Joining::extend || next == Joining::joiner) return true;
    switch (last) {
    case Joining::prepend: return true;
    case Joining::hangulL:
        return next == Joining::hangulL || next == Joining::hangulV || next == Joining::hangulLV ||
               next == Joining::hangulLVT;
    case Joining::hangulV:
    case Joining::hangulLV: return next == Joining::hangulV || next == Joining::hangulT;
    case Joining::hangulT:
    case Joining::hangulLVT: return next == Joining::hangulT;
    case Joining::joiner: return next == Joining::pictograph;
    default: return false;
    }
}

// The code point that starts at `at`, and its length in units.
char32_t codeAt(const QString& text, qsizetype at, qsizetype* length) {
    const char16_t unit = text[at].unicode();
    if (QChar::isHighSurrogate(unit) && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
        *length = 2;
        return QChar::surrogateToUcs4(unit, text[at + 1].unicode());
    }
    *length = 1;
    return unit;
}

// The code point that ends at `at` (> 0).
char32_t codeBefore(const QString& text, qsizetype at) {
    const char16_t unit = text[at - 1].unicode();
    if (QChar::isLowSurrogate(unit) && at >= 2 && text[at - 2].isHighSurrogate()) {
        return QChar::surrogateToUcs4(text[at - 2].unicode(), unit);
    }
    return unit;
}

}  // namespace

bool joinsAcross(const QString& text, qsizetype lastEnd, qsizetype nextStart) {
    if (lastEnd <= 0 || nextStart >= text.size()) return false;
    qsizetype length = 1;
    return classesJoin(joiningOf(codeBefore(text, lastEnd)), joiningOf(codeAt(text, nextStart, &length)));
}

qsizetype after(const QString& text, qsizetype from) {
    if (from <= 0) return from;
    // A window may end between the halves of a pair: the pair belongs to what follows.
    if (from < text.size() && text[from].isLowSurrogate() && text[from - 1].isHighSurrogate()) --from;
    if (from == 0) return 0;  // the pair opens the text: nothing before it to go on from
    Joining last = joiningOf(codeBefore(text, from));
    qsizetype at = from;
    while (at < text.size()) {
        if (at - from > kLongestFollowed) return text.size();
        qsizetype length = 1;
        const Joining next = joiningOf(codeAt(text, at, &length));
        if (!classesJoin(last, next)) break;
        last = next;
        at += length;
    }
    return at;
}

}  // namespace quillon::LongClusterEnd
