#include "ui-kit/text/TextHeadFit.h"

#include "ui-kit/text/LongClusterEnd.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <limits>
#include <vector>

namespace quillon::TextHeadFit {

namespace {

// The grapheme boundaries of a text from its start, found a window at a time, so that
// only as much of the text is read as the boundaries asked for reach. A window starts
// on a boundary; the boundaries inside it are the text's own, while its end is one only
// when it is the text's end (the character there may go on beyond the window).
class GraphemeWalk {
public:
    // `from` must be a boundary of the text.
    explicit GraphemeWalk(const QString& text, qsizetype from = 0) : text_(text), position_(from) {}

    // The end of the next user-perceived character, or none at the end of the text. One
    // longer than a whole window is far longer than anything shown: its end is found by
    // the few rules that hold such a character together, without reading its boundaries.
    std::optional<qsizetype> next() {
        if (pending_ < found_.size()) return found_[pending_++];
        if (position_ >= text_.size()) return std::nullopt;
        found_.clear();
        pending_ = 0;
        qsizetype end = std::min(text_.size(), position_ + kWindow);
        // A pair cut in two would show the finder a boundary before its lone first half.
        if (end < text_.size() && text_[end - 1].isHighSurrogate()) --end;
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, QStringView(text_).mid(position_, end - position_));
        for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) {
            if (position_ + at < end || end == text_.size()) found_.push_back(position_ + at);
        }
        if (found_.empty()) found_.push_back(LongClusterEnd::after(text_, end));
        position_ = found_.back();
        return found_[pending_++];
    }

private:
    static constexpr qsizetype kWindow = 4 * kMaximumClusterUnits;

    const QString& text_;
    qsizetype position_;  // where the next window starts: a boundary
    std::vector<qsizetype> found_;
    std::size_t pending_ = 0;
};

// Appends the character of `text` from `start` to `end` as shown: at most
// kMaximumClusterUnits of its units, never half a pair. When `more` follows and the next
// character would join the cut head (Hangul jamo, prepended marks, a joiner before an
// emoji), a zero-width space stands between them: a run of cut characters would
// otherwise be one long character again.
// Tells whether the character was cut.
bool appendShown(QString& shown, const QString& text, qsizetype start, qsizetype end, bool more) {
    qsizetype kept = end - start;
    if (kept <= kMaximumClusterUnits) {
        shown.append(QStringView(text).mid(start, kept));
        return false;
    }
    kept = kMaximumClusterUnits;
    if (text[start + kept - 1].isHighSurrogate()) --kept;
    shown.append(QStringView(text).mid(start, kept));
    if (more && LongClusterEnd::joinsAcross(text, start + kept, end)) shown.append(kCutCharacterSeparator);
    return true;
}

// The grapheme boundaries up to a limit, kept as they are found.
class Boundaries {
public:
    Boundaries(const QString& text, qsizetype limit) : text_(text), walk_(text), limit_(limit) { found_.push_back(0); }

    // The `index`-th boundary (the 0th is the start), or the last one within the limit
    // when there are fewer; `clamped` tells which.
    qsizetype at(std::size_t index, std::size_t* clamped) {
        while (found_.size() <= index && !exhausted_) {
            const std::optional<qsizetype> next = walk_.next();
            if (!next || *next > limit_) {
                exhausted_ = true;
                break;
            }
            found_.push_back(*next);
        }
        *clamped = std::min(index, found_.size() - 1);
        return found_[*clamped];
    }

    bool isLast(std::size_t index) {
        std::size_t clamped = 0;
        at(index + 1, &clamped);
        return clamped == index;
    }

    // The head that ends at the `index`-th boundary (already found), as shown: built from
    // the boundaries, so a long character is not walked over again. `cut`, when given,
    // the head tells whether any of its characters was cut.
    QString shown(std::size_t index, bool* cut = nullptr) const {
        QString head;
        bool anyCut = false;
        for (std::size_t i = 1; i <= index; ++i) {
            if (appendShown(head, text_, found_[i - 1], found_[i], i < index)) anyCut = true;
        }
        if (cut) *cut = anyCut;
        return head;
    }

private:

    const QString& text_;
    GraphemeWalk walk_;
    qsizetype limit_;
    std::vector<qsizetype> found_;
    bool exhausted_ = false;
};

// Whether the head that ends at a boundary (by its index and position) fits.
using IndexFits = std::function<bool(std::size_t index, qsizetype end)>;

