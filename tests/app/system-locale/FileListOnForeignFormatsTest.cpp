// The file dialogs' list as a reader hears it when the system's messages are in the
// interface language but its dates and numbers are another language's: Qt names that
// system locale after its messages (LANGUAGE) and writes by its formats (LANG, LC_TIME,
// LC_NUMERIC). The dates and sizes follow the interface language all the same. The
// system is set before Qt first reads it, so this suite runs in a process of its own.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <cstdlib>

#include "app/translations/QtTranslations.h"
#include "tests/support/AccessibleFileList.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/TempFolders.h"
#include "ui-kit/files/FileListLocale.h"

namespace quillon {
namespace {

// Set before main, ahead of the first reading of the system's locale.
const bool systemSet = [] {
    for (const char* name : {"LC_ALL", "LC_TIME", "LC_NUMERIC", "LC_MESSAGES"}) ::unsetenv(name);
    ::setenv("LANG", "de_DE.UTF-8", 1);
    ::setenv("LANGUAGE", "zh_CN", 1);
    return true;
}();

TEST(FileListOnForeignFormatsTest, DatesAndSizesReadInTheInterfaceLanguage) {
    ASSERT_TRUE(systemSet);
    ASSERT_EQ(QLocale::system().language(), QLocale::Chinese) << "the system is named after its messages";
    test::TempFolder folder;
    const QString file = folder.file(QStringLiteral("notes.txt"));
    test::writeFile(file, QByteArray(123456, 'x'));
    const QDateTime modified(QDate(2026, 3, 4), QTime(5, 6, 7));
    {
        QFile touched(file);
        ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
        ASSERT_TRUE(touched.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    const struct {
        bool english;
        QLocale locale;
    } cases[] = {
        {false, QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China)},
        {true, QLocale(QLocale::English, QLocale::UnitedStates)},
    };
    const QLocale before;
    QtTranslations translations;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english ? "English" : "Chinese");
        translations.apply(c.english);
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        FileListLocale::follow(dialog);
        dialog.setViewMode(QFileDialog::Detail);
        dialog.setDirectory(folder.path());
        dialog.show();
        const std::optional<test::FileListRow> cells = test::fileListRow(dialog, QStringLiteral("notes.txt"), true);
        ASSERT_TRUE(cells) << "the dialog never listed the file";
        EXPECT_EQ(cells->modified, c.locale.toString(QFileInfo(file).lastModified(), QLocale::ShortFormat));
        EXPECT_EQ(cells->size, c.locale.formattedDataSize(123456));
    }
    QLocale::setDefault(before);
}

}  // namespace
}  // namespace quillon
