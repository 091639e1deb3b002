// Writes the application icon, drawn from the brand mark, as a PNG: run by the
// build so that the bundle's Resources/Brand/QuillonAppIcon.png is never drawn by
// hand. Usage: quillon-brand-icon <output.png> [pixels]
#include <QGuiApplication>
#include <QImageWriter>
#include <cstdio>

#include "ui-kit/icons/QuillonBrand.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 2 || arguments.size() > 3) {
        std::fprintf(stderr, "usage: quillon-brand-icon <output.png> [pixels]\n");
        return 2;
    }
    bool ok = true;
    const int pixels = arguments.size() == 3 ? arguments.at(2).toInt(&ok) : 1024;
    if (!ok || pixels < 16 || pixels > 4096) {
        std::fprintf(stderr, "quillon-brand-icon: pixels must be a number from 16 to 4096\n");
        return 2;
    }
    QImageWriter writer(arguments.at(1), "png");
    if (!writer.write(quillon::QuillonBrand::drawAppIcon(pixels))) {
        std::fprintf(stderr, "quillon-brand-icon: %s\n", qPrintable(writer.errorString()));
        return 1;
    }
    return 0;
}
