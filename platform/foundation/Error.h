#pragma once
// A generic error of a platform facility: a domain ("POSIX" for errno, "Network"
// for HTTP and sockets, "application" for our own), a code and the sentence shown to the user.
#include <QString>

namespace quillon {

struct Error {
    QString domain;
    int code = 0;
    QString description;

    static Error posix(int errnoValue, const QString& description = {});
    static Error application(int code, const QString& description);

    friend bool operator==(const Error&, const Error&) = default;
};

inline const QString kPosixDomain = QStringLiteral("POSIX");
inline const QString kNetworkDomain = QStringLiteral("Network");
inline const QString kApplicationDomain = QStringLiteral("application");

}  // namespace quillon
