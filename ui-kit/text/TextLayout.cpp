#include "ui-kit/text/TextLayout.h"

#include <QCache>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHashFunctions>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QThread>
#include <algorithm>
#include <memory>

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

// Lines of one non-empty paragraph, at most `limit` of them (0: all), down `flow`.
QStringList layParagraph(const QString& paragraph, const QFont& font, const QFontMetricsF& metrics, LineFlow& flow,
                         int limit) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextLayout layout(paragraph, font);
    layout.setTextOption(option);
    layout.setCacheEnabled(false);
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, paragraph);
    QStringList lines;
    layout.beginLayout();
    qsizetype consumed = 0;
    double top = 0;
    while (consumed < paragraph.size() && (limit == 0 || lines.size() < limit)) {
        const LineSegment segment = flow.next(nextClusterWidth(clusters, paragraph, consumed, metrics), &top);
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(segment.width);
        line.setPosition(QPointF(segment.x, top));
        if (line.textLength() <= 0) break;
        lines.append(paragraph.mid(line.textStart(), line.textLength()));
        consumed = line.textStart() + line.textLength();
    }
    layout.endLayout();
    flow.breakLine();
    return lines;
}

// The first `wanted` lines of a paragraph, laying out only a head of it: twice as many
// characters each round until the head yields two lines more than wanted (the breaks
// before them no longer depend on what follows the head) or is the whole paragraph.
// `more` tells whether the paragraph goes on beyond the lines given.
QStringList firstLinesOf(const QString& paragraph, const QFont& font, const QFontMetricsF& metrics, LineFlow& flow,
                         int wanted, bool* more) {
    for (qsizetype characters = 128 * qsizetype(wanted + 2);; characters *= 2) {
        bool cut = false;
        const QString head = TextHeadFit::shownHead(paragraph, characters, &cut);
        const bool whole = !cut || characters >= paragraph.size();
        LineFlow attempt = flow;
        QStringList lines = layParagraph(head, font, metrics, attempt, wanted + 2);
        if (!whole && lines.size() < wanted + 2) continue;
        *more = lines.size() > wanted || !whole;
        if (lines.size() > wanted) lines.resize(wanted);
        flow = attempt;
        return lines;
    }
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
        if (lineLimit == 0) {
            result.lines += layParagraph(TextHeadFit::shownHead(paragraph), font, metrics, flow, 0);
            continue;
        }
        bool more = false;
        result.lines += firstLinesOf(paragraph, font, metrics, flow, lineLimit - int(result.lines.size()), &more);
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
