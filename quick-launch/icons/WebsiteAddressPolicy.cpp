/*
 * Sorts IP addresses into classes by range and decides from those classes whether a host may be
 * contacted. An address is reduced to its IPv4 number where it has one, otherwise its 16 bytes are
 * matched against the IPv6 ranges. The site's own answer goes through `originClasses` first, and
 * the resulting set is then passed to `allows` for each host. Both use the replaceable `classify`
 * member, and nothing is remembered between calls.
 */
#include "quick-launch/icons/WebsiteAddressPolicy.h"

#include <QHostInfo>
#include <QPointer>
#include <algorithm>

namespace quillon {

namespace {

bool inRange(quint32 address, quint32 network, int prefix) {
    const quint32 mask = prefix == 0 ? 0 : ~quint32(0) << (32 - prefix);
    return (address & mask) == (network & mask);
}

constexpr quint32 ipv4(quint8 a, quint8 b, quint8 c, quint8 d) {
    // Each byte is widened before shifting; a promoted signed int would overflow for a first byte
    // of 128 or more.
    return (quint32(a) << 24) | (quint32(b) << 16) | (quint32(c) << 8) | quint32(d);
}

AddressClass classOfIPv4(quint32 address) {
    if (inRange(address, ipv4(0, 0, 0, 0), 8)) return AddressClass::unspecified;
    if (inRange(address, ipv4(127, 0, 0, 0), 8)) return AddressClass::loopback;
    if (inRange(address, ipv4(10, 0, 0, 0), 8) || inRange(address, ipv4(172, 16, 0, 0), 12) || inRange(address, ipv4(192, 168, 0, 0), 16))
        return AddressClass::privateUse;
    if (inRange(address, ipv4(169, 254, 0, 0), 16)) return AddressClass::linkLocal;
    if (inRange(address, ipv4(100, 64, 0, 0), 10)) return AddressClass::sharedCGNAT;
    if (address == ipv4(255, 255, 255, 255)) return AddressClass::broadcast;
    if (inRange(address, ipv4(224, 0, 0, 0), 4)) return AddressClass::multicast;
    if (inRange(address, ipv4(240, 0, 0, 0), 4) || inRange(address, ipv4(192, 0, 0, 0), 24) || inRange(address, ipv4(192, 0, 2, 0), 24) ||
        inRange(address, ipv4(198, 18, 0, 0), 15) || inRange(address, ipv4(198, 51, 100, 0), 24) || inRange(address, ipv4(203, 0, 113, 0), 24))
        return AddressClass::reserved;
    return AddressClass::publicAddress;
}

quint32 embeddedIPv4(const Q_IPV6ADDR& bytes, int at) {
    return (quint32(bytes[at]) << 24) | (quint32(bytes[at + 1]) << 16) | (quint32(bytes[at + 2]) << 8) | quint32(bytes[at + 3]);
}

bool startsWith(const Q_IPV6ADDR& bytes, std::initializer_list<quint8> prefix) {
    int i = 0;
    for (quint8 byte : prefix) {
        if (bytes[i++] != byte) return false;
    }
    return true;
}

AddressClass classOfIPv6(const Q_IPV6ADDR& bytes) {
    bool allZero = true;
    for (int i = 0; i < 16; ++i) allZero = allZero && bytes[i] == 0;
    if (allZero) return AddressClass::unspecified;
    bool loopback = bytes[15] == 1;
    for (int i = 0; i < 15; ++i) loopback = loopback && bytes[i] == 0;
    if (loopback) return AddressClass::loopback;
    // ::ffff:a.b.c.d (mapped) and ::a.b.c.d (compatible): the IPv4 address decides.
    if (startsWith(bytes, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff}) || startsWith(bytes, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}))
        return classOfIPv4(embeddedIPv4(bytes, 12));
    // NAT64 (64:ff9b::/96) and 6to4 (2002::/16) reach an IPv4 address too.
    if (startsWith(bytes, {0x00, 0x64, 0xff, 0x9b, 0, 0, 0, 0, 0, 0, 0, 0})) return classOfIPv4(embeddedIPv4(bytes, 12));
    if (startsWith(bytes, {0x20, 0x02})) return classOfIPv4(embeddedIPv4(bytes, 2));
    if (bytes[0] == 0xff) return AddressClass::multicast;
    // The mask keeps the top two bits of the second byte, so fe80 to febf match.
    if (bytes[0] == 0xfe && (bytes[1] & 0xc0) == 0x80) return AddressClass::linkLocal;
    if (bytes[0] == 0xfe && (bytes[1] & 0xc0) == 0xc0) return AddressClass::uniqueLocal;
    if ((bytes[0] & 0xfe) == 0xfc) return AddressClass::uniqueLocal;
    // Documentation (2001:db8::/32), Teredo (2001::/32) and the other protocol assignments of 2001::/23.
    if (bytes[0] == 0x20 && bytes[1] == 0x01 && (bytes[2] & 0xfe) == 0x00) return AddressClass::reserved;
    if (startsWith(bytes, {0x20, 0x01, 0x0d, 0xb8})) return AddressClass::reserved;
    // Only global unicast (2000::/3) is public.
    if ((bytes[0] & 0xe0) != 0x20) return AddressClass::reserved;
    return AddressClass::publicAddress;
}

}  // namespace

AddressClass WebsiteAddressPolicy::classOf(const QHostAddress& address) {
    bool isIPv4 = false;
    // Qt also converts IPv4-mapped IPv6 addresses here, so those usually never reach
    // `classOfIPv6`.
    const quint32 v4 = address.toIPv4Address(&isIPv4);
    if (isIPv4) return classOfIPv4(v4);
    if (address.protocol() == QAbstractSocket::IPv6Protocol) return classOfIPv6(address.toIPv6Address());
    return AddressClass::reserved;  // not an address at all
}

void WebsiteAddressPolicy::systemResolve(const QString& host, QObject* context, std::function<void(QList<QHostAddress>)> done) {
    QHostInfo::lookupHost(host, context, [done = std::move(done)](const QHostInfo& info) {
        // A failed lookup becomes an empty list, which `allows` refuses.
        done(info.error() == QHostInfo::NoError ? info.addresses() : QList<QHostAddress>());
    });
}

std::set<AddressClass> WebsiteAddressPolicy::originClasses(const QList<QHostAddress>& addresses) const {
    if (addresses.isEmpty()) return {};
    const AddressClass first = classify(addresses.first());
    if (first == AddressClass::publicAddress) return {};
    const bool whole = std::all_of(addresses.begin(), addresses.end(),
                                   [&](const QHostAddress& address) { return classify(address) == first; });
    if (!whole) return {};
    return {first};
}

bool WebsiteAddressPolicy::allows(const QList<QHostAddress>& addresses, const std::set<AddressClass>& originClasses) const {
    // `all_of` is true for an empty list, so without this check an unresolved host would be
    // allowed.
    if (addresses.isEmpty()) return false;
    return std::all_of(addresses.begin(), addresses.end(), [&](const QHostAddress& address) {
        const AddressClass kind = classify(address);
        return kind == AddressClass::publicAddress || originClasses.count(kind) > 0;
    });
}

}  // namespace quillon
