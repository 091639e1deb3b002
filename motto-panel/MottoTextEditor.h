#pragma once
// The text field in which one motto is written or edited, in the focused composer and
// in the inline composer of the list. A borderless, scroller-less plain-text view 252
// wide that shows `viewportHeight` of its text and scrolls the caret line into view
// inside it; it draws its placeholder while empty and nothing is marked. A text may hold
// 30 user-perceived characters: a longer one stays in the field and still reaches the
// binding, `reject` is called for every such change, and Return does not submit it.
// Return (not the one that picks an input-method candidate) submits, Esc cancels. Once
// shown it takes the keyboard and puts the caret at the click point or at the end.
#include <QColor>
#include <QFont>
#include <QPointF>
#include <functional>
#include <optional>

#include "ui-kit/text/CompositionInputCoordinator.h"
#include "ui-kit/text/CompositionTextView.h"

namespace quillon {

class CompositionEditorSession;

struct MottoTextEditorStyle {
    double fontSize = 22;
    double lineHeight = 30;
    QFont::Weight weight = QFont::Normal;
    QColor textColor;
    double viewportHeight = 60;
    QString placeholder;
    QFont::Weight placeholderWeight = QFont::Normal;
    QColor placeholderColor;
};

struct MottoTextEditorCallbacks {
    TextBinding text;
    CompositionInputCoordinator::CompositionReport composition;
    std::function<void()> reject;
    std::function<void()> submit;
    std::function<void()> cancel;
};

// The motto rule over the shared editor logic: at most 30 characters, over-long drafts kept.
class MottoInputCoordinator final : public CompositionInputCoordinator {
    Q_OBJECT

public:
    static constexpr qsizetype kLimit = 30;
    MottoInputCoordinator(MottoTextEditorCallbacks callbacks, TextAttributes attributes, QObject* parent = nullptr);

protected:
    bool acceptsValue(const QString& candidate, const QString& accepted) const override;
};

class MottoTextEditor final : public CompositionTextView {
    Q_OBJECT

public:
    static constexpr double kWidth = 252;

    MottoTextEditor(const MottoTextEditorStyle& style, MottoTextEditorCallbacks callbacks,
                    CompositionEditorSession* session, std::optional<QPointF> clickLocation,
                    QWidget* parent = nullptr);

    // Font of `fontSize` and `weight`, fixed line height, the text colour.
    static TextAttributes attributes(const MottoTextEditorStyle& style);

    MottoInputCoordinator& coordinator() { return *coordinator_; }
    const MottoTextEditorStyle& style() const { return style_; }
    // The host's new viewport height (the text inside keeps scrolling).
    void setViewportHeight(double height);
    // The bound text changed outside the editor: shown unless a composition is open.
    void showBoundText(const QString& text);
    bool showsPlaceholder() const;
    // Where a pending composition is committed before a save click (tests pass a fake).
    void setInputMethod(InputMethod* inputMethod) { coordinator_->setInputMethod(inputMethod); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void takeFocus(std::optional<QPointF> clickLocation);

    MottoTextEditorStyle style_;
    MottoInputCoordinator* coordinator_;
    CompositionInputCoordinator::CompositionReport composition_;
};

}  // namespace quillon
