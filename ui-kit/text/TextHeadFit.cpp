#include "ui-kit/text/TextHeadFit.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <vector>

namespace quillon::TextHeadFit {

namespace {

// The grapheme boundaries of a text up to a limit, found only as far as they are asked for.
class Boundaries {
public:
    Boundaries(const QString& text, qsizetype limit) : finder_(QTextBoundaryFinder::Grapheme, text), limit_(limit) {
        found_.push_back(0);
    }

    // The `index`-th boundary (the 0th is the start), or the last one within the limit
    // when there are fewer; `clamped` tells which.
    qsizetype at(std::size_t index, std::size_t* clamped) {
        while (found_.size() <= index && !exhausted_) {
            const qsizetype next = finder_.toNextBoundary();
            if (next < 0 || next > limit_) {
                exhausted_ = true;
                break;
            }
            found_.push_back(next);
        }
        *clamped = std::min(index, found_.size() - 1);
        return found_[*clamped];
    }

    bool isLast(std::size_t index) {
        std::size_t clamped = 0;
        at(index + 1, &clamped);
        return clamped == index;
    }

private:
    QTextBoundaryFinder finder_;
    qsizetype limit_;
    std::vector<qsizetype> found_;
    bool exhausted_ = false;
};

}  // namespace

std::optional<qsizetype> longestHead(const QString& text, const HeadFits& fits, qsizetype limit) {
    if (limit < 0 || limit > text.size()) limit = text.size();
    if (!fits(0)) return std::nullopt;
    if (limit == 0 || text.isEmpty()) return 0;
    Boundaries boundaries(text, limit);

    // Gallop: 1, 2, 4, … boundaries until a head does not fit or the candidates end.
    std::size_t fitting = 0;  // index of the longest head known to fit
    std::size_t failing = 0;  // index of the shortest head known not to fit (0: none yet)
    for (std::size_t probe = 1;; probe *= 2) {
        std::size_t index = 0;
        const qsizetype end = boundaries.at(probe, &index);
        if (index == fitting) return end;  // no candidate beyond the one that fits
        if (!fits(end)) {
            failing = index;
            break;
        }
        fitting = index;
        if (boundaries.isLast(index)) return end;
    }
    // Halve the gap between the head that fits and the one that does not.
    while (failing - fitting > 1) {
        const std::size_t middle = fitting + (failing - fitting) / 2;
        std::size_t index = 0;
        const qsizetype end = boundaries.at(middle, &index);
        if (fits(end)) {
            fitting = index;
        } else {
            failing = index;
        }
    }
    std::size_t index = 0;
    return boundaries.at(fitting, &index);
}

std::optional<qsizetype> headBeforeEllipsis(const QString& text, const QString& ellipsis, double width,
                                            const Measure& measure) {
    if (text.isEmpty()) return measure(ellipsis) <= width ? std::optional<qsizetype>(0) : std::nullopt;
    QString candidate;
    const auto fits = [&](qsizetype end) {
        candidate.resize(0);
        candidate.append(QStringView(text).left(end));
        candidate.append(ellipsis);
        return measure(candidate) <= width;
    };
    // The whole text is not a candidate: the last boundary before its end is the limit.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.toEnd();
    const qsizetype lastStart = finder.toPreviousBoundary();
    return longestHead(text, fits, lastStart < 0 ? 0 : lastStart);
}

}  // namespace quillon::TextHeadFit
