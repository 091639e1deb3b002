// quillon-release: the release side of self-updating.
//
//   quillon-release keygen KEYFILE             make a key pair; the private key (Base64) goes
//                                              to KEYFILE (0600), the public key is printed
//                                              (the value of QUILLON_UPDATE_PUBLIC_KEY)
//   quillon-release public-key KEYFILE         print the public key of KEYFILE
//   quillon-release pack BUNDLE ARCHIVE        pack a QuillonTodo.app folder into a zip
//   quillon-release sign KEYFILE FILE          print the Base64 Ed25519 signature of FILE
//                                              (the feed's ".sig" file is this output)
//   quillon-release item KEYFILE ARCHIVE URL BUILD VERSION
//                                              print the feed item of a signed archive
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <sys/stat.h>

#include "updates/controller/UpdateConfiguration.h"
#include "updates/linux/Appcast.h"
#include "updates/linux/Ed25519.h"
#include "updates/linux/UpdateArchiveWriter.h"

using namespace quillon;

namespace {

// Goes to stderr so that stdout carries results alone. Exit code 2 marks a wrong call, as against
// 1 from `fail` for a command that was understood but could not be done.
int usage() {
    std::fprintf(stderr,
                 "usage: quillon-release keygen KEYFILE | public-key KEYFILE | pack BUNDLE ARCHIVE |\n"
                 "       sign KEYFILE FILE | item KEYFILE ARCHIVE URL BUILD VERSION\n");
    return 2;
}

int fail(const QString& why) {
    std::fprintf(stderr, "quillon-release: %s\n", why.toLocal8Bit().constData());
    return 1;
}

// An empty file gives an empty array, not nullopt; nullopt means the file could not be opened.
std::optional<QByteArray> readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

// Trims first because `keygen` ends the file with a newline. A file that cannot be opened, text
// that does not decode and a key of the wrong length all come back as nullopt, so callers cannot
// tell them apart.
std::optional<QByteArray> readKey(const QString& path) {
    auto text = readFile(path);
    if (!text) return std::nullopt;
    auto key = decodeStrictBase64(text->trimmed());
    if (!key || key->size() != ed25519::kPrivateKeyBytes) return std::nullopt;
    return key;
}

void print(const QString& text) { std::printf("%s\n", text.toUtf8().constData()); }

}  // namespace

// The umask is set before any file is created, so the key file and the archive both start without
// group or other permissions. Each command is matched by its name and its exact argument count;
// whatever matches none falls through to `usage`.
int main(int argc, char** argv) {
    ::umask(077);
    QCoreApplication app(argc, argv);
    // Drops the program name, so args[0] is the command and the counts below include it: `sign
    // KEYFILE FILE` has size 3.
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) return usage();
    const QString command = args[0];

    if (command == QLatin1String("keygen") && args.size() == 2) {
        // Checked before a key pair is made, to give a clear message for the common case.
        if (QFile::exists(args[1])) return fail(QStringLiteral("the key file exists; not replacing it"));
        auto pair = ed25519::generate();
        if (!pair) return fail(QStringLiteral("no key could be made"));
        QFile file(args[1]);
        // NewOnly makes the open itself fail if the file has appeared since the check above, so an
        // existing private key is not overwritten.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return fail(QStringLiteral("cannot write the key file"));
        // Narrows the mode to 0600 before the key is written, not after.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.write(pair->privateKey.toBase64() + '\n');
        print(QString::fromLatin1(pair->publicKey.toBase64()));
        return 0;
    }
    if (command == QLatin1String("public-key") && args.size() == 2) {
        auto key = readKey(args[1]);
        // A failed read and a failed derivation both end as nullopt here, so one check covers
        // them.
        auto publicKey = key ? ed25519::publicKeyOf(*key) : std::nullopt;
        if (!publicKey) return fail(QStringLiteral("not a key file"));
        print(QString::fromLatin1(publicKey->toBase64()));
        return 0;
    }
    if (command == QLatin1String("pack") && args.size() == 3) {
        // The archive is built in memory first, so a bundle that cannot be packed leaves no output
        // file behind.
        auto archive = packBundleFolder(args[1]);
        if (!archive) return fail(QStringLiteral("the bundle could not be packed"));
        QFile out(args[2]);
        // As with the key file, an existing archive makes the command fail instead of being
        // replaced.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return fail(QStringLiteral("cannot write the archive"));
        out.write(*archive);
        return 0;
    }
    if (command == QLatin1String("sign") && args.size() == 3) {
        auto key = readKey(args[1]);
        auto data = readFile(args[2]);
        if (!key || !data) return fail(QStringLiteral("cannot read the key or the file"));
        // The signature covers the file's raw bytes, which are read whole into memory.
        auto signature = ed25519::sign(*key, *data);
        if (!signature) return fail(QStringLiteral("signing failed"));
        print(QString::fromLatin1(signature->toBase64()));
        return 0;
    }
    if (command == QLatin1String("item") && args.size() == 6) {
        auto key = readKey(args[1]);
        auto data = readFile(args[2]);
        if (!key || !data) return fail(QStringLiteral("cannot read the key or the archive"));
        // The signature and the length set below come from the same buffer, so they describe the
        // same bytes even if the file changes on disk meanwhile.
        auto signature = ed25519::sign(*key, *data);
        if (!signature) return fail(QStringLiteral("signing failed"));
        AppcastItem item;
        item.enclosureURL = QUrl(args[3], QUrl::StrictMode);
        // An address that strict parsing rejects has an empty scheme, so this test refuses it too.
        // Nothing has been printed by then.
        if (item.enclosureURL.scheme() != QLatin1String("https")) return fail(QStringLiteral("the address must be https"));
        // BUILD comes before VERSION on the command line: the build goes to `versionString`, the
        // version to the display string. Both are passed on as typed.
        item.versionString = args[4];
        item.displayVersionString = args[5];
        item.enclosureLength = data->size();
        item.edSignature = QString::fromLatin1(signature->toBase64());
        print(Appcast::itemXml(item));
        return 0;
    }
    return usage();
}
