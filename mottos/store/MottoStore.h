#pragma once
// The motto store: the one owner of the motto state at run time. It loads
// "mottos.json" once, publishes the snapshot and everything the motto panel
// and the motto status item show, and applies every change through one gate:
// copy the snapshot, change the copy, save it, publish it, choose the menu-bar
// motto, then record the outcome in the event log ("<operation>.saved",
// ".failed" or ".blocked"). A store whose file could not be read runs
// read-only: it keeps the empty snapshot, refuses every change and never
// writes the file.
//
// A half-second tick rotates the menu-bar motto in the direct and vertical
// modes and ends the toast and the restored motto's highlight at their
// deadlines. It runs only while it has something to do (two or more displayed
// mottos to rotate, a running toast or a highlight deadline), so an idle store
// does not wake the process.
//
// Every assignment of a published value emits its signal, even when the value
// is unchanged. Main thread only; time comes from the injected Clock and
// TimerSource. Operations never throw: failures arrive as `error` texts.
#include <QObject>
#include <QString>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

#include "core/log/LogRecord.h"
#include "core/store/Feedback.h"
#include "core/store/Subscription.h"
#include "mottos/model/MottoSnapshot.h"
#include "mottos/storage/MottoPersistence.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"

namespace quillon {

class DiagnosticLog;

// What the motto status item draws, read after the operation that changed it.
struct MottoStatus {
    MottoSnapshot snapshot;
    std::optional<QUuid> currentID;
    QString menuText;

    friend bool operator==(const MottoStatus&, const MottoStatus&) = default;
};

// What the toast's undo puts back: the motto as it was and its position in its region.
struct MottoUndoItem {
    MottoItem item;
    qsizetype position = 0;

    friend bool operator==(const MottoUndoItem&, const MottoUndoItem&) = default;
};

class MottoStore final : public QObject {
    Q_OBJECT

public:
    static constexpr double kTickInterval = 0.5;
    static constexpr double kFeedbackLifetime = 3.0;   // seconds a toast counts down
    static constexpr double kHighlightLifetime = 5.0;  // seconds a restored motto stays highlighted
    static inline const QString kModule = QStringLiteral("motto");
    static inline const QString kReadOnlyText = QStringLiteral("无法读取原有数据，已停止写入以保护文件");
    static inline const QString kArchivedDetail = QStringLiteral("已归档");
    static inline const QString kDeletedDetail = QStringLiteral("已删除");
    static inline const QString kRestoredDetail = QStringLiteral("已恢复");
    // Between the displayed mottos of the horizontal line.
    static inline const QString kHorizontalSeparator = QStringLiteral("  \u00B7  ");

    // Loads from `persistence`; a failure makes the store read-only. `startTicking`
    // starts the half-second tick.
    MottoStore(std::unique_ptr<MottoPersistence> persistence, bool startTicking, DiagnosticLog& diagnostics,
               const Clock& clock, TimerSource& timers, QObject* parent = nullptr);
    ~MottoStore() override;

    // --- Published state ---------------------------------------------------

    const MottoSnapshot& snapshot() const { return snapshot_; }
    // The motto the menu bar shows in the direct and vertical modes.
    const std::optional<QUuid>& currentID() const { return currentID_; }
    const std::optional<QString>& error() const { return error_; }
    const std::optional<Feedback>& feedback() const { return feedback_; }
    // The open composer's text; none while no draft is open.
    const std::optional<QString>& draft() const { return draft_; }
    const std::optional<MottoRegion>& draftRegion() const { return draftRegion_; }
    const std::optional<QString>& draftNotice() const { return draftNotice_; }
    // The editor's whole text while an input-method composition is open.
    const std::optional<QString>& compositionText() const { return compositionText_; }
    // The motto being edited; none while a new motto is written.
    const std::optional<QUuid>& editingID() const { return editingID_; }
    bool archivePage() const { return archivePage_; }
    // The restored motto the panel highlights.
    const std::optional<QUuid>& locatedID() const { return locatedID_; }

    // Set by the panel: its editor's composition, its editor's over-limit notice, its page.
    void setCompositionText(const std::optional<QString>& text);
    void setDraftNotice(const std::optional<QString>& text);
    void setArchivePage(bool shown);

    // --- Read-outs -----------------------------------------------------------

    bool isWritable() const { return writable_; }
    // The displayed motto named by `currentID`; no fall-back to another one.
    std::optional<MottoItem> current() const;
    // The motto status item's text: all displayed mottos on one line in the
    // horizontal mode, else the current motto's line; empty when nothing shows.
    QString menuText() const;
    // "loaded", "writable", "load_error", "last_write_error", "schema".
    LogFields diagnosticStatus() const;
    const std::optional<MottoUndoItem>& undoItem() const { return undoItem_; }

    MottoStatus status() const { return {snapshot_, currentID_, menuText()}; }
    // Delivers `status()` on a later pass of the event loop, then, after every
    // operation that changed the snapshot or the current motto, the status as it
    // is on a later pass.
    Subscription subscribeToStatus(QObject* context, std::function<void(const MottoStatus&)> handler);

