#pragma once
// The area sway leaves to windows on each output (the output without the bars'
// exclusive zones: its visible workspace's rectangle), in the layout's coordinates,
// which XWayland's root window shares. sway tells X clients of no work area, so this
// asks its IPC socket, without waiting on it: areas() is the last answer (empty
// without sway or before the first one), refresh() asks again, at most once a second,
// and `changed` tells when an answer differs from the one before. A peer that answers
// slowly or not at all costs nothing: each answer has one deadline, past which the
// question is dropped and the last answer stays. (XWayland names its outputs XWAYLAND0
// and so on, not as sway does: outputs are matched by place.)
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QRect>

namespace quillon {

class SwayQuery;

class SwayUsableAreas final : public QObject {
    Q_OBJECT

public:
    static constexpr int kAnswerDeadlineMilliseconds = 1000;
    static constexpr int kRefreshMilliseconds = 1000;

    explicit SwayUsableAreas(QObject* parent = nullptr, int deadlineMilliseconds = kAnswerDeadlineMilliseconds);

    const QList<QRect>& areas() const { return areas_; }
    // Asks sway again, unless a question is out or one was asked within the last second.
    void refresh();
    bool isAsking() const;

signals:
    void changed();

private:
    SwayQuery* query_;
    QList<QRect> areas_;
    QElapsedTimer asked_;
};

}  // namespace quillon
