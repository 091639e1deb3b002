#include "shell/panel/PanelResizeRegions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace quillon {

namespace {

// One picture with its per-row flatness memoised for the length of one call.
class Rows {
public:
    explicit Rows(const QImage& image)
        : image_(image), height_(image.height()), flat_(static_cast<size_t>(std::max(0, image.height())), -1) {}

    int height() const { return height_; }
    const uchar* row(int index) const { return image_.constScanLine(index); }

    bool isFlat(int index) {
        signed char& known = flat_[static_cast<size_t>(index)];
        if (known < 0) known = computeFlat(index) ? 1 : 0;
        return known == 1;
    }

    // Rows [from, to) all flat (an empty range is).
    bool allFlat(int from, int to) {
        for (int i = std::max(from, 0); i < std::min(to, height_); ++i) {
            if (!isFlat(i)) return false;
        }
        return true;
    }

private:
    bool computeFlat(int index) const {
        if (image_.isNull() || image_.depth() < 8) return false;
        const int bytesPerPixel = image_.depth() / 8;
        const int width = image_.width();
        const int margin = std::min(width / 20, 16);
        const uchar* data = row(index);
        const uchar* reference = data + static_cast<ptrdiff_t>(margin) * bytesPerPixel;
        for (int x = margin; x < width - margin; ++x) {
            const uchar* pixel = data + static_cast<ptrdiff_t>(x) * bytesPerPixel;
            for (int b = 0; b < bytesPerPixel; ++b) {
                if (std::abs(int(pixel[b]) - int(reference[b])) > 2) return false;
            }
        }
        return true;
    }

    const QImage& image_;
    int height_;
    std::vector<signed char> flat_;
};

// Rows to treat as equal at the bottom: the ignored height in pixel rows, truncated
// towards zero. The product of a floating-point height and the scale can be
// anything (infinite, not a number, beyond every integer), and converting such a
// value to an integer is undefined; so it is bounded by the rows there are first.
int64_t skippedBottomRows(double ignoredBottomHeight, double scale, int rows) {
    const double product = ignoredBottomHeight * scale;
    if (!(product > 0)) return 0;  // negative, zero or not a number: nothing is skipped
    if (product >= static_cast<double>(rows)) return rows;
    return static_cast<int64_t>(product);
}

}  // namespace

PanelResizeRegions PanelResizeRegions::matching(const QImage& source, QSizeF sourceSize, const QImage& target,
                                                QSizeF targetSize, double ignoredBottomHeight) {
    // 1. Comparability.
    if (source.isNull() || target.isNull()) return {};
    if (source.width() != target.width() || source.depth() != target.depth()) return {};
    if (!(sourceSize.width() > 0) || sourceSize.width() != targetSize.width()) return {};
    const double k = source.height() / sourceSize.height();
    if (!std::isfinite(k) || !(k > 0)) return {};
    if (!(std::fabs(target.height() / targetSize.height() - k) < 0.001)) return {};

    Rows S(source);
    Rows T(target);
    const size_t rowLength = (static_cast<size_t>(source.width()) * static_cast<size_t>(source.depth()) + 7) / 8;
    auto equalRows = [&](int sRow, int tRow) { return std::memcmp(S.row(sRow), T.row(tRow), rowLength) == 0; };

    // 3. Upper rows.
    const int c = std::min(S.height(), T.height());
    int g = 0;
    while (g < c && equalRows(g, g)) ++g;

    // 4. Footer rows, counted upwards from the bottom of each picture.
    const int room = c - g;
    int u = 0;
    if (room > 0) {
        const int64_t skip = skippedBottomRows(ignoredBottomHeight, k, c);
        int j = 0;
        while (j < room && (j < skip || equalRows(S.height() - 1 - j, T.height() - 1 - j))) ++j;
        if (j == room) {
            u = room;
        } else if (j > 0) {
            const int j0 = j;
            auto runWithShift = [&](int d) {
                int run = j0;
                while (run < room) {
                    const int tRow = T.height() - 1 - run + d;
                    if (tRow < 0 || tRow >= T.height()) break;
                    if (!equalRows(S.height() - 1 - run, tRow)) break;
                    ++run;
                }
                return run;
            };
            u = std::max({j0, runWithShift(-1), runWithShift(+1)});
        }
    }

    // 5. One point's worth of pixel rows.
    const int b = std::max(1, static_cast<int>(std::ceil(k)));

    // 7. The upper edge must lie in flat rows of both pictures.
    while (g > 0) {
        const bool flatS = g >= S.height() || S.allFlat(g - b, g + b);
        const bool flatT = g >= T.height() || T.allFlat(g - b, g + b);
        if (flatS && flatT) break;
        --g;
    }

    // 8. So must the footer's.
    while (u > 0) {
        const int sEdge = S.height() - u;
        const int tEdge = T.height() - u;
        const bool flatS = !(sEdge > 0 && sEdge < S.height()) || S.allFlat(sEdge - b, sEdge + b);
        const bool flatT = !(tEdge > 0 && tEdge < T.height()) || T.allFlat(tEdge - b, tEdge + b);
        if (flatS && flatT) break;
        --u;
    }

    return {g / k, u / k};
}

}  // namespace quillon
