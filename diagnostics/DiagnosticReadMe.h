#pragma once
// The bilingual read-me at the top of a diagnostics archive: what it holds,
// what it never holds, how many crash reports came along and what could not
// be collected. The same text whatever the interface language.
#include <QByteArray>
#include <QString>
#include <vector>

namespace quillon {

QByteArray diagnosticReadMe(const QString& capturedAt, int crashReportCount, const std::vector<QString>& issues);

}  // namespace quillon
