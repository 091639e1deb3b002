// Standard and Qt Core headers that nearly every translation unit reaches; compiled
// once and shared by every library that does not link Qt Widgets (pure model code).
// nlohmann/json stays out: in a shared header its templates cost each translation
// unit about two seconds more than the parsing saves, also in the two thirds that
// never use it.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>
#include <QVariant>