    // --- Tick ----------------------------------------------------------------

    // Ends the highlight and the toast at their deadlines, then rotates the menu-bar motto.
    void tick(Date now);
    // True while the half-second tick timer runs.
    bool isTicking() const { return timer_->isActive(); }

    // --- Settings and moves --------------------------------------------------

    // Each given value replaces its setting; an interval must be 5...120 in steps of 5.
    bool configure(std::optional<MottoDisplayMode> mode, std::optional<int> interval = std::nullopt,
                   std::optional<bool> showNewMottosInMenuBar = std::nullopt);
    // `index` is an insertion point in the target region's list before the move.
    bool move(const QUuid& id, MottoRegion region, qsizetype index);
    // Whether the motto can move `offset` places within its region (−1 up, +1 down).
    bool canMoveBy(const MottoItem& item, qsizetype offset) const;
    void moveBy(const MottoItem& item, qsizetype offset);

    // --- Drafts --------------------------------------------------------------

    // Opens an edit of `item`, or a new-motto draft; ignored while a draft is open.
    void beginEditing(const std::optional<MottoItem>& item);
    void updateDraft(const QString& text);
    void cancelDraft();
    bool canSaveDraft() const;
    // The sentence under the composer: the error, else the over-limit notice while
    // the draft is too long, else the draft notice.
    std::optional<QString> draftMessage() const;
    // Saves and closes the draft; false (draft kept) when refused or not saved.
    bool saveDraft();
    bool showsEmptyState() const;
    bool showsFocusedComposer() const;

    // --- Archive, delete, restore, undo and the toast ------------------------

    void archive(const MottoItem& item);
    void deleteItem(const MottoItem& item);  // the "delete(_:)" operation
    // Without a region the motto returns to its own.
    void restore(const MottoItem& item, std::optional<MottoRegion> region = std::nullopt);
    void undo();
    // The user's interaction with the toast holds (true) and releases (false) its countdown.
    void pauseFeedback(bool paused);
    void dismissFeedback();
    // Starts the restored motto's highlight countdown once the panel has scrolled to it.
    void highlightRestoredItem();

signals:
    void snapshotChanged(const quillon::MottoSnapshot& snapshot);
    void currentIDChanged(const std::optional<QUuid>& id);
    void errorChanged(const std::optional<QString>& text);
    void feedbackChanged(const std::optional<quillon::Feedback>& feedback);
    void draftChanged(const std::optional<QString>& text);
    void draftRegionChanged(const std::optional<quillon::MottoRegion>& region);
    void draftNoticeChanged(const std::optional<QString>& text);
    void compositionTextChanged(const std::optional<QString>& text);
    void editingIDChanged(const std::optional<QUuid>& id);
    void archivePageChanged(bool shown);
    void locatedIDChanged(const std::optional<QUuid>& id);
    // The snapshot or the current motto was assigned (what subscribeToStatus follows).
    void statusTouched();

private:
    // Starts or stops the tick timer by whether a tick has anything to do.
    void updateTickTimer();
    using Mutation = std::function<void(MottoSnapshot&)>;

    void load();
    // The gate; true when the change was saved and published.
    bool change(const Mutation& mutation, const QString& event);
    // The menu-bar motto after a change that dropped the current one from `displayedBefore`.
    void chooseCurrent(const QList<MottoItem>& displayedBefore);
    void rotate(Date now);
    void notify(const QString& title, const QString& detail, bool offersUndo);
    void assertMainThread() const;

    void setSnapshot(MottoSnapshot snapshot);
    void setCurrentID(const std::optional<QUuid>& id);
    void setError(const std::optional<QString>& text);
    void setFeedback(const std::optional<Feedback>& feedback);
    void setDraft(const std::optional<QString>& text);
    void setDraftRegion(const std::optional<MottoRegion>& region);
    void setEditingID(const std::optional<QUuid>& id);
    void setLocatedID(const std::optional<QUuid>& id);

    const Clock& clock_;
    DiagnosticLog& diagnostics_;
    std::unique_ptr<MottoPersistence> persistence_;

    MottoSnapshot snapshot_;
    std::optional<QUuid> currentID_;
    std::optional<QString> error_;
    std::optional<Feedback> feedback_;
    std::optional<QString> draft_;
    std::optional<MottoRegion> draftRegion_;
    std::optional<QString> draftNotice_;
    std::optional<QString> compositionText_;
    std::optional<QUuid> editingID_;
    bool archivePage_ = false;
    std::optional<QUuid> locatedID_;

    std::optional<QString> diagnosticLoadError_;
    std::optional<QString> diagnosticWriteError_;
    bool writable_ = false;
    std::unique_ptr<Timer> timer_;
    bool ticking_ = false;  // the tick may run at all (`startTicking`)
    Date lastSwitch_;
    std::optional<Date> feedbackDeadline_;
    bool feedbackPaused_ = false;
    std::optional<Date> pausedAt_;
    std::optional<MottoUndoItem> undoItem_;
    std::optional<Date> locationDeadline_;
};

}  // namespace quillon
