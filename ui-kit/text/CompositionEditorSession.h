#pragma once
// Links an inline editor's text view and coordinator to the save button outside it. A
// mouse-down on the button first has the session commit a pending composition; the button's
// action then saves through the session, unless that commit was rejected. Panels keep one
// session and hand it to whichever editor is open.
#include <QObject>
#include <QPointer>
#include <optional>

#include "ui-kit/text/CompositionInputCoordinator.h"
#include "ui-kit/text/CompositionTextView.h"

namespace quillon {

// What a save button's mouse-down asks of the editor behind it.
class CandidateSaveSession : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    virtual void confirmCandidateBeforeClick() = 0;
};

class CompositionEditorSession final : public CandidateSaveSession {
    Q_OBJECT

public:
    using CandidateSaveSession::CandidateSaveSession;

    // The editor that is open now; both are held weakly.
    void setEditor(CompositionTextView* view, CompositionInputCoordinator* coordinator);
    CompositionTextView* view() const { return view_; }
    CompositionInputCoordinator* coordinator() const { return coordinator_; }
    // The coordinator's rejection count when a click committed a candidate, until save().
    std::optional<int> clickRejections() const { return clickRejections_; }

    // On the button's mouse-down: commits the editor's composition, if one is open.
    void confirmCandidateBeforeClick() override;
    // The button's action: saves from the button unless the commit made by this click was rejected.
    void save();

private:
    QPointer<CompositionTextView> view_;
    QPointer<CompositionInputCoordinator> coordinator_;
    std::optional<int> clickRejections_;
};

}  // namespace quillon
