/*
 * Plays an input method by keeping one open composition and sending each change of it to the
 * target at once. A non-empty pre-edit marks the composition as open, so picking or abandoning
 * does nothing without one.
 */
#include "platform/input/FakeInputMethod.h"

#include <QCoreApplication>
#include <QInputMethodEvent>

namespace quillon {

void FakeInputMethod::compose(QObject* target, const QString& preedit, const QString& candidate) {
    target_ = target;
    preedit_ = preedit;
    candidate_ = candidate.isEmpty() ? preedit : candidate;
    send({}, preedit_);
}

void FakeInputMethod::pickCandidate() {
    if (preedit_.isEmpty()) return;
    // Copied out and cleared before sending, so code that handles the event already finds
    // isComposing() false.
    const QString committed = candidate_;
    preedit_.clear();
    candidate_.clear();
    send(committed, {});
}

void FakeInputMethod::abandon() {
    if (preedit_.isEmpty()) return;
    preedit_.clear();
    candidate_.clear();
    send({}, {});
}

void FakeInputMethod::commit() {
    // Counted even when the request is ignored or nothing is being composed.
    ++commitRequests_;
    if (!ignoresRequests_) pickCandidate();
}

void FakeInputMethod::send(const QString& commit, const QString& preedit) {
    if (!target_) return;
    QList<QInputMethodEvent::Attribute> attributes;
    // The caret stands at the end of the pre-edit, as pinyin engines show it.
    attributes.append({QInputMethodEvent::Cursor, int(preedit.size()), 1, QVariant()});
    QInputMethodEvent event(preedit, attributes);
    if (!commit.isEmpty()) event.setCommitString(commit);
    QCoreApplication::sendEvent(target_, &event);
}

}  // namespace quillon
