/*
 * Decides which edits become the editor's value. Typed and pasted changes are screened by
 * shouldChangeText(), and the resulting text then goes to sync(), which either accepts it or
 * counts a rejection and applies the policy. Both stand aside while text is marked; the view's
 * compositionEnded signal brings the postponed validation. The save button, and Return when
 * syncOnReturn_ is set, pass through sync() before submitting.
 */
#include "ui-kit/text/CompositionInputCoordinator.h"

#include <QTextCursor>
#include <algorithm>
#include <utility>

#include "platform/input/InputMethod.h"
#include "ui-kit/text/CompositionTextView.h"

namespace quillon {

// accepted_ is read through the member text_, which is declared earlier and so already holds the
// moved-in binding.
CompositionInputCoordinator::CompositionInputCoordinator(TextBinding text, TextAttributes attributes,
                                                         CompositionReport composition, std::function<void()> submit,
                                                         std::function<void()> cancel, Acceptance accepts,
                                                         QObject* parent)
    : QObject(parent),
      text_(std::move(text)),
      attributes_(std::move(attributes)),
      composition_(std::move(composition)),
      submit_(std::move(submit)),
      cancel_(std::move(cancel)),
      accepts_(std::move(accepts)),
      accepted_(text_.read ? text_.read() : QString()),
      inputMethod_(&QtInputMethod::shared()) {}

CompositionInputCoordinator::~CompositionInputCoordinator() {
    // Another coordinator may have taken over the view since, and its registration must stay.
    if (attached_ && attached_->delegate() == this) attached_->setDelegate(nullptr);
}

void CompositionInputCoordinator::attach(CompositionTextView* view) {
    if (attached_ && attached_ != view) {
        if (attached_->delegate() == this) attached_->setDelegate(nullptr);
        disconnect(attached_, nullptr, this, nullptr);
    }
    attached_ = view;
    if (!view) return;
    view->setDelegate(this);
    connect(view, &CompositionTextView::compositionEnded, this, [this, view] { sync(*view); });
    // When a composition finishes, the view emits compositionEnded first, so the text is validated
    // before the owner hears that nothing is marked.
    connect(view, &CompositionTextView::compositionChanged, this, [this, view](bool marked) {
        if (composition_) composition_(marked ? std::optional<QString>(view->textIncludingMarked()) : std::nullopt);
    });
}

void CompositionInputCoordinator::setInputMethod(InputMethod* inputMethod) {
    inputMethod_ = inputMethod ? inputMethod : &QtInputMethod::shared();
}

bool CompositionInputCoordinator::acceptsValue(const QString& candidate, const QString& accepted) const {
    return !accepts_ || accepts_(candidate, accepted);
}

void CompositionInputCoordinator::replaceContents(CompositionTextView& view, const QString& text) {
    // The view mutes its change reports during setContents, so this neither validates nor writes
    // the binding.
    view.setContents(text, attributes_);
    view.keepTypography(attributes_);
    accepted_ = text;
    view.viewport()->update();
}

bool CompositionInputCoordinator::shouldChangeText(CompositionTextView& view, int start, int length,
                                                   const QString& replacement) {
    if (view.hasMarkedText() || view.isComposingMutation()) return true;
    QString candidate = view.toPlainText();
    // In "12:30", start 3, length 2 and replacement "45" give the candidate "12:45".
    candidate.replace(start, length, replacement);
    if (acceptsValue(candidate, accepted_)) return true;
    // A draft may hold what the rule rejects; sync records it as a rejection.
    if (policy_ == InvalidInputPolicy::preserveDraft) return true;
    if (onReject_) onReject_();
    return false;
}

void CompositionInputCoordinator::textDidChange(CompositionTextView& view) { sync(view); }

bool CompositionInputCoordinator::sync(CompositionTextView& view) {
    // False here means not validated rather than rejected: the count stays as it is, and a caller
    // about to submit holds back.
    if (view.hasMarkedText() || view.isComposingMutation()) return false;
    const QString current = view.toPlainText();
    if (acceptsValue(current, accepted_)) {
        accepted_ = current;
        const QTextCursor cursor = view.textCursor();
        acceptedSelection_ = {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
        if (text_.write) text_.write(current);
        view.viewport()->update();
        return true;
    }
    ++rejectionCount_;
    if (policy_ == InvalidInputPolicy::preserveDraft) {
        // accepted_ keeps its old value, so the next edit is still judged against the last
        // accepted text.
        if (text_.write) text_.write(current);
        view.viewport()->update();
    } else {
        replaceContents(view, accepted_);
        QTextCursor cursor = view.textCursor();
        // replaceContents() can shorten accepted_ without touching the stored selection: location
        // 5 in a text of 3 is clamped to 3.
        cursor.setPosition(std::min(int(accepted_.size()), acceptedSelection_.location));
        view.setTextCursor(cursor);
        if (scrollAfterRollback_) view.ensureCursorVisible();
    }
    if (onReject_) onReject_();
    return false;
}

bool CompositionInputCoordinator::doCommand(CompositionTextView& view, TextCommand command) {
    const bool newline = command == TextCommand::insertNewline;
    // A Return during a save, or one that belongs to a composition, neither saves nor validates.
    if (newline && submitting_) return true;
    if (newline && (view.isHandlingCompositionKey() || view.isCompletingCompositionReturn())) return true;
    if (view.hasMarkedText() || view.isComposingMutation()) return false;
    if (newline) {
        // A rejected Return still counts as handled, otherwise the view would insert a line break.
        if (syncOnReturn_ && !sync(view)) return true;
        if (submit_) submit_();
        return true;
    }
    if (cancel_) cancel_();
    return true;
}

void CompositionInputCoordinator::confirmCandidate(CompositionTextView& view) {
    if (view.hasMarkedText()) inputMethod_->commit();
}

void CompositionInputCoordinator::submitFromButton(CompositionTextView& view) {
    if (submitting_) return;
    // Blocks a second click or a Return that arrives while the commit or the submit is running.
    submitting_ = true;
    const int rejectionsBefore = rejectionCount_;
    const QPointer<CompositionInputCoordinator> alive(this);
    confirmCandidate(view);
    // sync() alone is not enough: a commit rejected under restoreAccepted has already been rolled
    // back, so the old text would pass and be saved. The count reveals that rejection. alive is
    // tested first because the commit may destroy this object.
    const bool accepted = alive && rejectionCount_ == rejectionsBefore && sync(view);
    if (!alive) return;
    if (accepted && submit_) submit_();
    // Submitting may close the editor and take the coordinator with it.
    if (alive) submitting_ = false;
}

}  // namespace quillon
