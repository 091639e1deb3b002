#pragma once
// Which network addresses an icon search may connect to. A saved public
// address must not make the app reach into the user's own machine or network
// (the router's admin page, a printer, the cloud metadata service) through the
// links on its page or its redirects. So every address a host resolves to is
// put in a class; public addresses are always allowed, a special class only when
// every address of the shortcut's own site lies in that one class (a user's router
// or intranet page may have an icon of its own). A site whose name answers with a
// public address beside inner ones counts as public, and is itself refused.
//
// Both seams are injectable: tests resolve made-up names to 127.0.0.x and say
// which of those count as public, so the real path runs against a local server.
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <set>
#include <QString>
#include <functional>

namespace quillon {

enum class AddressClass {
    publicAddress,
    loopback,     // 127/8, ::1
    privateUse,   // 10/8, 172.16/12, 192.168/16
    linkLocal,    // 169.254/16 (the cloud metadata address among them), fe80::/10
    uniqueLocal,  // fc00::/7, and the deprecated site-local fec0::/10
    sharedCGNAT,  // 100.64/10
    multicast,    // 224/4, ff00::/8
    unspecified,  // 0/8, ::
    broadcast,    // 255.255.255.255
    reserved,     // 240/4, documentation, benchmarking and protocol-assignment ranges
};

struct WebsiteAddressPolicy {
    // Finds every address of a host name (never called for a literal address) and calls
    // `done` once on the main thread; an empty list when the name does not resolve.
    using Resolve = std::function<void(const QString& host, QObject* context, std::function<void(QList<QHostAddress>)> done)>;
    using Classify = std::function<AddressClass(const QHostAddress&)>;

    Resolve resolve = systemResolve;
    Classify classify = classOf;

    // The class of an address; IPv4 inside IPv6 (mapped, NAT64, 6to4) counts as the IPv4 address.
    static AddressClass classOf(const QHostAddress& address);
    // The system's resolver (QHostInfo).
    static void systemResolve(const QString& host, QObject* context, std::function<void(QList<QHostAddress>)> done);

    // The special class a shortcut's own site opens to its links and redirects: the one
    // class holding every address of `addresses`, or none (a public or mixed answer).
    std::set<AddressClass> originClasses(const QList<QHostAddress>& addresses) const;

    // Whether a connection to a host with these addresses is allowed when the shortcut's own
    // site is in `originClasses`: every address must be public or in one of those classes.
    bool allows(const QList<QHostAddress>& addresses, const std::set<AddressClass>& originClasses) const;
};

}  // namespace quillon
