#pragma once
// The words GNU env makes of its -S (--split-string) value: blanks separate words;
// '…' keeps all but \\ and \'; "…" keeps all but its escapes; outside single quotes
// \_ separates words (a space inside double quotes), \f \n \r \t \v are those
// characters, \" \' \# \$ \\ the character itself, and \c ends the value; a "#" that
// starts a word starts a comment. Nothing when the value is not read exactly so:
// ${NAME} (taken from the environment when env runs), an escape env refuses, an
// unclosed quote, or a word made of quotes alone.
#include <QString>
#include <QStringList>
#include <optional>

namespace quillon::commandCode {

std::optional<QStringList> envSplitString(const QString& value);

}  // namespace quillon::commandCode
