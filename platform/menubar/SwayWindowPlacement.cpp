#include "platform/menubar/SwayWindowPlacement.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include "platform/menubar/SwayIpc.h"
#include "platform/menubar/SwayQuery.h"

namespace quillon {

namespace {

constexpr int kCommandDeadlineMilliseconds = 1000;

// sway answers a command with one result per command it ran: all must have succeeded.
bool allSucceeded(const QByteArray& payload) {
    const QJsonArray results = QJsonDocument::fromJson(payload).array();
    if (results.isEmpty()) return false;
    for (const QJsonValue& result : results) {
        if (!result.toObject().value(QStringLiteral("success")).toBool()) return false;
    }
    return true;
}

}  // namespace

SwayWindowPlacement::SwayWindowPlacement(QObject* parent)
    : QObject(parent), query_(new SwayQuery(kCommandDeadlineMilliseconds, this)), retry_(new QTimer(this)) {
    retry_->setSingleShot(true);
    retry_->setInterval(kRetryMilliseconds);
    connect(retry_, &QTimer::timeout, this, &SwayWindowPlacement::send);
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

bool SwayWindowPlacement::isPlacing() const {
    return query_->isAsking() || retry_->isActive();
}

void SwayWindowPlacement::place(quint64 window, const QRect& rect) {
    window_ = window;
    rect_ = rect;
    attempts_ = 0;
    placed_ = false;
    retry_->stop();
    send();
}

void SwayWindowPlacement::send() {
    ++attempts_;
    const bool asked = query_->ask(swayipc::kRunCommand, command(window_, rect_), [this](std::optional<swayipc::Message> answer) {
        placed_ = answer && allSucceeded(answer->payload);
        if (!placed_ && attempts_ < kAttempts) retry_->start();
    });
    if (!asked) placed_ = false;
}

}  // namespace quillon
