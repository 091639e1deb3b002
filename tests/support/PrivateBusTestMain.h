#pragma once
// The main of a suite whose session bus is a private one (PrivateSessionBus): the bus
// must be the session bus before Qt first connects to one, so it starts here, before the
// QApplication. Its address goes to `busAddress` (left empty, with the reason printed,
// when no bus could start: the suite's tests then skip). Qt's xcb platform is used where
// there is an X display (the status-notifier icons need one), offscreen elsewhere.
#include <QApplication>
#include <QString>
#include <cstdio>
#include <gtest/gtest.h>

#include "tests/support/PrivateSessionBus.h"

namespace quillon::test {

inline int runOnPrivateSessionBus(int argc, char** argv, QString& busAddress) {
    PrivateSessionBus bus;
    QString reason;
    if (bus.start(&reason)) {
        busAddress = bus.address();
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(reason));
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

}  // namespace quillon::test
