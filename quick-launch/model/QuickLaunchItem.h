#pragma once
// One shortcut: a web page, an application, a file or a folder.
//
// `url` is kept as text: for a web shortcut it is the address exactly as the
// user typed it (after normalisation), which a parsed URL object would lower-case;
// for a local target it is the target's file URL. `bookmark` holds the
// re-findable reference of a local target (see platform/workspace/Bookmark.h).
#include <QByteArray>
#include <QString>
#include <QUuid>
#include <optional>

#include "quick-launch/model/QuickLaunchKind.h"

namespace quillon {

struct QuickLaunchItem {
    QUuid id;
    QString name;
    QuickLaunchKind kind = QuickLaunchKind::web;
    QString url;
    std::optional<QByteArray> bookmark;
    std::optional<QString> customName;  // present only when the user named the shortcut

    // The "open this" label of tooltips and accessibility ("打开 GitHub.com", "打开下载文件夹").
    QString openingLabel() const;

    // The automatic name of a web shortcut: the host (or the whole text when there is
    // none) without a leading "www.", with two well-known brands written their own way.
    static QString webName(const QString& url);

    // The file path of a local target's `url`; empty when it is not a file URL.
    QString localPath() const;

    friend bool operator==(const QuickLaunchItem&, const QuickLaunchItem&) = default;
};

}  // namespace quillon
