// The widgets headers plus GoogleTest, shared by every test executable. Qt Test stays
// out: qtest.h changes with the QT_*_LIB macros of each suite, which would make the
// shared header unusable for suites that link other Qt modules.
#pragma once

#include "cmake/pch/WidgetsHeaders.h"

#include <gtest/gtest.h>
