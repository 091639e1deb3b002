#pragma once
// Prints a QString in a failed expectation as its text in quotes instead of its bytes.
#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
