#include "platform/workspace/FakeWorkspace.h"

#include <QFileInfo>
#include <algorithm>

namespace quillon {

std::vector<DesktopApplication> FakeWorkspace::applicationsForScheme(const QString& scheme) const {
    std::vector<DesktopApplication> result;
    const auto ids = handlerIDs.find(scheme);
    if (ids == handlerIDs.end()) return result;
    for (const QString& id : ids->second) {
        for (const auto& application : installed) {
            if (application.id == id) result.push_back(application);
        }
    }
    return result;
}

std::optional<DesktopApplication> FakeWorkspace::application(const QString& id) const {
    const auto found = std::find_if(installed.begin(), installed.end(), [&](const auto& each) { return each.id == id; });
    if (found == installed.end()) return std::nullopt;
    return *found;
}

std::optional<DesktopApplication> FakeWorkspace::applicationAt(const QString& path) const {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const auto found = std::find_if(installed.begin(), installed.end(), [&](const auto& each) { return each.path == absolute; });
    if (found == installed.end()) return std::nullopt;
    return *found;
}

void FakeWorkspace::open(const QUrl& url, Completion completion) {
    opened.push_back(url);
    if (answerOpensLater) pendingOpens.push_back(std::move(completion));
    else completion(openSucceeds);
}

void FakeWorkspace::open(const QUrl& url, const DesktopApplication& application, Completion completion) {
    applicationOpens.push_back({url, application.id, std::move(completion)});
}

void FakeWorkspace::install(const DesktopApplication& application, const QStringList& schemes) {
    installed.push_back(application);
    for (const QString& scheme : schemes) handlerIDs[scheme].append(application.id);
}

}  // namespace quillon
