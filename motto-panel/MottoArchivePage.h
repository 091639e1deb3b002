#pragma once
// The archived mottos, shown in the list's scroll view while the archive page is on:
// "今天" (archived on the current local day) and "更早", newest first in each, every
// motto with its "恢复" button. An empty archive is a 100-point blank (the panel lays
// its notice over it); an empty group takes no room.
#include <QList>
#include <QWidget>

#include "mottos/model/MottoItem.h"
#include "platform/foundation/Date.h"

class QAbstractButton;

namespace quillon {

class MottoStore;

// The archived mottos split at the start of the local day of `now`, each keeping its order.
struct MottoArchiveGroups {
    QList<MottoItem> today;
    QList<MottoItem> earlier;

    static MottoArchiveGroups of(const QList<MottoItem>& archived, Date now);
};

class MottoArchivePage final : public QWidget {
    Q_OBJECT

public:
    MottoArchivePage(MottoStore& store, Date now, QWidget* parent = nullptr);

    // The restore buttons, top to bottom.
    QList<QAbstractButton*> restoreButtons() const;
};

}  // namespace quillon
