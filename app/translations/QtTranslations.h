#pragma once
// Qt's own words in the interface language: the buttons and labels Qt draws itself in
// standard dialogs (the file dialog's "Look in", "File name", "Cancel") come from
// Qt's translation catalogues, which the desktop installs beside Qt (Debian:
// qt6-translations-l10n). Chinese installs Qt's Chinese catalogue in the application;
// English removes it, so a live language switch changes the next dialog's words.
// Where the catalogue is missing Qt's English stays, and that is said once on stderr.
// The default locale (QLocale(), which Qt's dialogs word their file types, dates and
// sizes by) follows the language as well: the system's own locale while it speaks the
// language chosen, its dates and numbers included, else that language's main locale
// (en_US, zh_CN). Qt names the system's locale after its messages (LANGUAGE) but writes
// its dates and numbers by LC_TIME and LC_NUMERIC (else LANG), which may be another
// language's: LANGUAGE=zh_CN with LANG=C.UTF-8 is named zh_CN and dates "4 Mar 2026
// 05:06:07". Then the locale of its name stands in, with that language's own formats.
// Main thread only.
#include <QList>
#include <QLocale>
#include <QString>
#include <QTranslator>
#include <memory>

namespace quillon {

class QtTranslations final {
public:
    // `folder`: where the catalogues are; empty means Qt's own translations folder.
    explicit QtTranslations(QString folder = QString());
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    void apply(bool english);
    // The default locale for the interface language, given the system's and the locales
    // the system writes dates and numbers by.
    static QLocale localeFor(bool english, const QLocale& system, const QList<QLocale>& systemFormats);
    // The locales the system writes dates and numbers by, as Qt reads them on Linux.
    static QList<QLocale> systemFormats();
    // Whether Qt's Chinese catalogue is installed in the application now.
    bool chineseInstalled() const { return installed_; }

    // The catalogue's base name: Qt's own modules' words (qtbase covers the widgets' dialogs).
    static QString catalogue() { return QStringLiteral("qtbase_zh_CN"); }

private:
    QString folder_;
    std::unique_ptr<QTranslator> translator_;
    bool installed_ = false;
    bool reportedMissing_ = false;
};

}  // namespace quillon
