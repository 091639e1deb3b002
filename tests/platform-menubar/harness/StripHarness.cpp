// Shows the strip with six items, prints where each item is, and can save a
// screenshot of the whole screen. For looking at the strip by hand, e.g.
//   xvfb-run -a -s "-screen 0 1280x800x24" menubar_strip_harness --screenshot /tmp/strip.png
// Options: --dark, --screenshot PATH (also PATH-band: the right half of the strip, enlarged),
// --seconds N (stay up that long; default: until closed).
#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "platform/menubar/StatusButton.h"
#include "platform/menubar/strip/StripStatusBar.h"

using namespace quillon;

namespace {

// A black glyph on transparent at scale 2, to be tinted as a template.
QImage glyph(bool ring) {
    // 36 pixels at ratio 2 make 18 logical units, so the shapes below are laid out in 0 to 18: the
    // ring runs from 2 to 16. The ratio has to be set before the painter opens on the image, as
    // the painter takes its scale from it then.
    QImage image(36, 36, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(2);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (ring) {
        painter.drawEllipse(QRectF(2, 2, 14, 14));
        // The tick is one path rather than two lines, so the round join applies at its corner. The
        // painter has no brush, so the path is stroked and not filled.
        QPainterPath check;
        check.moveTo(5.5, 9);
        check.lineTo(8, 11.5);
        check.lineTo(12.5, 6.5);
        painter.drawPath(check);
    } else {
        painter.drawRoundedRect(QRectF(2, 3, 14, 12), 3, 3);
        painter.drawLine(QPointF(5, 7), QPointF(13, 7));
        painter.drawLine(QPointF(5, 11), QPointF(10, 11));
    }
    return image;
}

// The same layout at 16 logical units. It is handed over with the template flag false, so that the
// blue stays as drawn instead of being tinted like the glyphs.
QImage colouredSquare() {
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(2);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0, 122, 255));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
    return image;
}

// A module's own view: a capsule with text, as the alert capsules are drawn.
class Capsule final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(255, 149, 0));
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), 8, 8);
        // The pen was switched off for the capsule's outline; text is drawn with the pen, so
        // without this line none would show.
        painter.setPen(Qt::white);
        painter.setFont(StatusButton::defaultFont());
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Stand up!"));
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    // Made after the application, which widgets need, and so destroyed before it when main
    // returns.
    StripStatusBar bar(StripOptions{QString()});
    if (arguments.contains(QStringLiteral("--dark"))) bar.setAppearance(BarAppearance::dark);

    StatusItem* app = bar.createItem(QStringLiteral("QuillonApp"), StatusItemLength::square);
    app->button()->setImage(StatusImage{glyph(true), true});
    app->button()->setToolTip(QStringLiteral("QuillonTodo"));

    StatusItem* system = bar.createItem(QStringLiteral("QuillonModule-systemStatus"), StatusItemLength::variable);
    system->button()->setTitle(StatusItemTitle(QStringLiteral("CPU 12%  MEM 48%")));

    StatusItem* shortcut = bar.createItem(QStringLiteral("QuillonModule-quickLaunch"), StatusItemLength::square);
    shortcut->button()->setImage(StatusImage{colouredSquare(), false});

    // A plain number is a fixed length, where the other items use square or variable.
    StatusItem* motto = bar.createItem(QStringLiteral("QuillonModule-motto"), 96);
    motto->button()->setContentView(new Capsule);

    StatusItem* pomodoro = bar.createItem(QStringLiteral("QuillonModule-pomodoro"), StatusItemLength::variable);
    pomodoro->button()->setImage(StatusImage{glyph(false), true});
    pomodoro->button()->setTitle(StatusItemTitle(QStringLiteral("  24:59")));

    StatusItem* todo = bar.createItem(QStringLiteral("QuillonModule-todo"), StatusItemLength::variable);
    todo->button()->setImage(StatusImage{glyph(true), true});
    todo->button()->setTitle(StatusItemTitle(QStringLiteral("  Write the report  12:34")));
    todo->button()->setHighlighted(true);

    // Standard output is buffered when it goes to a pipe or file, so each report is flushed to be
    // seen at once.
    QObject::connect(&bar, &StatusBar::itemsReordered, [&bar] {
        std::printf("reordered:");
        for (StatusItem* item : bar.orderedItems()) std::printf(" %s", qPrintable(item->autosaveName()));
        std::printf("\n");
        std::fflush(stdout);
    });
    // Runs after all six items exist, since an item created later would not get a click report.
    // The item pointer is captured by value because the loop variable changes on each pass.
    for (StatusItem* item : bar.orderedItems()) {
        QObject::connect(item->button(), &StatusButton::clicked, [item](const StatusClick& click) {
            std::printf("click %s %s\n", qPrintable(item->autosaveName()),
                        click.kind == StatusClick::Kind::primary ? "primary" : "secondary");
            std::fflush(stdout);
        });
    }

    // Fires only once exec is running, which leaves the strip 300 ms of event handling before its
    // frames are read. The references captured stay valid because main is still inside exec then.
    QTimer::singleShot(300, &bar, [&] {
        std::printf("strip window 0x%llx\n", static_cast<unsigned long long>(bar.stripWindow()->winId()));
        for (StatusItem* item : bar.orderedItems()) {
            // An item without a window is still listed, with a zero frame and visible=0.
            const std::optional<StatusItemWindow> window = item->button()->window();
            const QRectF frame = window ? window->frame : QRectF();
            std::printf("%-30s x=%g y=%g w=%g h=%g visible=%d\n", qPrintable(item->autosaveName()), frame.x(), frame.y(),
                        frame.width(), frame.height(), window && window->visible ? 1 : 0);
        }
        std::fflush(stdout);
        const qsizetype shot = arguments.indexOf(QStringLiteral("--screenshot"));
        // The path is the argument after the option; a --screenshot that comes last is ignored.
        if (shot >= 0 && shot + 1 < arguments.size()) {
            // The pixmap's width and height are in device pixels, while the bar's thickness is in
            // logical units and is multiplied by the ratio before the band is cut.
            const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
            screen.save(arguments[shot + 1]);
            // The right half of the band, three times as large, to look at the items closely.
            const QRect band(screen.width() / 2, 0, screen.width() / 2, int(bar.thickness() * screen.devicePixelRatio()));
            QString zoomed = arguments[shot + 1];
            // /tmp/strip.png gives /tmp/strip-band.png. The path needs a suffix, both for this
            // insertion and because save picks the image format from it.
            zoomed.insert(zoomed.lastIndexOf(QLatin1Char('.')), QStringLiteral("-band"));
            // Fast transformation keeps every pixel a sharp block: on a 1280 pixel wide screen the
            // 640 pixel half becomes 1920 wide.
            screen.copy(band).scaled(band.size() * 3, Qt::KeepAspectRatio, Qt::FastTransformation).save(zoomed);
        }
    });
    const qsizetype seconds = arguments.indexOf(QStringLiteral("--seconds"));
    if (seconds >= 0 && seconds + 1 < arguments.size()) {
        // Multiplied before the cut to int, so fractions count: 2.5 gives 2500 ms. Text that is no
        // number gives 0, and anything under 0.3 quits before the report and screenshot above are
        // made.
        QTimer::singleShot(int(arguments[seconds + 1].toDouble() * 1000), &application, &QApplication::quit);
    }
    return application.exec();
}
