// A panel to look at by hand (not part of the bundle): a list panel under a status
// item of a fake bar at the top centre of the primary screen. Each click on the panel
// grows or shrinks it with the live resize. With an output path it instead stops
// half-way through a growth and saves a picture of the screen there, then exits:
//   xvfb-run -a build/cmake/tests/shell/panel_harness /tmp/panel.png
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/menubar/fake/FakeStatusBar.h"
#include "shell/panel/MenuBarPanel.h"

using namespace quillon;

namespace {

class ListView final : public QWidget {
public:
    explicit ListView(MenuBarPanel& panel) : panel_(panel) {
        setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(16, 16, 16, 16);
        for (int row = 0; row < 24; ++row)
            layout->addWidget(new QLabel(QStringLiteral("Row %1 — 写周报 and review the plan").arg(row + 1)));
        layout->addStretch();
    }

protected:
    void mousePressEvent(QMouseEvent*) override {
        tall_ = !tall_;
        panel_.resizeForContentChange({404, tall_ ? 560.0 : 260.0}, panel_.contentMotionReduced());
    }

private:
    MenuBarPanel& panel_;
    bool tall_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QScreen* primary = QGuiApplication::primaryScreen();
    FakeStatusBar bar;
    ScreenInfo screen{primary->name(), primary->geometry(), QRectF(primary->geometry()).adjusted(0, 24, 0, 0),
                      primary->devicePixelRatio(), primary->refreshRate(), 0};
    bar.setScreens({screen});
    auto* item = static_cast<FakeStatusItem*>(bar.createItem(QStringLiteral("QuillonModule-todo"), -1));
    item->fakeButton()->setFrame(QRectF(screen.frame.center().x() - 15, screen.frame.top(), 30, 24));

    MenuBarPanel panel({true, 24.0, true});
    auto* view = new ListView(panel);
    panel.setContent(view);
    panel.setContentSize({404, 260});
    panel.showUnder(item->fakeButton(), &bar);

    if (argc > 1) {
        const QString output = QString::fromLocal8Bit(argv[1]);
        QTimer::singleShot(300, [&panel, &app, output] {
            panel.resizeForContentChange({404, 560}, false);
            QTimer::singleShot(170, [&app, output] {
                const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
                if (!shot.save(output, "PNG")) qWarning("could not save %s (%dx%d)", qPrintable(output), shot.width(), shot.height());
                app.quit();
            });
        });
    }
    return app.exec();
}
