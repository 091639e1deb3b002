#pragma once
// The fixed top row of the to-do panel: the page's title ("待办提醒", or a back
// title on the archive), the button that silences a ringing reminder, and the
// page controls (sort, archive, settings; "完成排序" while sorting; settings alone
// on the archive). It keeps no state: the owner hands it the page, the sort mode
// and whether an alert rings, and receives the user's intents.
#include <QWidget>
#include <functional>

#include "todo-panel/model/PopoverPage.h"

class QAbstractButton;

namespace quillon {

class HeaderIcon;
class PanelBackTitle;
class TodoTextButton;

class TodoPanelHeader final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 62;

    struct Actions {
        std::function<void()> back;
        std::function<void()> stopRinging;
        std::function<void()> done;
        std::function<void()> sort;
        std::function<void()> archive;
        std::function<void()> settings;
    };
    struct State {
        PopoverPage page;
        bool isSorting = false;
        bool alerting = false;
        friend bool operator==(const State&, const State&) = default;
    };

    explicit TodoPanelHeader(Actions actions, QWidget* parent = nullptr);

    void setState(const State& state);
    const State& state() const { return state_; }

    PanelBackTitle* backTitle() const { return back_; }
    QAbstractButton* stopRingingButton() const { return stopRinging_; }
    TodoTextButton* doneButton() const { return done_; }
    HeaderIcon* sortIcon() const { return sort_; }
    HeaderIcon* archiveIcon() const { return archive_; }
    HeaderIcon* settingsIcon() const { return settings_; }
    // "待办提醒" on the list and countdown pages; empty on the archive.
    QString plainTitle() const;

    QSize sizeHint() const override { return {404, kHeight}; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void relayout();

    Actions actions_;
    State state_;
    PanelBackTitle* back_;
    QAbstractButton* stopRinging_;
    TodoTextButton* done_;
    HeaderIcon* sort_;
    HeaderIcon* archive_;
    HeaderIcon* settings_;
};

}  // namespace quillon
