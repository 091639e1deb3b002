// Looks at the top band of the primary screen from another X client and prints the
// horizontal runs of drawn pixels there, one "left right" pair a line, separated by
// at least --gap px of background (the most common colour of the band). Used by the
// end-to-end test to find the status items the app drew.
//   strip_probe [--band 24] [--gap 6]
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <map>

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    auto option = [&](const char* name, int fallback) {
        const qsizetype at = arguments.indexOf(QString::fromLatin1(name));
        return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1].toInt() : fallback;
    };
    const int band = option("--band", 24);
    const int gap = option("--gap", 6);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 2;
    const QImage image = screen->grabWindow(0, 0, 0, screen->geometry().width(), band).toImage().convertToFormat(QImage::Format_RGB32);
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
    int runStart = -1;
    int lastInk = -1;
    for (int x = 0; x < image.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < image.height() && !ink; ++y) {
            ink = reinterpret_cast<const QRgb*>(image.constScanLine(y))[x] != background;
        }
        if (!ink) continue;
        if (runStart >= 0 && x - lastInk > gap) {
            std::printf("%d %d\n", runStart, lastInk);
            runStart = -1;
        }
        if (runStart < 0) runStart = x;
        lastInk = x;
    }
    if (runStart >= 0) std::printf("%d %d\n", runStart, lastInk);
    return 0;
}
