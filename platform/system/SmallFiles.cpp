/*
 * Loads small text files with plain POSIX calls and takes their content apart into lines, words
 * and numbers. A failed open or read gives an absent result with errno from the failing call, so a
 * caller can tell it from an empty file; a folder that cannot be opened just lists as empty.
 * readLine builds on read, the other functions stand alone, and no state is kept between calls.
 */
#include "platform/system/SmallFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace quillon::smallfiles {

namespace {
// A longer file is not an error: read stops asking for more once it holds this much and returns
// what it has.
constexpr std::size_t kLimit = 4u << 20;
}

std::optional<std::string> read(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    std::string text;
    char buffer[8192];
    while (text.size() < kLimit) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            // A signal arrived before any data did; the same read is simply tried again.
            if (errno == EINTR) continue;
            // close may overwrite errno, and callers are promised the value from the failed read.
            const int saved = errno;
            ::close(fd);
            errno = saved;
            return std::nullopt;
        }
        if (count == 0) break;
        text.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return text;
}

std::optional<std::string> readLine(const std::string& path) {
    auto text = read(path);
    if (!text) return std::nullopt;
    std::string line = text->substr(0, text->find('\n'));
    const auto first = line.find_first_not_of(" \t\r");
    // A blank first line gives an empty string, so that an absent result keeps meaning a failed
    // read.
    if (first == std::string::npos) return std::string();
    const auto last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

bool exists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

std::vector<std::string> list(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    // readdir promises no order; sorting makes results repeatable. The order is by bytes, so
    // "cpu10" comes before "cpu2".
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> result;
    std::size_t position = 0;
    while (position < line.size()) {
        const auto start = line.find_first_not_of(" \t\r\n", position);
        if (start == std::string::npos) break;
        auto end = line.find_first_of(" \t\r\n", start);
        if (end == std::string::npos) end = line.size();
        result.push_back(line.substr(start, end - start));
        position = end;
    }
    return result;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        result.push_back(text.substr(start, end - start));
        // Steps over the line break, so "a\n\nb\n" gives "a", "" and "b", with no empty line after
        // the last break.
        start = end + 1;
    }
    return result;
}

std::optional<std::uint64_t> unsignedNumber(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    // Trailing text such as in "12kB" leaves last short of end, and a value beyond 64 bits sets
    // error; both are refused.
    if (text.empty() || error != std::errc() || last != end) return std::nullopt;
    return value;
}

std::optional<double> decimalNumber(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    // The fixed format stops at the "e" of "1e3", which fails the end check; from_chars does
    // accept "inf" and "nan", hence the isfinite test.
    if (text.empty() || error != std::errc() || last != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string asciiLowerCased(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace quillon::smallfiles
