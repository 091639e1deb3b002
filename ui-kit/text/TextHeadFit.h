#pragma once
// Finds how much of a text's start fits a width without measuring every shorter
// start in turn. Candidate ends are the text's grapheme boundaries, so a surrogate
// pair, an emoji sequence or a letter with its accents is kept or dropped whole.
// The search gallops from the start and then halves the gap, which asks about
// 2·log2(k) questions for a kept head of k user-perceived characters, however long
// the text is; each question measures only a head, never the whole text again, and
// the boundaries are found only as far as the search reaches.
//
// It assumes what holds for drawn text: a head that does not fit is not followed
// by a longer head that does. Where a font breaks that (a shaping quirk), the answer
// is still a head that fits, whose next longer candidate does not.
//
// A user-perceived character is measured and drawn with at most kMaximumClusterUnits of
// its units: shaping a letter with thousands of combining marks costs tens of
// microseconds per mark while the marks pile up on one spot.
#include <QString>
#include <functional>
#include <optional>

namespace quillon::TextHeadFit {

// Whether the head of the text that ends at a given position (in UTF-16 units) fits.
using HeadFits = std::function<bool(qsizetype end)>;
// The width of a string, in whatever unit the caller compares with.
using Measure = std::function<double(const QString& text)>;

// The longest user-perceived character shown whole, in UTF-16 units: Unicode's
// stream-safe form allows 30 combining marks in a row, and the longest emoji sequences
// are about half this.
inline constexpr qsizetype kMaximumClusterUnits = 64;
// Put after a character shown cut when the next one would join its head: a zero-width
// space, which no character joins across, so that cut characters never run together.
inline constexpr QChar kCutCharacterSeparator{0x200B};

// The end of the longest head of `text` that ends on a grapheme boundary, is at most
// `limit` long (the whole text when `limit` is negative or beyond it) and for which
// `fits` holds; the empty head (end 0) is a candidate too. None when not even the
// empty head fits.
std::optional<qsizetype> longestHead(const QString& text, const HeadFits& fits, qsizetype limit = -1);

// The end of the longest head of `text` whose width as shown is at most `width` (0 when
// none is), measuring about 2·log2(k) heads of up to 2k characters for the k that fit.
qsizetype fittingHead(const QString& text, double width, const Measure& measure);

// The end of the longest head shorter than the whole of `text` whose width (as shown)
// with `ellipsis` after it is at most `width`; 0 when only the ellipsis fits, none when
// not even the ellipsis fits.
std::optional<qsizetype> headBeforeEllipsis(const QString& text, const QString& ellipsis, double width,
                                            const Measure& measure);

// Where a one-line cut of `text` to `width` falls: whether the whole text fits, and
// headBeforeEllipsis's end of the longest head that fits with `ellipsis` after it. About
// 2·log2(k) + 1 measurements for the k characters kept, of heads (as shown) at most 2k + 16
// characters long, unless the characters after the cut are narrower than the ellipsis.
struct EllipsisCut {
    bool whole = false;
    std::optional<qsizetype> kept;
};
EllipsisCut ellipsisCut(const QString& text, const QString& ellipsis, double width, const Measure& measure);

// The end of the `count` user-perceived characters that start at `from`, a boundary of
// `text` (the text's end when it has fewer).
qsizetype characterEnd(const QString& text, qsizetype from = 0, qsizetype count = 1);

// The part of `text` that can be shown: its first `characters` user-perceived characters
// (all when negative), each cut to its first kMaximumClusterUnits units (and followed by
// kCutCharacterSeparator when the next would join it). The text itself
// when nothing is left out; `cut` tells whether anything was, and `read` where in `text`
// the head ends. Reads about as much of the text as it returns.
QString shownHead(const QString& text, qsizetype characters = -1, bool* cut = nullptr, qsizetype* read = nullptr);

// All that a line `width` wide can show of `text`: the whole text (as shown) when it fits,
// else its shortest head (as shown) that is wider. Whatever is decided from a text's width
// against `width` (does it fit, how wide up to that width, where an ellipsis goes) comes
// out the same from this head, which costs about 2·log2(k) measurements of heads of up
// to 2k characters for the k that fit.
QString overflowingHead(const QString& text, double width, const Measure& measure);

}  // namespace quillon::TextHeadFit
