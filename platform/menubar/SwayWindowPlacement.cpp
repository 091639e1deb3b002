#include "platform/menubar/SwayWindowPlacement.h"

#include <QCoreApplication>
#include <QTimer>

#include "platform/menubar/SwayCommandChannel.h"
#include "platform/menubar/SwayIpc.h"

namespace quillon {

namespace {

constexpr int kCommandDeadlineMilliseconds = 1000;

}  // namespace

SwayWindowPlacement::SwayWindowPlacement(QObject* parent)
    : QObject(parent),
      channel_(new SwayCommandChannel(kCommandDeadlineMilliseconds, this)),
      retry_(new QTimer(this)) {
    retry_->setSingleShot(true);
    retry_->setInterval(kRetryMilliseconds);
    connect(retry_, &QTimer::timeout, this, &SwayWindowPlacement::send);
    // Connected ahead of the first showing, so that its rule is written at once.
    channel_->open();
}

QByteArray SwayWindowPlacement::command(quint64 window, const QRect& rect) {
    // Resized first: a floating window keeps its top-left corner when it changes size.
    return QStringLiteral("[id=%1] floating enable, border none, resize set width %2 px height %3 px, "
                          "move absolute position %4 px %5 px")
        .arg(window)
        .arg(rect.width())
        .arg(rect.height())
        .arg(rect.x())
        .arg(rect.y())
        .toUtf8();
}

QByteArray SwayWindowPlacement::rule(quint64 window, qint64 pid, QPoint topLeft, quint64 serial) {
    // Quoted: sway splits a message at its commas, and only the first command would be the
    // rule's. The closing `nop` makes each rule new to sway, which keeps one copy of equal
    // rules and runs each rule once per window.
    return QStringLiteral("for_window [id=%1 pid=%2] \"floating enable, border none, "
                          "move absolute position %3 px %4 px, nop showing %5\"")
        .arg(window)
        .arg(pid)
        .arg(topLeft.x())
        .arg(topLeft.y())
        .arg(serial)
        .toUtf8();
}

void SwayWindowPlacement::beforeMap(quint64 window, const QRect& rect) {
    // sway runs a rule once per window, at the first map after it was given (an X window
    // stays the same window of sway's while it is unmapped and mapped again): every map
    // needs a rule of its own.
    channel_->send(rule(window, QCoreApplication::applicationPid(), rect.topLeft(), ++showings_));
}

bool SwayWindowPlacement::isPlacing() const {
    return waiting_ || retry_->isActive();
}

void SwayWindowPlacement::place(quint64 window, const QRect& rect) {
    window_ = window;
    rect_ = rect;
    attempts_ = 0;
    placed_ = false;
    ++generation_;
    retry_->stop();
    send();
}

void SwayWindowPlacement::send() {
    if (swayipc::socketPath().isEmpty()) {
        placed_ = false;
        emit finished(false);
        return;
    }
    ++attempts_;
    waiting_ = true;
    const int generation = generation_;
    channel_->send(command(window_, rect_), [this, generation](bool succeeded) {
        if (generation != generation_) return;  // a newer placement is under way
        waiting_ = false;
        placed_ = succeeded;
        if (!placed_ && attempts_ < kAttempts ) {
            retry_->start();
            return;
        }
        emit finished(placed_);
    });
}

}  // namespace quillon
