// The model headers plus the Qt Gui and Qt Widgets headers most views include; shared
// by every library that links Qt Widgets.
#pragma once

#include "cmake/pch/ModelHeaders.h"

#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRectF>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QWidget>
