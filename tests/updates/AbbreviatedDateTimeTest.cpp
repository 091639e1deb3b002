// The "Last checked" date and time in every locale Qt knows: the date with no
// weekday and nothing left of the weekday's phrase, the time to the minute with
// nothing but what the locale means to show.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "tests/support/QStringPrinter.h"
#include "updates/controller/UpdateTexts.h"

namespace quillon {
namespace {

// A Thursday, at a time whose seconds would show as "45".
const QDateTime kWhen(QDate(2026, 12, 17), QTime(10, 30, 45));

// Separators that never end or start a date that reads cleanly.
bool isSeparator(QChar c) {
    return c.isSpace() || QStringLiteral(",，،፣⹁、-").contains(c);
}

QList<QLocale> allLocales() {
    return QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
}

TEST(AbbreviatedDateTime, EveryLocaleGivesTheDateWithoutItsWeekday) {
    const QList<QLocale> locales = allLocales();
    ASSERT_GT(locales.size(), 300);
    for (const QLocale& locale : locales) {
        const std::string name = locale.name().toStdString() + " (" + locale.dateFormat(QLocale::LongFormat).toStdString() + ")";
        const QString date = updateTexts::abbreviatedDate(kWhen.date(), locale);
        ASSERT_FALSE(date.isEmpty()) << name;
        for (QLocale::FormatType form : {QLocale::LongFormat, QLocale::ShortFormat}) {
            for (const QString& weekday : {locale.dayName(4, form), locale.standaloneDayName(4, form)}) {
                // A short weekday may be a bare letter or two that a month name holds too.
                if (weekday.size() < 3 && form == QLocale::ShortFormat) continue;
                EXPECT_FALSE(date.contains(weekday, Qt::CaseInsensitive)) << name << ": " << date.toStdString();
            }
        }
        EXPECT_FALSE(isSeparator(date.front()) || isSeparator(date.back())) << name << ": \"" << date.toStdString() << '"';
        EXPECT_TRUE(date.contains(locale.toString(kWhen.date(), QStringLiteral("yyyy")))) << name << ": " << date.toStdString();
        EXPECT_TRUE(date.contains(locale.monthName(12, QLocale::ShortFormat)) ||
                    date.contains(locale.standaloneMonthName(12, QLocale::ShortFormat)))
            << name << ": " << date.toStdString();
        EXPECT_TRUE(date.contains(locale.toString(kWhen.date(), QStringLiteral("d")))) << name << ": " << date.toStdString();
    }
}

// What a locale's short time may show besides its digits: its AM and PM words and
// the words its own format quotes. Any other Latin letter is a pattern letter printed as text.
TEST(AbbreviatedDateTime, EveryLocaleGivesTheTimeToTheMinuteWithoutStrayLetters) {
    static const QRegularExpression quoted(QStringLiteral("'([^']*)'"));
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    for (const QLocale& locale : allLocales()) {
        const std::string name = locale.name().toStdString() + " (" + locale.timeFormat(QLocale::ShortFormat).toStdString() + ")";
        const QString time = updateTexts::shortTime(kWhen.time(), locale);
        EXPECT_FALSE(time.contains(locale.toString(45))) << name << ": " << time.toStdString();
        EXPECT_TRUE(time.contains(locale.toString(30))) << name << ": " << time.toStdString();
        QString rest = time;
        for (const QString& marker : {locale.amText(), locale.pmText()}) rest.remove(marker, Qt::CaseInsensitive);
        for (auto match = quoted.globalMatch(locale.timeFormat(QLocale::ShortFormat)); match.hasNext();) {
            const QString word = match.next().captured(1);
            if (!word.isEmpty()) rest.remove(word);
        }
        EXPECT_FALSE(rest.contains(latin)) << name << ": " << time.toStdString();
    }
}

// The locales where the weekday's separators, articles and particles, the day period
// and the seconds once showed.
TEST(AbbreviatedDateTime, TheWeekdaysPhraseGoesWhole) {
    const struct {
        const char* locale;
        const char* shown;
    } cases[] = {
        {"ar_EG", "١٧ ديسمبر ٢٠٢٦ ١٠:٣٠ ص"},
        {"da_DK", "17. dec. 2026 10.30"},
        {"th_TH", "17 ธ.ค. 2026 10:30"},
        {"zh_TW", "2026年12月17日 上午10:30"},
        {"C", "17 Dec 2026 10:30"},
        {"de_DE", "17. Dez. 2026 10:30"},
        {"es_ES", "17 de dic de 2026 10:30"},
        {"mn_MN", "2026 оны 12-р сарын 17 10:30"},
        {"hu_HU", "2026. dec. 17. 10:30"},
        {"lt_LT", "2026 m. gruod. 17 d. 10:30"},
        {"my_MM", "၂၀၂၆- ဒီ ၁၇ ၁၀:၃၀"},
    };
    for (const auto& c : cases) {
        const QLocale locale(QString::fromUtf8(c.locale));
        EXPECT_EQ(updateTexts::abbreviatedDateTime(kWhen, locale), QString::fromUtf8(c.shown)) << c.locale;
    }
}

}  // namespace
}  // namespace quillon
