// A pinned web shortcut keeps the name taken from its address, so a pasted address
// of tens of thousands of characters becomes the label drawn in the menu bar. The
// picture is drawn at start and whenever the shortcuts or the site icons change; it
// must cost about what a short label costs, whatever the address's length.
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "platform/foundation/Uuid.h"
#include "quick-launch/icons/QuickLaunchIcons.h"
#include "quick-launch/menubar/ShortcutMenuArtwork.h"
#include "quick-launch/menubar/ShortcutMenuLayout.h"
#include "quick-launch/panel/QuickLaunchTileFace.h"

using namespace quillon;

namespace {

// https://example.com/search?q=… grown to `length` characters.
QString longAddress(qsizetype length) {
    QString address = QStringLiteral("https://example.com/search?q=");
    while (address.size() < length) address += QStringLiteral("abcdefghij0123456789");
    address.truncate(length);
    return address;
}

QuickLaunchItem pinnedPage(const QString& url) {
    return {makeUuid(), QuickLaunchItem::webName(url), QuickLaunchKind::web, url, std::nullopt, std::nullopt};
}

// The whole picture of the shortcut as the menu bar draws it: label, width, cut, ink.
void shortcutPicture(benchmark::State& state, QuickLaunchDisplayMode mode) {
    QTemporaryDir folder;
    QuickLaunchIcons icons(folder.path(), [](const QString&, QuickLaunchIcons::FetchDone) {});
    const QuickLaunchItem item = pinnedPage(longAddress(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ShortcutMenuArtwork::statusImage(item, mode, icons, BarAppearance::light, 2));
    }
    state.SetLabel(QStringLiteral("%1 characters").arg(state.range(0)).toStdString());
}

void shortcutPictureBesideIcon(benchmark::State& state) { shortcutPicture(state, QuickLaunchDisplayMode::iconWithText); }
BENCHMARK(shortcutPictureBesideIcon)->Arg(40)->Arg(8000)->Arg(30000)->Unit(benchmark::kMillisecond);

void shortcutPictureInBadge(benchmark::State& state) { shortcutPicture(state, QuickLaunchDisplayMode::cornerLabel); }
BENCHMARK(shortcutPictureInBadge)->Arg(40)->Arg(30000)->Unit(benchmark::kMillisecond);

// The cut alone, in the menu-bar font, to the 64 points a label may take.
void fittedLabel(benchmark::State& state) {
    const QString label = longAddress(state.range(0)).mid(8);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ShortcutMenuLayout::fittedText(label, ShortcutMenuLayout::menuFont(), 64));
    }
}
BENCHMARK(fittedLabel)->Arg(40)->Arg(4000)->Arg(8000)->Arg(16000)->Arg(30000)->Unit(benchmark::kMillisecond);

// A shortcut name made of one letter and combining marks (1k, 100k, 1M units): its
// label width, cut and caption are decided from what they show, at the cost of a word.
void markNameLabel(benchmark::State& state) {
    const QString name = QLatin1Char('a') + QString(state.range(0) - 1, QChar(0x0301));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ShortcutMenuLayout::labelWidth(name, QuickLaunchDisplayMode::iconWithText));
        benchmark::DoNotOptimize(ShortcutMenuLayout::fittedText(name, ShortcutMenuLayout::menuFont(), 64));
        benchmark::DoNotOptimize(QuickLaunchTileFace::captionTruncates(name));
    }
    state.SetLabel(std::to_string(state.range(0)) + " units");
}
BENCHMARK(markNameLabel)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
