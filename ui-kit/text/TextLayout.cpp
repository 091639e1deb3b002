#include "ui-kit/text/TextLayout.h"

#include <QCache>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHashFunctions>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QThread>
#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "ui-kit/text/ExclusionGeometry.h"
#include "ui-kit/text/TextHeadFit.h"

namespace quillon {

namespace {

// Everything that decides where lines break; the colour is left out so that texts that
// differ only in colour share an entry.
struct FragmentKey {
    QString text;
    std::optional<QFont> font;
    std::optional<ParagraphStyle> paragraph;
    double width = 0;
    QList<double> paths;
    int lineLimit = 0;

    friend bool operator==(const FragmentKey&, const FragmentKey&) = default;
};

size_t qHash(const FragmentKey& key, size_t seed = 0) {
    QtPrivate::QHashCombine combine;
    seed = combine(seed, key.text);
    if (key.font) seed = combine(seed, *key.font);
    if (key.paragraph) {
        seed = combine(seed, key.paragraph->minimumLineHeight);
        seed = combine(seed, key.paragraph->maximumLineHeight);
        seed = combine(seed, key.paragraph->lineSpacing);
    }
    seed = combine(seed, key.width + 0.0);  // -0 and +0 hash alike
    seed = combine(seed, key.paths.size());
    for (double value : key.paths) seed = combine(seed, value + 0.0);
    return combine(seed, key.lineLimit);
}

struct WidthKey {
    QString text;
    QFont font;

