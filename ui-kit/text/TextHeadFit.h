#pragma once
// Finds how much of a text's start fits a width without measuring every shorter
// start in turn. Candidate ends are the text's grapheme boundaries, so a surrogate
// pair, an emoji sequence or a letter with its accents is kept or dropped whole.
// The search gallops from the start and then halves the gap, which asks about
// 2·log2(k) questions for a kept head of k user-perceived characters, however long
// the text is; each question measures only a head, never the whole text again.
//
// It assumes what holds for drawn text: a head that does not fit is not followed
// by a longer head that does. Where a font breaks that (a shaping quirk), the answer
// is still a head that fits, whose next longer candidate does not.
#include <QString>
#include <functional>
#include <optional>

namespace quillon::TextHeadFit {

// Whether the head of the text that ends at a given position (in UTF-16 units) fits.
using HeadFits = std::function<bool(qsizetype end)>;
// The width of a string, in whatever unit the caller compares with.
using Measure = std::function<double(const QString& text)>;

// The end of the longest head of `text` that ends on a grapheme boundary, is at most
// `limit` long (the whole text when `limit` is negative or beyond it) and for which
// `fits` holds; the empty head (end 0) is a candidate too. None when not even the
// empty head fits.
std::optional<qsizetype> longestHead(const QString& text, const HeadFits& fits, qsizetype limit = -1);

// The end of the longest head shorter than the whole of `text` whose width with
// `ellipsis` after it is at most `width`; 0 when only the ellipsis fits, none when
// not even the ellipsis fits.
std::optional<qsizetype> headBeforeEllipsis(const QString& text, const QString& ellipsis, double width,
                                            const Measure& measure);

}  // namespace quillon::TextHeadFit
