#pragma once
// What a second start writes to the running instance: one line, "reopen\n".
#include <QByteArray>

namespace quillon::reopen_protocol {

inline const QByteArray kReopenLine = QByteArrayLiteral("reopen");

}  // namespace quillon::reopen_protocol
