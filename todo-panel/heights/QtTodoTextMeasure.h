#pragma once
// The panel's text measurement on the shared, memoised TextLayout of the
// interface kit, in the system font. GUI thread only.
//
// Every answer is also kept here, per text and style, for as long as the system font
// stays the same: the height model asks the same questions of every to-do on every
// change, and a list of thousands of to-dos would otherwise push its own earlier
// answers out of the interface kit's caches (sized for what one screen shows) and
// lay every title out again each time. What is kept grows with the texts asked about,
// up to a bound, past which it starts over.
#include <QFont>
#include <QHash>

#include "todo-panel/heights/TodoTextMeasure.h"

namespace quillon {

class QtTodoTextMeasure final : public TodoTextMeasure {
public:
    // The most UTF-16 units of text the kept answers may hold between them.
    static constexpr qsizetype kMostKeptTextUnits = 4 * 1024 * 1024;

    double width(const QString& text, const TodoTextStyle& style) const override;
    Lines lines(const QString& text, double width, const TodoTextStyle& style,
                const std::optional<QRectF>& exclusion, int lineLimit) const override;
    double naturalLineHeight(double fontSize) const override;
    double overflowingHeadWidth(const QString& text, double room, const TodoTextStyle& style) const override;

    // The system font of `style`'s size and weight.
    static QFont fontOf(const TodoTextStyle& style);
    static const QtTodoTextMeasure& shared();

private:
    struct WidthQuestion {
        QString text;
        double fontSize;
        int weight;
        friend bool operator==(const WidthQuestion&, const WidthQuestion&) = default;
    };
    struct LinesQuestion {
        QString text;
        double width;
        double fontSize;
        int weight;
        double lineHeight;
        std::optional<QRectF> exclusion;
        int lineLimit;
        friend bool operator==(const LinesQuestion&, const LinesQuestion&) = default;
    };
    friend size_t qHash(const WidthQuestion& question, size_t seed);
    friend size_t qHash(const LinesQuestion& question, size_t seed);

    static Lines linesOf(const QString& text, double width, const TodoTextStyle& style,
                         const std::optional<QRectF>& exclusion, int lineLimit);
    // Forgets every kept answer when the system font changed, or when `units` more would
    // pass the bound.
    void makeRoom(qsizetype units) const;

    mutable QHash<WidthQuestion, double> widths_;
    mutable QHash<LinesQuestion, double> heads_;  // by text, room (as the width) and style
    mutable QHash<LinesQuestion, Lines> lines_;
    mutable qsizetype keptUnits_ = 0;
    mutable QFont keptFor_;  // the system font the kept answers were measured in
};

}  // namespace quillon
