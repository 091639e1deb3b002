#pragma once
// An input method for tests: it plays the desktop's part by sending real QInputMethodEvents
// (pre-edit, commit, cancel) to one target, and records the commit requests of the app.
#include <QPointer>
#include <QString>

#include "platform/input/InputMethod.h"

class QObject;

namespace quillon {

class FakeInputMethod final : public InputMethod {
public:
    // Shows `preedit` as the open composition in `target`, as while the user types pinyin.
    // `candidate` is what a commit will insert (the pre-edit itself when empty).
    void compose(QObject* target, const QString& preedit, const QString& candidate = {});
    // The user picks the candidate: commits it into the target and ends the composition.
    void pickCandidate();
    // The user abandons the composition: the pre-edit disappears without a commit.
    void abandon();

    // The app's request (a save click). Commits the candidate unless requests are ignored.
    void commit() override;
    void setIgnoresCommitRequests(bool ignores) { ignoresRequests_ = ignores; }

    bool isComposing() const { return !preedit_.isEmpty(); }
    int commitRequests() const { return commitRequests_; }

private:
    void send(const QString& commit, const QString& preedit);

    QPointer<QObject> target_;
    QString preedit_;
    QString candidate_;
    bool ignoresRequests_ = false;
    int commitRequests_ = 0;
};

}  // namespace quillon
