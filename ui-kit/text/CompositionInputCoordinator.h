#pragma once
// The editor logic behind every inline editor's CompositionTextView. It keeps input-method
// composition apart from committed text, so that validation runs on committed text only and
// never interrupts a composition; the Return that commits a candidate does not also save;
// Escape with a composition open is left to the input method; a rejected edit either rolls
// back to the last accepted text or stays as a visible invalid draft; and a save button
// first commits a pending composition and saves only if the committed text was accepted.
// Editors subclass it with their acceptance rule. GUI thread only. An owner that closes
// the editor from `submit` or `cancel` destroys the view with deleteLater().
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "ui-kit/text/CompositionTextViewDelegate.h"
#include "ui-kit/text/TextAttributes.h"

namespace quillon {

class CompositionTextView;
class InputMethod;

// The editor's value on the owner's side: read once at creation, written on every accepted
// (or, for drafts, rejected) change.
struct TextBinding {
    std::function<QString()> read;
    std::function<void(const QString&)> write;
};

enum class InvalidInputPolicy {
    restoreAccepted,  // a rejected change is refused, or rolled back to the accepted text
    preserveDraft,    // the rejected text stays in the view and the binding as an invalid draft
};

// A selection as a UTF-16 range.
struct TextRange {
    int location = 0;
    int length = 0;

    friend bool operator==(const TextRange&, const TextRange&) = default;
};

class CompositionInputCoordinator : public QObject, public CompositionTextViewDelegate {
    Q_OBJECT

public:
    using CompositionReport = std::function<void(const std::optional<QString>&)>;
    using Acceptance = std::function<bool(const QString& candidate, const QString& accepted)>;

    // `composition` receives the whole text including the marked part while something is
    // marked, and nothing once the composition ends. `accepts` decides whether a candidate
    // text may become the value.
    CompositionInputCoordinator(TextBinding text, TextAttributes attributes, CompositionReport composition,
                                std::function<void()> submit, std::function<void()> cancel, Acceptance accepts,
                                QObject* parent = nullptr);
    ~CompositionInputCoordinator() override;

    // Makes this the view's delegate and wires its composition signals: the end of a
    // composition validates the committed text, and every change is reported to `composition`.
    void attach(CompositionTextView* view);

    // Replaces the view's whole text programmatically and takes it as the accepted text.
    virtual void replaceContents(CompositionTextView& view, const QString& text);
    // Validates the view's committed text; true when it was accepted.
    virtual bool sync(CompositionTextView& view);
    // Asks the input method to commit the view's composition, if one is open.
    virtual void confirmCandidate(CompositionTextView& view);
    // Saves from a button: commits a pending composition first, then submits once if the
    // committed text is accepted.
    virtual void submitFromButton(CompositionTextView& view);

    // CompositionTextViewDelegate
    bool shouldChangeText(CompositionTextView& view, int start, int length, const QString& replacement) override;
    void textDidChange(CompositionTextView& view) override;
    bool doCommand(CompositionTextView& view, TextCommand command) override;

    const TextAttributes& attributes() const { return attributes_; }
    void setOnReject(std::function<void()> onReject) { onReject_ = std::move(onReject); }
    bool scrollAfterRollback() const { return scrollAfterRollback_; }
    void setScrollAfterRollback(bool scroll) { scrollAfterRollback_ = scroll; }
    bool syncOnReturn() const { return syncOnReturn_; }
    void setSyncOnReturn(bool sync) { syncOnReturn_ = sync; }
    InvalidInputPolicy invalidInputPolicy() const { return policy_; }
    void setInvalidInputPolicy(InvalidInputPolicy policy) { policy_ = policy; }
    // Where a pending composition is committed before a save click (the desktop's input
    // method unless replaced).
    void setInputMethod(InputMethod* inputMethod);

    QString accepted() const { return accepted_; }
    TextRange acceptedSelection() const { return acceptedSelection_; }
    // Rejections so far; it only grows.
    int rejectionCount() const { return rejectionCount_; }
    bool isSubmitting() const { return submitting_; }

protected:
    virtual bool acceptsValue(const QString& candidate, const QString& accepted) const;

private:
    void reject();

    TextBinding text_;
    TextAttributes attributes_;
    CompositionReport composition_;
    std::function<void()> submit_;
    std::function<void()> cancel_;
    Acceptance accepts_;
    std::function<void()> onReject_;
    bool scrollAfterRollback_ = false;
    bool syncOnReturn_ = true;
    InvalidInputPolicy policy_ = InvalidInputPolicy::restoreAccepted;
    QString accepted_;
    TextRange acceptedSelection_;
    int rejectionCount_ = 0;
    bool submitting_ = false;
    InputMethod* inputMethod_;
    QPointer<CompositionTextView> attached_;
};

}  // namespace quillon
