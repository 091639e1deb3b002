#pragma once
// Which page the to-do panel shows: the list, the archive of completed to-dos, or
// the countdown set-up of one to-do (drawn inside that to-do's card on the list).
#include <QUuid>

namespace quillon {

struct PopoverPage {
    enum class Kind { duration, list, archive };

    Kind kind = Kind::list;
    QUuid itemID;  // the to-do of a duration page; null on the other pages

    static PopoverPage list() { return {}; }
    static PopoverPage archive() { return {Kind::archive, {}}; }
    static PopoverPage duration(const QUuid& itemID) { return {Kind::duration, itemID}; }

    bool isList() const { return kind == Kind::list; }
    bool isArchive() const { return kind == Kind::archive; }
    bool isDuration() const { return kind == Kind::duration; }

    friend bool operator==(const PopoverPage&, const PopoverPage&) = default;
};

}  // namespace quillon
