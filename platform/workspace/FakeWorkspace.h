#pragma once
// A workspace for tests: the test installs applications and scheme handlers,
// decides whether opening succeeds, and answers opens with a chosen application
// when it likes. Nothing is ever started.
#include <map>
#include <vector>

#include "platform/workspace/Workspace.h"

namespace quillon {

class FakeWorkspace final : public Workspace {
public:
    struct ApplicationOpen {
        QUrl url;
        QString applicationID;
        Completion completion;
    };

    std::vector<DesktopApplication> applicationsForScheme(const QString& scheme) const override;
    std::optional<DesktopApplication> application(const QString& id) const override;
    std::optional<DesktopApplication> applicationAt(const QString& path) const override;
    void open(const QUrl& url, Completion completion) override;
    void open(const QUrl& url, const DesktopApplication& application, Completion completion) override;
    QIcon icon(const DesktopApplication& application) const override { return {}; }

    // Installs an application and offers it for the given schemes, in call order.
    void install(const DesktopApplication& application, const QStringList& schemes = {});

    std::vector<DesktopApplication> installed;
    std::map<QString, QStringList> handlerIDs;  // scheme → application ids
    bool openSucceeds = true;
    std::vector<QUrl> opened;                   // every URL given to open(url); answered at once with openSucceeds
    // When set, open(url) keeps its completion here instead of answering; the test answers.
    bool answerOpensLater = false;
    std::vector<Completion> pendingOpens;
    std::vector<ApplicationOpen> applicationOpens;  // opens with an application, answered by the test
};

}  // namespace quillon
