#include "ui-kit/text/CompositionTextView.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "ui-kit/panel/PanelFocusRoot.h"
#include "ui-kit/text/CaretGeometry.h"
#include "ui-kit/text/TextHeadFit.h"

namespace quillon {

namespace {

quint64 nextEventSerial() {
    static quint64 serial = 0;
    return ++serial;
}

bool isReturnKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Sets a flag for the length of a scope and puts back what it was before.
class FlagScope {
public:
    FlagScope(bool& flag, bool value) : flag_(flag), saved_(std::exchange(flag, value)) {}
    ~FlagScope() { flag_ = saved_; }
    bool saved() const { return saved_; }

private:
    bool& flag_;
    bool saved_;
};

// The text QTextEdit inserts for a key press: printable text without Ctrl or Meta.
bool insertsText(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
    const QString text = event.text();
    return !text.isEmpty() && (text.front().isPrint() || text.front() == u'\t');
}

}  // namespace

CompositionTextView::CompositionTextView(QWidget* parent) : QTextEdit(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    document()->setDocumentMargin(0);
    setCursorWidth(0);  // the caret is painted here, see paintEvent
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::transparent);
    setPalette(colours);
    viewport()->setAutoFillBackground(false);

    blinkTimer_ = new QTimer(this);
    connect(blinkTimer_, &QTimer::timeout, this, &CompositionTextView::toggleCaret);
    connect(this, &QTextEdit::textChanged, this, [this] {
        restartCaretBlink();
        if (!programmatic_ && delegate_) delegate_->textDidChange(*this);
    });
    connect(this, &QTextEdit::cursorPositionChanged, this, &CompositionTextView::restartCaretBlink);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &CompositionTextView::keepTextAtTop);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CompositionTextView::keepTextAtTop);
}

CompositionTextView::~CompositionTextView() {
    // A view torn down mid-composition (page change, panel closed) still tells its owner
    // that nothing is marked any more, so a draft never stays blocked on a composition.
    if (hasMarkedText()) {
        markedText_.clear();
        emit compositionChanged(false);
    }
}

void CompositionTextView::setContents(const QString& text, const TextAttributes& attributes) {
    FlagScope scope(programmatic_, true);
    document()->setDefaultFont(fontOf(attributes));
    if (attributes.foreground) {
        QPalette colours = palette();
        colours.setColor(QPalette::Text, *attributes.foreground);
        setPalette(colours);
    }
    setPlainText(text);
    setCurrentCharFormat(charFormatOf(attributes));
    if (fixedLineHeight_) applyFixedLineMetrics();
}

QString CompositionTextView::shownPreedit() const {
    // What the layout shows is the truth, also when input-method events nest.
    const QTextLayout* layout = textCursor().block().layout();
    return layout ? layout->preeditAreaText() : QString();
}

QString CompositionTextView::textIncludingMarked() const {
    QString text = toPlainText();
    if (!hasMarkedText()) return text;
    const QTextBlock block = textCursor().block();
    const QTextLayout* layout = block.layout();
    const int at = layout && !layout->preeditAreaText().isEmpty() ? block.position() + layout->preeditAreaPosition()
                                                                  : textCursor().position();
    text.insert(qBound(0, at, int(text.size())), markedText_);
    return text;
}

bool CompositionTextView::isCompletingCompositionReturn() const {
    const std::optional<InputEventToken> current = currentInputEvent();
    return current && current->type == QEvent::KeyPress && isReturnKey(current->key) && completionEvent_ &&
           *completionEvent_ == *current;
}

bool CompositionTextView::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // Return and Escape belong to the editor first, even where the panel has shortcuts.
        auto* key = static_cast<QKeyEvent*>(event);
        if (isReturnKey(key->key()) || key->key() == Qt::Key_Escape) {
            event->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const InputEventToken token{nextEventSerial(), QEvent::KeyPress, key->key()};
        // An input method that commits while filtering a key and then passes the key on
        // delivers the commit just before the key: that key completed the composition.
        if (std::exchange(awaitingCompletingKey_, false)) completionEvent_ = token;
        const std::optional<InputEventToken> outer = std::exchange(currentEvent_, token);
        FlagScope handling(handlingCompositionKey_, handlingCompositionKey_ || hasMarkedText());
        const bool result = QTextEdit::event(event);
        currentEvent_ = outer;
        return result;
    }
    case QEvent::InputMethod: {
        // An input-method event outside any key press is its own current event.
        if (currentEvent_) break;
        currentEvent_ = InputEventToken{nextEventSerial(), QEvent::InputMethod, 0};
        const bool result = QTextEdit::event(event);
        currentEvent_.reset();
        return result;
    }
    default:
        break;
    }
    return QTextEdit::event(event);
}

