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

QRgb pixelAt(const QImage& image, int x, int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]; }

// True when column `x` is one colour from top to bottom; that colour goes to `colour`.
bool uniformColumn(const QImage& image, int x, QRgb& colour) {
    colour = pixelAt(image, x, 0);
    for (int y = 1; y < image.height(); ++y) {
        if (pixelAt(image, x, y) != colour) return false;
    }
    return true;
}

std::vector<std::pair<int, int>> inkRuns(const QImage& image, int gap) {
    // The strip is right-aligned and may be narrower than the band: what lies left of it
    // (the desktop's background, one colour from top to bottom at the band's left edge,
    // unlike the strip's right margin) is neither background nor ink.
    QRgb outside = 0;
    bool hasOutside = image.width() > 1 && uniformColumn(image, 0, outside) &&
                      pixelAt(image, image.width() - 1, 0) != outside;
    auto isOutside = [&](int x) {
        QRgb colour = 0;
        return hasOutside && uniformColumn(image, x, colour) && colour == outside;
    };
    std::map<QRgb, int> counts;
    for (int x = 0; x < image.width(); ++x) {
        if (isOutside(x)) continue;
        for (int y = 0; y < image.height(); ++y) ++counts[pixelAt(image, x, y)];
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
        if (isOutside(x)) continue;
        bool ink = false;
        for (int y = 0; y < image.height() && !ink; ++y) ink = pixelAt(image, x, y) != background;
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
