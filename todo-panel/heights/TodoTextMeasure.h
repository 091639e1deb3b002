#pragma once
// The text measurement the to-do panel's height model needs, behind a small
// interface so the model runs without a platform text system: single-line widths,
// wrapped line counts (with an optional rectangle kept free at the top right of
// the first line) and the natural line height of the system font. The app uses
// QtTodoTextMeasure; tests use fixed advances.
#include <QFont>
#include <QRectF>
#include <QString>
#include <optional>

namespace quillon {

// A run of panel text as measured: the system font at a pixel size and weight,
// with a fixed line height (0: the font's own).
struct TodoTextStyle {
    double fontSize = 16;
    QFont::Weight weight = QFont::Normal;
    double lineHeight = 0;
};

// The most lines an inline editor is sized for: more than any panel can show (64 lines of
// 32 px), so that a pasted book sizes its editor from its first lines only.
inline constexpr int kEditorLineLimit = 64;

class TodoTextMeasure {
public:
    struct Lines {
        int count = 0;                   // laid-out lines
        bool trailingCaretLine = false;  // empty text, or a text ending in a line break

        // The count with the caret line included.
        int withCaretLine() const { return count + (trailingCaretLine ? 1 : 0); }
    };

    virtual ~TodoTextMeasure() = default;
    virtual double width(const QString& text, const TodoTextStyle& style) const = 0;
    // With a `lineLimit` (0: none), at most that many lines, and no trailing caret line
    // when the text goes on beyond them.
    virtual Lines lines(const QString& text, double width, const TodoTextStyle& style,
                        const std::optional<QRectF>& exclusion = std::nullopt, int lineLimit = 0) const = 0;
    // Ascent + descent + leading of the system font at `fontSize`.
    virtual double naturalLineHeight(double fontSize) const = 0;
    // The width of the shortest head of `text` that does not fit in `room`, the whole text
    // when it fits (TextHeadFit::overflowingHead): as much of a title as a card can show.
    virtual double overflowingHeadWidth(const QString& text, double room, const TodoTextStyle& style) const;
};

}  // namespace quillon
