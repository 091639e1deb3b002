#pragma once
// Where a user-perceived character that runs on for thousands of units ends, found
// without a boundary finder. Only a few rules of Unicode's grapheme clusters can hold
// one together at such a length: combining marks, joiners and other extenders after
// anything; prepended marks (U+0600 and its kin) before anything; Hangul jamo and
// syllables in their order; an emoji after a zero-width joiner. This follows those
// rules one code point at a time, cheaply, and only so far: a character that runs on
// beyond kLongestFollowed units is taken to run to the end of the text, so finding its
// end costs the same whatever it holds (nothing after so long a character is shown).
#include <QString>

namespace quillon::LongClusterEnd {

// How far past its start a character's end is looked for.
inline constexpr qsizetype kLongestFollowed = 16384;

// The end of the user-perceived character that goes on at least up to `from` (a code
// point boundary of `text` inside it, or its end): `from` itself when the character
// ends there, the text's end when it goes on beyond kLongestFollowed units from `from`.
qsizetype after(const QString& text, qsizetype from);

// Whether the code point of `text` that ends at `lastEnd` and the one that starts at
// `nextStart` would be one character if they stood side by side, by the same rules.
bool joinsAcross(const QString& text, qsizetype lastEnd, qsizetype nextStart);

}  // namespace quillon::LongClusterEnd
