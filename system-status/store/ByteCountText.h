#pragma once
// A file size as people read it, in decimal units: "999 bytes", "2 KB", "5 MB", "1.2 MB",
// "1.23 GB" (KB whole, MB one decimal, GB and above two, trailing zeros dropped).
#include <QString>
#include <cstdint>

namespace quillon {

QString byteCountText(std::uint64_t bytes, bool english);

}  // namespace quillon
