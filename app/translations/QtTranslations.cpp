#include "app/translations/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <cstdio>

namespace quillon {

QtTranslations::QtTranslations(QString folder)
    : folder_(folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : std::move(folder)) {}

QtTranslations::~QtTranslations() {
    if (installed_) QCoreApplication::removeTranslator(translator_.get());
}

void QtTranslations::apply(bool english) {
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