void CompositionTextView::keyPressEvent(QKeyEvent* event) {
    if (isReturnKey(event->key())) {
        if (delegate_ && delegate_->doCommand(*this, TextCommand::insertNewline)) {
            event->accept();
            return;
        }
    } else if (event->key() == Qt::Key_Escape) {
        if (delegate_ && delegate_->doCommand(*this, TextCommand::cancel)) {
            event->accept();
            return;
        }
        // Escape with a composition open belongs to the input method; it must not reach
        // the panel, where it would end the editor or close the panel.
        if (hasMarkedText()) {
            event->accept();
            return;
        }
    } else if (delegate_ && !isReadOnly() && insertsText(*event)) {
        const QTextCursor cursor = textCursor();
        if (!delegate_->shouldChangeText(*this, cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart(),
                                         event->text())) {
            event->accept();
            return;
        }
    }
    QTextEdit::keyPressEvent(event);
}

void CompositionTextView::inputMethodEvent(QInputMethodEvent* event) {
    const bool wasMarked = hasMarkedText();
    const bool commits = !event->commitString().isEmpty() || event->replacementLength() != 0;
    const QString preedit = event->preeditString();
    enum class Kind { plain, mark, commit, unmark };
    const Kind kind = wasMarked && commits        ? Kind::commit
                      : wasMarked && preedit.isEmpty() ? Kind::unmark
                      : !preedit.isEmpty()             ? Kind::mark
                                                       : Kind::plain;

    if (kind == Kind::plain && commits && delegate_) {
        const QTextCursor cursor = textCursor();
        if (!delegate_->shouldChangeText(*this, cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart(),
                                         event->commitString())) {
            event->accept();
            return;
        }
    }
    if (kind == Kind::commit || kind == Kind::unmark) {
        completionEvent_ = currentInputEvent();
        if (!completionEvent_ || completionEvent_->type != QEvent::KeyPress) awaitCompletingKey();
    }

    int cursorInPreedit = int(preedit.size());
    bool cursorVisible = true;
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type != QInputMethodEvent::Cursor) continue;
        cursorInPreedit = attribute.start;
        cursorVisible = attribute.length != 0;
    }

    invalidateCaret();
    if (kind == Kind::plain) {
        QTextEdit::inputMethodEvent(event);
        markedText_ = shownPreedit();
        return;
    }
    bool alreadyComposing = false;
    {
        FlagScope composing(composingMutation_, true);
        alreadyComposing = composing.saved();
        QTextEdit::inputMethodEvent(event);
        markedText_ = shownPreedit();
        preeditCursor_ = cursorInPreedit;
        preeditCursorVisible_ = cursorVisible;
    }
    restartCaretBlink();
    if (alreadyComposing) return;
    if (kind != Kind::mark) emit compositionEnded();
    emit compositionChanged(hasMarkedText());
}

QVariant CompositionTextView::inputMethodQuery(Qt::InputMethodQuery query) const {
    // The candidate window sits at the painted caret.
    if (query == Qt::ImCursorRectangle) return caretRect().translated(viewport()->pos()).toAlignedRect();
    return QTextEdit::inputMethodQuery(query);
}

qsizetype CompositionTextView::pasteCut(const QString& pasted, int limit, int kept) {
    const qsizetype room = std::max(0, limit - kept);
    if (pasted.size() <= room) return pasted.size();
    // Whole user-perceived characters only: no half flag, no letter without its accent.
    const qsizetype whole = TextHeadFit::longestHead(pasted, [](qsizetype) { return true; }, room).value_or(0);
    if (whole > 0 || room == 0 || TextHeadFit::characterEnd(pasted) <= limit) return whole;
    // A first character longer than any text may be is cut where the room ends (never
    // inside a pair); the editor then holds a character too long to save and says so.
    return pasted.at(room - 1).isHighSurrogate() ? room - 1 : room;
}