    friend bool operator==(const WidthKey&, const WidthKey&) = default;
};

size_t qHash(const WidthKey& key, size_t seed = 0) {
    QtPrivate::QHashCombine combine;
    seed = combine(seed, key.text);
    return combine(seed, key.font);
}

// The exclusion shapes as numbers: per path its fill rule and element count, then per
// element its type and point. Curves carry their control points as further elements.
QList<double> flatten(const QList<QPainterPath>& exclusions) {
    QList<double> values;
    for (const QPainterPath& path : exclusions) {
        values.append(double(path.fillRule()));
        values.append(double(path.elementCount()));
        for (int index = 0; index < path.elementCount(); ++index) {
            const QPainterPath::Element element = path.elementAt(index);
            values.append(double(element.type));
            values.append(element.x);
            values.append(element.y);
        }
    }
    return values;
}

struct Caches {
    QCache<FragmentKey, TextLayout::Fragments> fragments{TextLayout::fragmentCacheLimit};
    QCache<WidthKey, double> widths{TextLayout::widthCacheLimit};
    TextLayout::CacheCounters counters;
};

Caches& caches() {
    static Caches instance;
    return instance;
}

void assertGuiThread() {
    Q_ASSERT_X(!QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread(),
               "TextLayout", "text is measured on the GUI thread only");
}

bool isLineBreak(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

// The text's paragraphs one at a time, split at hard line breaks (CR LF counts once). A
// text ending in a break yields a final empty paragraph, which is the trailing caret line
// rather than a line of its own.
class Paragraphs {
public:
    explicit Paragraphs(const QString& text) : text_(text) {}

    bool atEnd() const { return start_ > text_.size(); }

    QString next() {
        qsizetype index = start_;
        while (index < text_.size() && !isLineBreak(text_[index])) ++index;
        const QString paragraph = text_.mid(start_, index - start_);
        if (index < text_.size() && text_[index] == u'\r' && index + 1 < text_.size() && text_[index + 1] == u'\n') {
            ++index;
        }
        start_ = index + 1;
        return paragraph;
    }

private:
    const QString& text_;
    qsizetype start_ = 0;
};

// Width of the grapheme cluster that would start the next line; a stretch narrower than
// it cannot hold any text and is skipped. One finder serves the whole paragraph.
double nextClusterWidth(QTextBoundaryFinder& finder, const QString& paragraph, qsizetype from,
                        const QFontMetricsF& metrics) {
    if (from >= paragraph.size()) return 0;
    finder.setPosition(from);
    qsizetype end = finder.toNextBoundary();
    if (end <= from) end = paragraph.size();
    return metrics.horizontalAdvance(paragraph.mid(from, end - from));
}

// Hands out the places where lines go: band by band down the container, and within a
// band the free stretches left of, between and right of the exclusions.
class LineFlow {
public:
    LineFlow(double width, const QList<QPainterPath>& exclusions, double lineHeight, double lineSpacing)
        : width_(std::max(0.0, width)),
          exclusions_(&exclusions),
          lineHeight_(lineHeight),
          lineAdvance_(std::max(1.0, lineHeight + lineSpacing)),
          freeBelow_(exclusionsBottom(exclusions)) {}

    // The next place for a line whose first cluster is `needed` px wide, with its top in `top`.
    LineSegment next(double needed, double* top) {
        while (true) {
            if (!bandOpen_) {
                pending_ = isFreeBand() ? QList<LineSegment>{LineSegment{0, width_}}
                                        : freeSegments(*exclusions_, width_, y_, lineHeight_);
                bandOpen_ = true;
            }
            while (!pending_.isEmpty()) {
                const LineSegment segment = pending_.takeFirst();
                // Below every exclusion a line takes the full width even if a cluster overflows it.
                if (segment.width + 1e-6 >= needed || isFreeBand()) {
                    *top = y_;
                    return segment;
                }
            }
            breakLine();
        }
    }

    // Closes the current band, so that what follows starts one line lower.
    void breakLine() {
        if (!bandOpen_) return;
        y_ += lineAdvance_;
        bandOpen_ = false;
        pending_.clear();
    }

private:
    bool isFreeBand() const { return exclusions_->isEmpty() || y_ >= freeBelow_; }

    double width_;
    const QList<QPainterPath>* exclusions_;
    double lineHeight_;
    double lineAdvance_;
    double freeBelow_;
    double y_ = 0;
    bool bandOpen_ = false;
    QList<LineSegment> pending_;
};

// The lines Qt breaks a piece of a paragraph into, at most `limit` of them, down `flow`,
// with where each ends in the piece and the flow as it stood before each.
struct PieceLines {
    QStringList lines;
    std::vector<qsizetype> ends;
    std::vector<LineFlow> before;
};

PieceLines layPiece(const QString& piece, const QFont& font, const QFontMetricsF& metrics, LineFlow& flow,
                    qsizetype limit) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextLayout layout(piece, font);
    layout.setTextOption(option);
    layout.setCacheEnabled(false);
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, piece);
    PieceLines result;
    layout.beginLayout();
    qsizetype consumed = 0;
    double top = 0;
    while (consumed < piece.size() && result.lines.size() < limit) {
        result.before.push_back(flow);
        const LineSegment segment = flow.next(nextClusterWidth(clusters, piece, consumed, metrics), &top);
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(segment.width);
        line.setPosition(QPointF(segment.x, top));
        if (line.textLength() <= 0) break;
        result.lines.append(piece.mid(line.textStart(), line.textLength()));
        consumed = line.textStart() + line.textLength();
        result.ends.push_back(consumed);
    }
    layout.endLayout();
    return result;
}

// The lines of a non-empty paragraph down `flow`, at most `limit` of them (0: all);
// `more` tells whether the paragraph goes on beyond the lines given. A short paragraph is
// laid out whole. A long one is laid out a piece at a time, because Qt looks for a line's
// break to the end of its word, which makes one long word cost the square of its length:
// each piece keeps its lines but the last two (whose breaks may depend on what follows the
// piece) and the next starts where they did; a piece that yields too few lines to tell is
// doubled. Characters are laid out as shown (TextHeadFit::shownHead).
QStringList linesOfParagraph(const QString& paragraph, const QFont& font, const QFontMetricsF& metrics,
                             LineFlow& flow, int limit, bool* more) {
    constexpr qsizetype kPieceUnits = 1024;
    constexpr qsizetype kUndecided = 2;  // trailing lines of a piece that the next piece lays out again
    // With a line limit only a head of the paragraph is read, twice as much whenever a piece
    // reaches its end.
    qsizetype characters = limit > 0 ? kPieceUnits * (limit + kUndecided) : -1;
    qsizetype read = 0;
    QString shown = TextHeadFit::shownHead(paragraph, characters, nullptr, &read);
    QStringList lines;
    qsizetype start = 0;
    *more = false;
    while (start < shown.size()) {
        const qsizetype wanted = limit > 0 ? limit - lines.size() : std::numeric_limits<qsizetype>::max() / 2;
        for (qsizetype units = kPieceUnits;; units *= 2) {
            const bool whole = start + units >= shown.size();
            if (whole && read < paragraph.size()) {
                characters *= 2;
                shown = TextHeadFit::shownHead(paragraph, characters, nullptr, &read);
                continue;
            }
            const QString piece = start == 0 && whole ? shown : shown.mid(start, units);
            LineFlow attempt = flow;
            PieceLines laid = layPiece(piece, font, metrics, attempt, whole ? wanted : wanted + kUndecided);
            if (whole && laid.lines.isEmpty()) {  // Qt gave no line: nothing more to place
                start = shown.size();
                break;
            }
            const qsizetype decided = whole ? laid.lines.size() : laid.lines.size() - kUndecided;
            if (decided <= 0) continue;  // not even one line can be told yet
            const qsizetype kept = std::min(decided, wanted);
            lines += laid.lines.mid(0, kept);
            if (whole && kept == laid.lines.size()) {
                flow = attempt;
                start = shown.size();
            } else {
                flow = laid.before[kept];
                start += laid.ends[kept - 1];
            }
            break;
        }
        if (limit > 0 && lines.size() >= limit) {
            *more = start < shown.size() || read < paragraph.size();
            break;
        }
    }
    flow.breakLine();
    return lines;
}

TextLayout::Fragments layOut(const QString& text, double width, const TextAttributes& attributes,
                             const QList<QPainterPath>& exclusions, int lineLimit) {
    TextLayout::Fragments result;
    if (text.isEmpty()) {
        result.hasTrailingCaretLine = true;
        return result;
    }
    const QFont font = fontOf(attributes);
    const QFontMetricsF metrics(font);
    const double lineHeight = lineHeightOf(font, attributes.paragraph);
    LineFlow flow(width, exclusions, lineHeight, attributes.paragraph ? attributes.paragraph->lineSpacing : 0);

    Paragraphs paragraphs(text);
    while (!paragraphs.atEnd()) {
        if (lineLimit > 0 && result.lines.size() >= lineLimit) return result;  // more text than lines
        const QString paragraph = paragraphs.next();
        if (paragraphs.atEnd() && paragraph.isEmpty()) {
            result.hasTrailingCaretLine = true;
            break;
        }
        if (paragraph.isEmpty()) {
            double top = 0;
            flow.next(0, &top);
            result.lines.append(QString());
            flow.breakLine();
            continue;
        }
        bool more = false;
        const int left = lineLimit > 0 ? lineLimit - int(result.lines.size()) : 0;
        result.lines += linesOfParagraph(paragraph, font, metrics, flow, left, &more);
        if (more) return result;
    }
    return result;
}

}  // namespace

