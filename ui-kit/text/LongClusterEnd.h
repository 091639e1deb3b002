#pragma once
// Where a user-perceived character that runs on for thousands of units ends, found
// without a boundary finder. Only a few rules of Unicode's grapheme clusters can hold
// one together at such a length: combining marks, joiners and other extenders after
// anything; prepended marks (U+0600 and its kin) before anything; Hangul jamo and
// syllables in their order; an emoji after a zero-width joiner. This follows those
// rules one code point at a time, cheaply, so a million-unit character is skipped in
// about a millisecond while a boundary finder over it would cost a great deal more.
#include <QString>

namespace quillon::LongClusterEnd {

// The end of the user-perceived character that goes on at least up to `from` (a code
// point boundary of `text` inside it, or its end): `from` itself when the character
// ends there.
qsizetype after(const QString& text, qsizetype from);

}  // namespace quillon::LongClusterEnd
