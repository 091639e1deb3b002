// The yardstick for run-idle.sh: a bare Qt strip at the top of the screen with six
// text items and the repeating timers a menu-bar app of this kind needs at most (a
// 1 s clock, a 0.5 s motto tick, a 1 s Pomodoro tick and a 0.1 s pointer poll). Each
// tick does the least it can: a label text on the clocks, a pointer read on the poll.
#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QTime>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget strip(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint);
    strip.setWindowTitle(QStringLiteral("minimal strip"));
    auto* layout = new QHBoxLayout(&strip);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->addStretch();
    QList<QLabel*> labels;
    for (const char* text : {"To-do 00:00", "Focus", "A motto", "Launch", "CPU 1%", "Q"}) {
        labels.append(new QLabel(QString::fromLatin1(text), &strip));
        layout->addWidget(labels.last());
    }
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    strip.setGeometry(screen.x(), screen.y() + 200, screen.width(), 24);
    strip.show();

    QTimer clock, motto, pomodoro, poll;
    QObject::connect(&clock, &QTimer::timeout,
                     [&] { labels[0]->setText(QTime::currentTime().toString(QStringLiteral("'To-do' mm:ss"))); });
    int step = 0;
    QObject::connect(&motto, &QTimer::timeout, [&] { labels[2]->setText(++step % 30 ? labels[2]->text() : QStringLiteral("A motto")); });
    QObject::connect(&pomodoro, &QTimer::timeout, [&] { labels[1]->setText(QStringLiteral("Focus")); });
    QPoint last;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        last = QCursor::pos();
        (void)QGuiApplication::mouseButtons();
    });
    clock.start(1000);
    motto.start(500);
    pomodoro.start(1000);
    poll.start(100);
    return app.exec();
}
