// Looks at the top band of the primary screen from another X client and prints the
// horizontal runs of drawn pixels there, one "left right" pair a line, separated by
// more than --gap px of background (the most common colour of the band). Used by the
// end-to-end test to find the status items the app drew.
//   strip_probe [--band 24] [--gap 6] [--top Y --left X --width W] [--save screen.png]
//               [--wait N [--timeout S]]
// --top, --left and --width look at that part of the screen only (a strip that is
// not at the top edge or not as wide as the screen); runs are still screen x.
// --save writes the whole screen (to look at). --wait polls every 10 ms until at least
// N runs show (or S seconds pass, default 30) and first prints "drawn_at <ms since the
// epoch>" of the grab that showed them; it exits 1 on timeout.
#include <QDateTime>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<int, int>> inkRuns(const QImage& image, int gap) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) ++counts[line[x]];
    }
    QRgb background = 0;
    int most = -1;
    for (const auto& [colour, count] : counts) {
        if (count > most) {
            most = count;
            background = colour;
        }
    }
    std::vector<std::pair<int, int>> runs;
    int runStart = -1;
    int lastInk = -1;
    for (int x = 0; x < image.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < image.height() && !ink; ++y) {
            ink = reinterpret_cast<const QRgb*>(image.constScanLine(y))[x] != background;
        }
        if (!ink) continue;
        if (runStart >= 0 && x - lastInk > gap) {
            runs.emplace_back(runStart, lastInk);
            runStart = -1;
        }
        if (runStart < 0) runStart = x;
        lastInk = x;
    }
    if (runStart >= 0) runs.emplace_back(runStart, lastInk);
    return runs;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    auto option = [&](const char* name, int fallback) {
        const qsizetype at = arguments.indexOf(QString::fromLatin1(name));
        return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1].toInt() : fallback;
    };
    const int band = option("--band", 24);
    const int gap = option("--gap", 6);
    const int wanted = option("--wait", 0);
    const int top = option("--top", 0);
    const qint64 deadline = QDateTime::currentMSecsSinceEpoch() + qint64(option("--timeout", 30)) * 1000;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 2;
    if (const qsizetype save = arguments.indexOf(QStringLiteral("--save")); save >= 0 && save + 1 < arguments.size()) {
        screen->grabWindow(0).save(arguments[save + 1]);
    }
    for (;;) {
        const qint64 grabbedAt = QDateTime::currentMSecsSinceEpoch();
        const int left = option("--left", 0);
        const int width = option("--width", screen->geometry().width() - left);
        const QImage image =
            screen->grabWindow(0, left, top, width, band).toImage().convertToFormat(QImage::Format_RGB32);
        std::vector<std::pair<int, int>> runs = inkRuns(image, gap);
        for (auto& [runLeft, runRight] : runs) {
            runLeft += left;
            runRight += left;
        }
        if (wanted <= 0 || int(runs.size()) >= wanted) {
            if (wanted > 0) std::printf("drawn_at %lld\n", grabbedAt);
            for (const auto& [left, right] : runs) std::printf("%d %d\n", left, right);
            return 0;
        }
        if (QDateTime::currentMSecsSinceEpoch() > deadline) return 1;
        QThread::msleep(10);
    }
}
