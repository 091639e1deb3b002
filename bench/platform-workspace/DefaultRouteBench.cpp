// The default route's check for one web address over application folders that hold a
// tree of folder links (3 links a level, 15 levels) and `loop -> .`. Every real folder is
// read once, so the check should stay far below 0.1 s.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <optional>

#include "platform/workspace/DesktopWorkspace.h"

namespace {

using quillon::ApplicationFolders;
using quillon::DesktopWorkspace;
using quillon::LaunchCommand;
using quillon::ProcessLauncher;

// Starts nothing and answers at once.
class NoLauncher final : public ProcessLauncher {
public:
    void start(const LaunchCommand&, Started started) override { started(true); }
};

void write(const QString& path, const QByteArray& text) {
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(text);
}

void DefaultRouteOverALinkTree(benchmark::State& state) {
    QTemporaryDir root;
    const QString data = root.filePath(QStringLiteral("data"));
    const QString user = root.filePath(QStringLiteral("user"));
    ApplicationFolders folders{user, {data}, root.filePath(QStringLiteral("config")), {}, {}, QStringLiteral("C")};
    write(data + QStringLiteral("/applications/firefox.desktop"),
          "[Desktop Entry]\nType=Application\nName=Firefox\nExec=firefox %u\n"
          "MimeType=x-scheme-handler/http;x-scheme-handler/https;text/html;\n");
    write(folders.configHome + QStringLiteral("/mimeapps.list"), "[Default Applications]\nx-scheme-handler/https=firefox.desktop;\n");
    const QString applications = user + QStringLiteral("/applications");
    QDir().mkpath(applications);
    QFile::link(QStringLiteral("."), applications + QStringLiteral("/loop"));
    const QString tree = root.filePath(QStringLiteral("tree"));
    for (int level = 0; level <= 15; ++level) QDir().mkpath(tree + QStringLiteral("/l%1").arg(level));
    for (int level = 0; level < 15; ++level) {
        for (const char* name : {"a", "b", "c"}) {
            QFile::link(tree + QStringLiteral("/l%1").arg(level + 1), tree + QStringLiteral("/l%1/").arg(level) + QLatin1String(name));
        }
    }
    QFile::link(tree + QStringLiteral("/l0"), applications + QStringLiteral("/tree"));
    NoLauncher launcher;
    DesktopWorkspace workspace(folders, launcher);
    const QUrl address(QStringLiteral("https://x.test/;pwnmark"));
    // Wall time is the whole reading (on a thread of the pool); CPU time is what the main
    // thread spends asking and waiting.
    for (auto _ : state) {
        std::optional<bool> opened;
        workspace.open(address, [&](bool answer) { opened = answer; });
        while (!opened) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (!*opened) state.SkipWithError("the default route refused the address");
    }
}
BENCHMARK(DefaultRouteOverALinkTree)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
