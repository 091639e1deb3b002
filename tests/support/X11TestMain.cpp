// Main of the X11 checks: they need Qt's xcb platform on a real X server. Without
// a display the application starts offscreen and every test skips.
#include <QApplication>
#include <gtest/gtest.h>
#include <sys/stat.h>

int main(int argc, char** argv) {
    ::umask(077);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
