/*
 * Switches the process between English and Chinese through two settings: the default QLocale and
 * one installed QTranslator. apply() sets the locale on each call, from localeFor() and
 * systemFormats(), and touches the translator only when installed_ shows a change is needed. The
 * catalogue is loaded at the first switch to Chinese and kept for later ones.
 */
#include "app/translations/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <algorithm>
#include <cstdio>

namespace quillon {

QtTranslations::QtTranslations(QString folder)
    : folder_(folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : std::move(folder)) {}

QtTranslations::~QtTranslations() {
    if (installed_) QCoreApplication::removeTranslator(translator_.get());
}

QLocale QtTranslations::localeFor(bool english, const QLocale& system, const QList<QLocale>& systemFormats) {
    // The script is checked for Chinese, so a Traditional Chinese system such as zh_TW does not
    // count and gets zh_CN.
    const auto speaks = [english](const QLocale& locale) {
        return english ? locale.language() == QLocale::English
                       : locale.language() == QLocale::Chinese && locale.script() == QLocale::SimplifiedHanScript;
    };
    if (!speaks(system)) {
        return english ? QLocale(QLocale::English, QLocale::UnitedStates)
                       : QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China);
    }
    // With English chosen, an en_GB system whose formats are en_GB stays whole; if LC_TIME is
    // de_DE the test fails. An empty list passes.
    if (std::all_of(systemFormats.cbegin(), systemFormats.cend(), speaks)) return system;
    // Named in the language but writing dates or numbers in another: the named locale's
    // own data, which writes them in the language.
    return QLocale(system.language(), system.script(), system.territory());
}

QList<QLocale> QtTranslations::systemFormats() {
    QList<QLocale> formats;
    for (const char* category : {"LC_TIME", "LC_NUMERIC"}) {
        QString name;
        // The first variable that is not empty wins. With only LC_TIME=de_DE and LANG=zh_CN set,
        // the list becomes de_DE, zh_CN.
        for (const char* variable : {"LC_ALL", category, "LANG"}) {
            name = qEnvironmentVariable(variable);
            if (!name.isEmpty()) break;
        }
        // The C locale speaks neither language, so localeFor() then uses the named locale's own
        // formats.
        formats << (name.isEmpty() ? QLocale::c() : QLocale(name));
    }
    return formats;
}

void QtTranslations::apply(bool english) {
    // What Qt writes by locale (a file's type, dates and sizes in its dialogs) follows too,
    // also where the catalogue is missing.
    QLocale::setDefault(localeFor(english, QLocale::system(), systemFormats()));
    if (english) {
        if (installed_) QCoreApplication::removeTranslator(translator_.get());
        installed_ = false;
        return;
    }
    if (installed_) return;
    if (!translator_) {
        // Kept local until load() succeeds, so a translator_ that is set always holds a catalogue.
        // After a failure the next switch to Chinese tries again, without repeating the message.
        auto loaded = std::make_unique<QTranslator>();
        if (!loaded->load(catalogue(), folder_)) {
            if (!reportedMissing_) {
                std::fprintf(stderr, "quillon-todo: Qt's Chinese translations (%s.qm) are not in %s; Qt's dialogs stay in English\n",
                             qPrintable(catalogue()), qPrintable(folder_));
                reportedMissing_ = true;
            }
            return;
        }
        translator_ = std::move(loaded);
    }
    installed_ = QCoreApplication::installTranslator(translator_.get());
}

}  // namespace quillon