// The index of the longest boundary whose head fits, by galloping and halving; none when
// not even the empty head fits.
std::optional<std::size_t> longestIndex(Boundaries& boundaries, const IndexFits& fits) {
    if (!fits(0, 0)) return std::nullopt;
    // Gallop: 1, 2, 4, … boundaries until a head does not fit or the candidates end.
    std::size_t fitting = 0;  // index of the longest head known to fit
    std::size_t failing = 0;  // index of the shortest head known not to fit (0: none yet)
    for (std::size_t probe = 1;; probe *= 2) {
        std::size_t index = 0;
        const qsizetype end = boundaries.at(probe, &index);
        if (index == fitting) return fitting;  // no candidate beyond the one that fits
        if (!fits(index, end)) {
            failing = index;
            break;
        }
        fitting = index;
        if (boundaries.isLast(index)) return fitting;
    }
    // Halve the gap between the head that fits and the one that does not.
    while (failing - fitting > 1) {
        const std::size_t middle = fitting + (failing - fitting) / 2;
        std::size_t index = 0;
        const qsizetype end = boundaries.at(middle, &index);
        if (fits(index, end)) {
            fitting = index;
        } else {
            failing = index;
        }
    }
    return fitting;
}

}  // namespace

std::optional<qsizetype> longestHead(const QString& text, const HeadFits& fits, qsizetype limit) {
    if (limit < 0 || limit > text.size()) limit = text.size();
    if (limit == 0 || text.isEmpty()) return fits(0) ? std::optional<qsizetype>(0) : std::nullopt;
    Boundaries boundaries(text, limit);
    const std::optional<std::size_t> index = longestIndex(boundaries, [&](std::size_t, qsizetype end) { return fits(end); });
    if (!index) return std::nullopt;
    std::size_t clamped = 0;
    return boundaries.at(*index, &clamped);
}

qsizetype fittingHead(const QString& text, double width, const Measure& measure) {
    Boundaries boundaries(text, text.size());
    const std::optional<std::size_t> index = longestIndex(
        boundaries, [&](std::size_t at, qsizetype) { return measure(boundaries.shown(at)) <= width; });
    std::size_t clamped = 0;
    return index ? boundaries.at(*index, &clamped) : 0;
}

namespace {

// headBeforeEllipsis on boundaries already being found, giving the index kept.
std::optional<std::size_t> indexBeforeEllipsis(Boundaries& boundaries, const QString& text, const QString& ellipsis,
                                               double width, const Measure& measure) {
    // The whole text is not a candidate.
    return longestIndex(boundaries, [&](std::size_t index, qsizetype end) {
        return end < text.size() && measure(boundaries.shown(index) + ellipsis) <= width;
    });
}

}  // namespace

std::optional<qsizetype> headBeforeEllipsis(const QString& text, const QString& ellipsis, double width,
                                            const Measure& measure) {
    if (text.isEmpty()) return measure(ellipsis) <= width ? std::optional<qsizetype>(0) : std::nullopt;
    Boundaries boundaries(text, text.size());
    const std::optional<std::size_t> index = indexBeforeEllipsis(boundaries, text, ellipsis, width, measure);
    std::size_t clamped = 0;
    return index ? std::optional<qsizetype>(boundaries.at(*index, &clamped)) : std::nullopt;
}

QString shownHead(const QString& text, qsizetype characters, bool* cut, qsizetype* read) {
    Boundaries boundaries(text, text.size());
    std::size_t index = 0;
    const qsizetype end =
        boundaries.at(characters < 0 ? std::numeric_limits<std::size_t>::max() : std::size_t(characters), &index);
    bool clipped = false;
    QString shown = boundaries.shown(index, &clipped);
    if (cut) *cut = clipped || end < text.size();
    if (read) *read = end;
    return !clipped && end == text.size() ? text : shown;
}

qsizetype characterEnd(const QString& text, qsizetype from, qsizetype count) {
    GraphemeWalk walk(text, from);
    qsizetype end = from;
    for (qsizetype i = 0; i < count && end < text.size(); ++i) end = walk.next().value_or(text.size());
    return end;
}

EllipsisCut ellipsisCut(const QString& text, const QString& ellipsis, double width, const Measure& measure) {
    constexpr std::size_t kBeyondCut = 16;
    if (text.isEmpty()) return {measure(QString()) <= width, headBeforeEllipsis(text, ellipsis, width, measure)};
    Boundaries boundaries(text, text.size());
    const std::optional<std::size_t> kept = indexBeforeEllipsis(boundaries, text, ellipsis, width, measure);
    // A head a few characters past the cut is wider than the line, unless those characters
    // are narrower than the ellipsis; only then is more of the text looked at.
    std::size_t probe = 0;
    boundaries.at(kept.value_or(0) + kBeyondCut, &probe);
    bool whole = measure(boundaries.shown(probe)) <= width;
    if (whole && !boundaries.isLast(probe)) whole = measure(overflowingHead(text, width, measure)) <= width;
    std::size_t clamped = 0;
    return {whole, kept ? std::optional<qsizetype>(boundaries.at(*kept, &clamped)) : std::nullopt};
}

QString overflowingHead(const QString& text, double width, const Measure& measure) {
    Boundaries boundaries(text, text.size());
    const std::size_t kept =
        longestIndex(boundaries, [&](std::size_t index, qsizetype) { return measure(boundaries.shown(index)) <= width; })
            .value_or(0);
    if (boundaries.isLast(kept)) return boundaries.shown(kept);
    return boundaries.shown(kept + 1);
}

}  // namespace quillon::TextHeadFit