void CompositionTextView::insertFromMimeData(const QMimeData* source) {
    if (!source) return;
    // Only the text is taken: the view holds plain text whatever the source offers.
    QString text = source->text();
    const QTextCursor cursor = textCursor();
    const int replaced = cursor.selectionEnd() - cursor.selectionStart();
    if (pasteLimit_) text.truncate(pasteCut(text, *pasteLimit_, int(document()->characterCount() - 1) - replaced));
    if (text.isEmpty()) return;
    if (delegate_ && !delegate_->shouldChangeText(*this, cursor.selectionStart(), replaced, text)) return;
    QMimeData plain;
    plain.setText(text);
    QTextEdit::insertFromMimeData(&plain);
}

void CompositionTextView::awaitCompletingKey() {
    // Only a key delivered in the same pass of the event loop as the commit; any later key
    // is the user's own.
    awaitingCompletingKey_ = true;
    QTimer::singleShot(0, this, [this] { awaitingCompletingKey_ = false; });
}

void CompositionTextView::keepTypography(const TextAttributes& attributes) {
    if (!attributes.font || !attributes.paragraph) return;
    // A paragraph style without a minimum line height leaves the font's own metrics in
    // force; fixing lines at height 0 would draw every line over the previous one.
    if (attributes.paragraph->minimumLineHeight <= 0) return;
    const QFont font = *attributes.font;
    const double lineHeight = attributes.paragraph->minimumLineHeight;
    fixedLineHeight_ = lineHeight;
    fixedLineSpacing_ = attributes.paragraph->lineSpacing;

    // Where the baseline of a line falls, measured on one sample character laid out the
    // way the view lays out its own lines.
    QTextDocument sample;
    sample.setDocumentMargin(0);
    sample.setDefaultFont(font);
    sample.setPlainText(QStringLiteral("中"));
    sample.setTextWidth(300);
    QTextCursor cursor(&sample);
    QTextBlockFormat format;
    format.setLineHeight(lineHeight + fixedLineSpacing_, QTextBlockFormat::FixedHeight);
    cursor.setBlockFormat(format);
    sample.size();  // lays the sample out
    const QTextBlock block = sample.firstBlock();
    const QTextLine line = block.layout()->lineCount() > 0 ? block.layout()->lineAt(0) : QTextLine();
    const double blockTop = sample.documentLayout()->blockBoundingRect(block).top();
    fixedBaseline_ = line.isValid() ? line.y() + line.ascent() - blockTop + 0.0 : 0.0;

    QPainterPath ink;
    ink.addText(0, 0, font, QStringLiteral("中"));
    caretVerticalOffset_ = fixedBaseline_.value_or(0) + ink.boundingRect().center().y() - 0.5 * lineHeight;
    caretFontSize_ = pixelSizeOf(font);
    applyFixedLineMetrics();
    invalidateCaret();
}

void CompositionTextView::applyFixedLineMetrics() {
    if (!fixedLineHeight_) return;
    const double height = *fixedLineHeight_ + fixedLineSpacing_;
    QTextDocument* doc = document();
    bool needed = false;
    for (QTextBlock block = doc->begin(); block.isValid() && !needed; block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        needed = format.lineHeightType() != QTextBlockFormat::FixedHeight || format.lineHeight() != height;
    }
    if (!needed) return;
    FlagScope scope(programmatic_, true);
    const bool hadUndo = doc->availableUndoSteps() > 0;
    QTextCursor cursor(doc);
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLineHeight(height, QTextBlockFormat::FixedHeight);
    cursor.mergeBlockFormat(format);
    // Line metrics are not an edit the user could undo.
    if (!hadUndo) doc->clearUndoRedoStacks();
}

QRectF CompositionTextView::alignedCaretRect(const QRectF& proposed) const {
    return quillon::alignedCaretRect(proposed, caretVerticalOffset_, caretFontSize_, backingScale());
}

