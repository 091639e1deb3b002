// Qt's own dialogs in the interface language: the file dialog's labels and buttons in
// Chinese while the interface is Chinese, back in English after a switch, and English
// (with one word on stderr) where Qt's catalogue is not installed.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>
#include <gtest/gtest.h>

#include "app/translations/QtTranslations.h"
#include "tests/support/TempFolders.h"

namespace quillon {
namespace {

// The words Qt's own save dialog shows: its "Look in" and "File name" labels and its cancel button.
QStringList savingDialogWords() {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList words;
    for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
        if (auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name))) words << label->text();
    }
    if (auto* box = dialog.findChild<QDialogButtonBox*>()) {
        if (QPushButton* cancel = box->button(QDialogButtonBox::Cancel)) words << cancel->text();
    }
    return words;
}

bool hasHan(const QStringList& words) {
    for (const QString& word : words) {
        for (const QChar c : word) {
            if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) return true;
        }
    }
    return false;
}

TEST(QtTranslationsTest, QtsOwnDialogsFollowTheInterfaceLanguageBothWays) {
    QtTranslations translations;
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QLatin1Char('/') + QtTranslations::catalogue() +
                       QStringLiteral(".qm"))) {
        GTEST_FAIL() << "Qt's Chinese catalogue is not installed (qt6-translations-l10n, scripts/packages.txt)";
    }
    const QStringList english = savingDialogWords();
    ASSERT_EQ(english.size(), 4) << english.join(QStringLiteral(", ")).toStdString();
    EXPECT_FALSE(hasHan(english));

    translations.apply(false);
    EXPECT_TRUE(translations.chineseInstalled());
    const QStringList chinese = savingDialogWords();
    ASSERT_EQ(chinese.size(), 4);
    for (int index = 0; index < 4; ++index) {
        EXPECT_TRUE(hasHan({chinese[index]})) << "still in English: " << chinese[index].toStdString();
    }
    translations.apply(false);  // the same language again changes nothing
    EXPECT_EQ(savingDialogWords(), chinese);

    translations.apply(true);
    EXPECT_FALSE(translations.chineseInstalled());
    EXPECT_EQ(savingDialogWords(), english);
    translations.apply(false);
    EXPECT_EQ(savingDialogWords(), chinese) << "switched back to Chinese";
    translations.apply(true);
}

TEST(QtTranslationsTest, WithoutQtsCatalogueTheDialogsStayInEnglish) {
    const QStringList english = savingDialogWords();
    test::TempFolder empty;
    QtTranslations translations(empty.path());
    testing::internal::CaptureStderr();
    translations.apply(false);
    translations.apply(false);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(translations.chineseInstalled());
    EXPECT_EQ(savingDialogWords(), english);
    EXPECT_NE(said.find("qtbase_zh_CN.qm"), std::string::npos) << said;
    EXPECT_EQ(said.find("qtbase_zh_CN.qm"), said.rfind("qtbase_zh_CN.qm")) << "said once: " << said;
}

// What Qt words and formats by locale (a file's type, dates, numbers) follows the interface
// language too, live both ways, also where Qt's catalogue is missing: the system's locale
// is kept only while it speaks the language chosen.
TEST(QtTranslationsTest, TheDefaultLocaleSpeaksTheInterfaceLanguageBothWays) {
    const QLocale before;
    const QLocale system = QLocale::system();
    for (const bool withCatalogue : {true, false}) {
        SCOPED_TRACE(withCatalogue ? "with Qt's catalogue" : "without it");
        test::TempFolder empty;
        testing::internal::CaptureStderr();
        {
            QtTranslations translations(withCatalogue ? QString() : empty.path());
            translations.apply(false);
            EXPECT_EQ(QLocale().language(), QLocale::Chinese);
            EXPECT_EQ(QLocale().script(), QLocale::SimplifiedHanScript);
            translations.apply(true);
            EXPECT_EQ(QLocale().language(), QLocale::English);
            if (system.language() == QLocale::English) EXPECT_EQ(QLocale().name(), system.name());
            translations.apply(false);
            EXPECT_EQ(QLocale().language(), QLocale::Chinese) << "switched back to Chinese";
            translations.apply(true);
        }
        testing::internal::GetCapturedStderr();
    }
    QLocale::setDefault(before);
}

// The system's locale is kept while it speaks the language chosen, in its dates and
// numbers too (as the user set them); a system named in the language (after its messages)
// that writes dates or numbers in another gives way to the locale of its name; otherwise
// the language's main locale stands in.
TEST(QtTranslationsTest, TheLocaleForALanguageKeepsTheSystemsWhileItSpeaksIt) {
    const struct {
        const char* system;
        const char* dates;
        const char* numbers;
        bool english;
        const char* chosen;
    } cases[] = {
        {"en_GB", "en_GB", "en_GB", true, "en_GB"},
        {"en_GB", "en_US", "en_GB", true, "en_GB"},
        {"en_GB", "C", "C", true, "en_GB"},
        {"en_GB", "en_GB", "en_GB", false, "zh_CN"},
        {"C", "C", "C", true, "en_US"},
        {"C", "C", "C", false, "zh_CN"},
        {"de_DE", "de_DE", "de_DE", true, "en_US"},
        {"zh_CN", "zh_CN", "zh_CN", true, "en_US"},
        {"zh_CN", "zh_CN", "zh_CN", false, "zh_CN"},
        {"zh_CN", "C", "C", false, "zh_CN"},
        {"zh_CN", "zh_CN", "de_DE", false, "zh_CN"},
        {"zh_SG", "zh_SG", "zh_SG", false, "zh_SG"},
        {"zh_TW", "zh_TW", "zh_TW", false, "zh_CN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.system) + " writing dates as " + c.dates + " and numbers as " + c.numbers +
                     (c.english ? ", English" : ", Chinese"));
        const QLocale system(QString::fromLatin1(c.system));
        const QLocale chosen = QtTranslations::localeFor(
            c.english, system, {QLocale(QString::fromLatin1(c.dates)), QLocale(QString::fromLatin1(c.numbers))});
        EXPECT_EQ(chosen.name(), QString::fromLatin1(c.chosen));
    }
}

}  // namespace
}  // namespace quillon
