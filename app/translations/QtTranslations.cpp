#include "app/translations/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <cstdio>

namespace quillon {

QtTranslations::QtTranslations(QString folder)
    : folder_(folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : std::move(folder)) {}

QtTranslations::~QtTranslations() {
    if (installed_) QCoreApplication::removeTranslator(translator_.get());
}

QLocale QtTranslations::localeFor(bool english, const QLocale& system) {
    if (english) return system.language() == QLocale::English ? system : QLocale(QLocale::English, QLocale::UnitedStates);
    if (system.language() == QLocale::Chinese && system.script() == QLocale::SimplifiedHanScript) return system;
    return QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China);
}

void QtTranslations::apply(bool english) {
    // What Qt writes by locale (a file's type, dates and sizes in its dialogs) follows too,
    // also where the catalogue is missing.
    QLocale::setDefault(localeFor(english, QLocale::system()));
    if (english) {
        if (installed_) QCoreApplication::removeTranslator(translator_.get());
        installed_ = false;
        return;
    }
    if (installed_) return;
    if (!translator_) {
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
