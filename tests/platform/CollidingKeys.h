#pragma once
// JSON object keys built to share one std::hash<std::string> value. The standard
// library's string hash (a MurmurHash variant) mixes the text eight bytes at a time as
// h = (h ^ mix(block)) · m with an odd m, so flipping the top bit of mix() in two
// blocks in a row cancels out whatever h was: each such pair of blocks can be written
// two ways, and n pairs give 2ⁿ keys of one hash, whatever the seed. Every byte is
// ASCII, so a key is valid UTF-8; jsonString() writes one as a JSON string.
#include <cstdint>
#include <string>
#include <vector>

namespace quillon::testing {

namespace hashCollision {

inline constexpr std::uint64_t kMultiplier = 0xc6a4a7935bd1e995ULL;
inline constexpr std::uint64_t kTopBit = 1ULL << 63;

constexpr std::uint64_t inverseOf(std::uint64_t odd) {
    std::uint64_t inverse = odd;  // Newton's iteration doubles the correct low bits each step
    for (int i = 0; i < 6; ++i) inverse *= 2 - odd * inverse;
    return inverse;
}
inline constexpr std::uint64_t kInverse = inverseOf(kMultiplier);

inline std::uint64_t shiftMix(std::uint64_t v) { return v ^ (v >> 47); }  // its own inverse
inline std::uint64_t mix(std::uint64_t block) { return shiftMix(block * kMultiplier) * kMultiplier; }
inline std::uint64_t unmix(std::uint64_t mixed) { return shiftMix(mixed * kInverse) * kInverse; }

inline bool ascii(std::uint64_t block) { return (block & 0x8080808080808080ULL) == 0; }

inline std::string bytesOf(std::uint64_t block) {  // as read little-endian
    std::string bytes(8, '\0');
    for (int i = 0; i < 8; ++i) bytes[i] = char(block >> (8 * i));
    return bytes;
}

// Two ASCII blocks whose mixes differ in the top bit only; `start` picks which.
inline std::pair<std::string, std::string> twinBlocks(std::uint64_t start) {
    for (std::uint64_t state = start;; state = state * 6364136223846793005ULL + 1442695040888963407ULL) {
        const std::uint64_t block = state & 0x7F7F7F7F7F7F7F7FULL;
        const std::uint64_t twin = unmix(mix(block) ^ kTopBit);
        if (ascii(twin)) return {bytesOf(block), bytesOf(twin)};
    }
}

}  // namespace hashCollision

// 2^pairs distinct keys of 16 · pairs bytes with one std::hash value.
inline std::vector<std::string> collidingKeys(int pairs) {
    const auto [a, aTwin] = hashCollision::twinBlocks(1);
    const auto [b, bTwin] = hashCollision::twinBlocks(2);
    std::vector<std::string> keys;
    for (std::uint64_t n = 0; n < (std::uint64_t(1) << pairs); ++n) {
        std::string key;
        for (int i = 0; i < pairs; ++i) key += (n >> i) & 1 ? aTwin + bTwin : a + b;
        keys.push_back(std::move(key));
    }
    return keys;
}

// `key` as a JSON string, quotes included.
inline std::string jsonString(const std::string& key) {
    std::string text = "\"";
    for (const char c : key) {
        if (c == '"' || c == '\\' || std::uint8_t(c) < 0x20) {
            static const char kHex[] = "0123456789abcdef";
            text += "\\u00";
            text += kHex[std::uint8_t(c) >> 4];
            text += kHex[std::uint8_t(c) & 0xF];
        } else {
            text += c;
        }
    }
    return text + '"';
}

}  // namespace quillon::testing
