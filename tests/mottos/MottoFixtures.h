#pragma once
// Small builders of mottos and snapshots shared by the motto tests.
#include <QList>
#include <QString>
#include <QUuid>
#include <initializer_list>
#include <vector>

#include "mottos/model/MottoSnapshot.h"

namespace quillon::test {

// A fixed identifier per number, so failures print stable ids.
inline QUuid mottoID(int n) { return QUuid(0x10000000u + static_cast<uint>(n), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); }

inline MottoItem motto(int n, const QString& text, MottoRegion region = MottoRegion::displayed,
                       std::optional<Date> archivedAt = std::nullopt) {
    return MottoItem{mottoID(n), text, region, Date(700000000.0 + n), archivedAt};
}

inline MottoSnapshot snapshotOf(std::initializer_list<MottoItem> items) {
    MottoSnapshot snapshot;
    snapshot.items = QList<MottoItem>(items);
    return snapshot;
}

// The texts of `items`, in order.
inline std::vector<std::string> texts(const QList<MottoItem>& items) {
    std::vector<std::string> result;
    for (const MottoItem& item : items) result.push_back(item.text.toStdString());
    return result;
}

// Three displayed mottos "A", "B", "C".
inline MottoSnapshot threeShown() { return snapshotOf({motto(1, "A"), motto(2, "B"), motto(3, "C")}); }

}  // namespace quillon::test
