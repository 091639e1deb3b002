#pragma once
// Reading the small text files of /proc and /sys: whole, with the errno kept, and
// helpers that list a folder's entries and split text into words.
#include <optional>
#include <string>
#include <vector>

namespace quillon::smallfiles {

// The whole file (at most 4 MiB), or nothing with errno set.
std::optional<std::string> read(const std::string& path);
// The first line without its line break and surrounding blanks, or nothing.
std::optional<std::string> readLine(const std::string& path);
bool exists(const std::string& path);
// The names in a folder, sorted, without "." and ".."; empty when it cannot be read.
std::vector<std::string> list(const std::string& folder);
// The blank-separated words of a line.
std::vector<std::string> words(const std::string& line);
std::vector<std::string> lines(const std::string& text);
// A decimal unsigned number filling the whole text, or nothing.
std::optional<std::uint64_t> unsignedNumber(const std::string& text);
// A decimal number (integer or fraction) filling the whole text, or nothing.
std::optional<double> decimalNumber(const std::string& text);
// ASCII letters lower-cased, other bytes kept (paths need not be UTF-8).
std::string asciiLowerCased(std::string text);
// A plain name usable as one path component (no "/", not "." or "..", not empty).
bool isPlainName(const std::string& name);

}  // namespace quillon::smallfiles
