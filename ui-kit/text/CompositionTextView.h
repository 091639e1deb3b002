#pragma once
// The text view under every inline editor of the panels. Input-method composition (Qt's
// pre-edit, the "marked" text) is kept apart from committed text: the view records when it
// changes text on behalf of the input method and which key event completed a composition,
// so that its delegate stays out of compositions and recognises the Return that picked a
// candidate. Every line gets a fixed height from the editor's attributes, the caret is a
// 2 px bar centred on the glyphs and snapped to device pixels, and text that fits stays at
// the top. Editors subclass it (to paint a placeholder while empty and nothing is marked).
#include <QColor>
#include <QEvent>
#include <QTextEdit>
#include <optional>

#include "ui-kit/text/CompositionTextViewDelegate.h"
#include "ui-kit/text/TextAttributes.h"

class QTimer;

namespace quillon {

// Identity of one event handled by the view: serials are never reused, so a stored token
// matches only the very event it was taken from.
struct InputEventToken {
    quint64 serial = 0;
    QEvent::Type type = QEvent::None;
    int key = 0;

    friend bool operator==(const InputEventToken&, const InputEventToken&) = default;
};

class CompositionTextView : public QTextEdit {
    Q_OBJECT

public:
    explicit CompositionTextView(QWidget* parent = nullptr);
    ~CompositionTextView() override;

    void setDelegate(CompositionTextViewDelegate* delegate) { delegate_ = delegate; }
    CompositionTextViewDelegate* delegate() const { return delegate_; }

    // Replaces the whole text with `text` in `attributes` (and makes them the typing
    // attributes) without asking or telling the delegate.
    void setContents(const QString& text, const TextAttributes& attributes);

    // The most UTF-16 units a paste or drop may bring the committed text to; what goes
    // beyond is cut off, as a line edit's maximum length does, at the end of a
    // user-perceived character (pasteCut). Unset, a paste is taken whole.
    void setPasteLimit(std::optional<int> units) { pasteLimit_ = units; }
    std::optional<int> pasteLimit() const { return pasteLimit_; }
    // How much of `pasted` a paste takes when the text keeps `kept` units beside it and may
    // hold `limit`: whole user-perceived characters as far as they fit, except that a
    // first character longer than `limit` itself is cut at the room left.
    static qsizetype pasteCut(const QString& pasted, int limit, int kept);

    // Composition.
    bool hasMarkedText() const { return !markedText_.isEmpty(); }
    QString markedText() const { return markedText_; }
    // The committed text with the composition shown at its place, as the user sees it.
    QString textIncludingMarked() const;
    // True while the view itself changes text on behalf of the input method.
    bool isComposingMutation() const { return composingMutation_; }
    // True while a key press that arrived with marked text present is being handled.
    bool isHandlingCompositionKey() const { return handlingCompositionKey_; }
    // The input event during which a composition was last committed or abandoned: the key
    // press being handled, or else the key press that follows the commit in the same pass
    // of the event loop (an input method filters the key, commits, then passes the key on),
    // or else the input-method event itself.
    std::optional<InputEventToken> compositionCompletionEvent() const { return completionEvent_; }
    // The key press or input-method event the view is handling now, if any.
    virtual std::optional<InputEventToken> currentInputEvent() const { return currentEvent_; }
    // The event being handled is a Return (or Enter) key press during which a composition
    // was committed: the key picked a candidate and must not also save the editor.
    virtual bool isCompletingCompositionReturn() const;

    // Typography. Fixes line height, baseline and caret geometry from `attributes`; does
    // nothing unless they hold a font and a paragraph style with a minimum line height.
    virtual void keepTypography(const TextAttributes& attributes);
    std::optional<double> fixedBaseline() const { return fixedBaseline_; }
    std::optional<double> fixedLineHeight() const { return fixedLineHeight_; }
    double fixedLineSpacing() const { return fixedLineSpacing_; }
    double caretVerticalOffset() const { return caretVerticalOffset_; }
    std::optional<double> caretFontSize() const { return caretFontSize_; }

    // The caret for a proposed line box at the insertion point (viewport coordinates).
    virtual QRectF alignedCaretRect(const QRectF& proposed) const;
    // Where the caret stands now, in viewport coordinates.
    QRectF caretRect() const;
    void setCaretColor(const QColor& color);
    QColor caretColor() const;

signals:
    // A composition was committed or abandoned (after the text changed).
    void compositionEnded();
    // The composition changed or ended; the argument tells whether marked text remains.
    void compositionChanged(bool hasMarkedText);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // Device pixels per px of the window the view is in; 1 without a window.
    virtual double backingScale() const;
    // Whether the caret is painted now: focused, in the "on" phase of blinking, no selection.
    virtual bool shouldDrawCaret() const;

private:
    QString shownPreedit() const;
    void applyFixedLineMetrics();
    void endCompositionLocally();
    void awaitCompletingKey();
    void keepTextAtTop();
    QRectF proposedCaretRect() const;
    void restartCaretBlink();
    void toggleCaret();
    void invalidateCaret();

    CompositionTextViewDelegate* delegate_ = nullptr;
    std::optional<int> pasteLimit_;
    QString markedText_;
    int preeditCursor_ = 0;
    bool preeditCursorVisible_ = true;
    bool composingMutation_ = false;
    bool handlingCompositionKey_ = false;
    bool programmatic_ = false;
    bool awaitingCompletingKey_ = false;
    std::optional<InputEventToken> currentEvent_;
    std::optional<InputEventToken> completionEvent_;

    std::optional<double> fixedBaseline_;
    std::optional<double> fixedLineHeight_;
    double fixedLineSpacing_ = 0;
    double caretVerticalOffset_ = 0;
    std::optional<double> caretFontSize_;

    QColor caretColor_;
    QTimer* blinkTimer_ = nullptr;
    bool caretOn_ = true;
    QRectF paintedCaret_;
};

}  // namespace quillon