TextLayout::Fragments TextLayout::fragments(const QString& text, double width, const TextAttributes& attributes,
                                            const QList<QPainterPath>& exclusions, int lineLimit) {
    assertGuiThread();
    Caches& cache = caches();
    lineLimit = std::max(lineLimit, 0);
    const FragmentKey key{text, attributes.font, attributes.paragraph, width, flatten(exclusions), lineLimit};
    if (const Fragments* stored = cache.fragments.object(key)) {
        ++cache.counters.fragmentHits;
        return *stored;
    }
    ++cache.counters.fragmentMisses;
    auto result = std::make_unique<Fragments>(layOut(text, width, attributes, exclusions, lineLimit));
    const Fragments answer = *result;
    cache.fragments.insert(key, result.release());
    return answer;
}

double TextLayout::width(const QString& text, const QFont& font) {
    assertGuiThread();
    Caches& cache = caches();
    const WidthKey key{text, font};
    if (const double* stored = cache.widths.object(key)) {
        ++cache.counters.widthHits;
        return *stored;
    }
    ++cache.counters.widthMisses;
    const double measured = text.isEmpty() ? 0.0 : QFontMetricsF(font).horizontalAdvance(text);
    cache.widths.insert(key, new double(measured));
    return measured;
}

TextLayout::CacheCounters TextLayout::cacheCounters() { return caches().counters; }

}  // namespace quillon