QRectF CompositionTextView::proposedCaretRect() const {
    const QTextCursor cursor = textCursor();
    const QTextBlock block = cursor.block();
    const QTextLayout* layout = block.layout();
    const QRectF blockRect = document()->documentLayout()->blockBoundingRect(block);
    int position = cursor.position() - block.position();
    if (hasMarkedText()) position += preeditCursor_;
    const QTextLine line = layout ? layout->lineForTextPosition(position) : QTextLine();
    const double fallbackHeight = fixedLineHeight_.value_or(QFontMetricsF(document()->defaultFont()).height());
    if (!line.isValid()) return QRectF(blockRect.left(), blockRect.top(), 1, fallbackHeight);
    const double x = blockRect.left() + line.cursorToX(position);
    if (fixedLineHeight_) {
        // Fixed lines stack exactly, so the box of line n starts n line heights down.
        const double top = blockRect.top() + line.lineNumber() * (*fixedLineHeight_ + fixedLineSpacing_);
        return QRectF(x, top, 1, *fixedLineHeight_);
    }
    return QRectF(x, blockRect.top() + line.y(), 1, line.height());
}

QRectF CompositionTextView::caretRect() const {
    const QPointF scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    return alignedCaretRect(proposedCaretRect().translated(-scroll));
}

void CompositionTextView::setCaretColor(const QColor& color) {
    caretColor_ = color;
    invalidateCaret();
}

QColor CompositionTextView::caretColor() const {
    return caretColor_.isValid() ? caretColor_ : palette().color(QPalette::Text);
}

double CompositionTextView::backingScale() const {
    const QWidget* top = window();
    const QWindow* handle = top ? top->windowHandle() : nullptr;
    return handle ? handle->devicePixelRatio() : 1.0;
}

bool CompositionTextView::shouldDrawCaret() const {
    return hasFocus() && caretOn_ && !isReadOnly() && !textCursor().hasSelection() &&
           (!hasMarkedText() || preeditCursorVisible_);
}

void CompositionTextView::paintEvent(QPaintEvent* event) {
    QTextEdit::paintEvent(event);
    if (!shouldDrawCaret()) {
        paintedCaret_ = QRectF();
        return;
    }
    paintedCaret_ = caretRect();
    QPainter painter(viewport());
    painter.fillRect(paintedCaret_, caretColor());
}

void CompositionTextView::invalidateCaret() {
    // Invalidate what was drawn and where the caret goes next, 2 px wider on both sides
    // so that a caret moved by pixel snapping leaves nothing behind.
    for (const QRectF& rect : {paintedCaret_, caretRect()}) {
        if (!rect.isNull()) viewport()->update(rect.adjusted(-caretWidth, 0, caretWidth, 0).toAlignedRect());
    }
}

void CompositionTextView::restartCaretBlink() {
    caretOn_ = true;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && flash > 0) {
        blinkTimer_->start(flash / 2);
    } else {
        blinkTimer_->stop();
    }
    invalidateCaret();
}

void CompositionTextView::toggleCaret() {
    caretOn_ = !caretOn_;
    invalidateCaret();
}

void CompositionTextView::focusInEvent(QFocusEvent* event) {
    QTextEdit::focusInEvent(event);
    restartCaretBlink();
}

void CompositionTextView::focusOutEvent(QFocusEvent* event) {
    QTextEdit::focusOutEvent(event);
    blinkTimer_->stop();
    invalidateCaret();
    endCompositionLocally();
}

void CompositionTextView::hideEvent(QHideEvent* event) {
    endCompositionLocally();
    // A saved or closed editor hands the keyboard to its panel, not to the next control.
    if (!event->spontaneous()) PanelFocusRoot::takeBackFrom(this);
    QTextEdit::hideEvent(event);
}

void CompositionTextView::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    keepTextAtTop();
}

void CompositionTextView::endCompositionLocally() {
    // Qt tends to reset rather than commit a composition when focus leaves or the view is
    // hidden; when a pre-edit is still shown, drop it and report the end, so the owner
    // never waits for a commit that will not come.
    if (!hasMarkedText()) return;
    QInputMethodEvent abandon;
    inputMethodEvent(&abandon);
}

void CompositionTextView::keepTextAtTop() {
    // Text that fits the visible area always stays at the top instead of scrolling.
    QScrollBar* bar = verticalScrollBar();
    if (bar->value() != 0 && document()->size().height() <= viewport()->height() + 0.5) bar->setValue(0);
}

}  // namespace quillon
