#pragma once
// A left-button drag driven with QTest mouse events: press on a row's middle, move in
// steps by a vertical travel from the press point, release.
#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <cstdlib>

namespace quillon::test {

struct DragMouse {
    QPointer<QWidget> pressed;
    QPoint pressGlobal;

    void press(QWidget* row) {
        const QPoint start = row->rect().center();
        pressed = row;
        pressGlobal = row->mapToGlobal(start);
        QTest::mousePress(row, Qt::LeftButton, Qt::NoModifier, start);
    }
    // Moves so that the pointer is `travel` points below (negative: above) the press.
    // (A row the list rebuilt under the pointer has taken the gesture with it.)
    void moveTo(int travel) {
        if (pressed) QTest::mouseMove(pressed, pressed->mapFromGlobal(pressGlobal + QPoint(0, travel)));
    }
    void releaseAt(int travel) {
        if (!pressed) return;
        QTest::mouseRelease(pressed, Qt::LeftButton, Qt::NoModifier,
                            pressed->mapFromGlobal(pressGlobal + QPoint(0, travel)));
        QCoreApplication::processEvents();
    }
    // Press, move in steps of `step` up to `travel`, and (unless told not to) release there.
    void drag(QWidget* row, int travel, bool releaseAtEnd = true, int step = 10) {
        press(row);
        const int stride = travel < 0 ? -step : step;
        for (int moved = stride; std::abs(moved) <= std::abs(travel); moved += stride) moveTo(moved);
        if (releaseAtEnd) releaseAt(travel);
    }
};

}  // namespace quillon::test
