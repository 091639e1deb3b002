#pragma once
// The locale's own date and time patterns, cut down to what the "Last checked"
// line shows: the long date without its weekday and with the month's short name,
// and the short time to the minute.
//
// A pattern is read as Qt reads it: runs of one ASCII letter are fields, text in
// single quotes is literal, everything else is literal too. The weekday goes with
// the words and separators that belong to it ("dddd 'den' d.", "d MMMM yyyy, 'de'
// dddd", "ddddที่ d"), so what remains reads as a date of its own.
#include <QString>

namespace quillon::localeDatePattern {

// `longDate` (QLocale::dateFormat(LongFormat)) without the weekday, MMMM as MMM.
QString abbreviatedDate(const QString& longDate);

// `shortTime` (QLocale::timeFormat(ShortFormat)) without seconds, with a day period
// Qt cannot print (B, b) as its AM/PM marker and a single-letter minute as two digits.
QString shortTime(const QString& shortTime);

}  // namespace quillon::localeDatePattern
