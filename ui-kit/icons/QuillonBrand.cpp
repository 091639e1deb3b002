/*
 * Builds one vector mark on a 1024-unit grid and derives both brand images from it. The menu-bar
 * image maps the mark into the target rectangle each time it is drawn, while the application icon
 * is a bitmap that is read from the bundle or, failing that, painted here on a gradient plate.
 * Both fill the mark with the even-odd rule, which turns the star inside the plate into a hole.
 * The two shared images are created on first use and kept until the program ends.
 */
#include "ui-kit/icons/QuillonBrand.h"

#include <QFile>
#include <QImageReader>
#include <QLinearGradient>
#include <QLoggingCategory>
#include <QPainter>

#include "platform/foundation/Bundle.h"
#include "ui-kit/icons/GlyphPainting.h"

namespace quillon {

namespace {

Q_LOGGING_CATEGORY(brandLog, "quillon.brand")

constexpr int kDrawnAppIconPixels = 512;

// The plate: a rounded body within x 228…796, y 188…796 whose lower right corner
// runs out into a short tail reaching (828, 836), so the mark reads as a "Q".
void addPlate(GlyphPath& p) {
    // The usual factor for approximating a quarter circle with one cubic: each control point lies
    // k·r along the tangent from the end of the arc. The top right corner starts at x 626 and has
    // its first control at about 719.9.
    const double k = 0.5523;
    const double r = 170;
    p.moveTo({228 + r, 188});
    p.lineTo({796 - r, 188});
    p.cubicTo({796 - r + k * r, 188}, {796, 188 + r - k * r}, {796, 188 + r});
    p.lineTo({796, 690});
    p.quadTo({796, 772}, {828, 836});
    p.quadTo({760, 812}, {690, 796});
    p.lineTo({228 + r, 796});
    p.cubicTo({228 + r - k * r, 796}, {228, 796 - r + k * r}, {228, 796 - r});
    p.lineTo({228, 188 + r});
    p.cubicTo({228, 188 + r - k * r}, {228 + r - k * r, 188}, {228 + r, 188});
    p.close();
}

// A four-pointed star about (512, 512) with its points 252 units out and concave
// sides whose controls sit on the axes 100.8 units from the centre.
void addStar(GlyphPath& p) {
    const QPointF c(512, 512);
    const double tip = 252, handle = 100.8;
    const QPointF top = c + QPointF(0, -tip), right = c + QPointF(tip, 0), bottom = c + QPointF(0, tip),
                  left = c + QPointF(-tip, 0);
    p.moveTo(top);
    // Both controls lie closer to the centre than the tips do, which pulls each side inwards. The
    // tips reach 260 to 764 on both axes and so stay inside the plate; a tip outside it would be
    // painted instead of cut out.
    p.cubicTo(c + QPointF(0, -handle), c + QPointF(handle, 0), right);
    p.cubicTo(c + QPointF(handle, 0), c + QPointF(0, handle), bottom);
    p.cubicTo(c + QPointF(0, handle), c + QPointF(-handle, 0), left);
    p.cubicTo(c + QPointF(-handle, 0), c + QPointF(0, -handle), top);
    p.close();
}

}  // namespace

QString QuillonBrand::accessibleDescription() { return QStringLiteral("皮瑞菜单"); }

QString QuillonBrand::appIconRelativePath() { return QStringLiteral("Brand/QuillonAppIcon.png"); }

GlyphPath QuillonBrand::markPath() {
    GlyphPath path;
    addPlate(path);
    addStar(path);
    return path;
}

// QTransform applies the latest call to the points first, so this reads from the bottom up: 1024
// grid to 24 grid, 8 % enlargement about (12, 12), then scaling and moving into `rect`.
QTransform QuillonBrand::menuBarMarkTransform(const QRectF& rect) {
    QTransform t;
    t.translate(rect.x(), rect.y());
    t.scale(rect.width() / 24, rect.height() / 24);
    t.translate(12, 12);
    t.scale(1.08, 1.08);
    t.translate(-12, -12);
    t.scale(3.0 / 128, 3.0 / 128);
    // This matrix runs before all of `t`. It enlarges the mark by 1.2 and brings the middle of its
    // bounds, (528, 512), to the grid centre: 1.2 · 528 − 121.6 = 512 and 1.2 · 512 − 102.4 = 512.
    // In an 18-point square the 600-unit width ends up about 13.7 points wide.
    return QTransform(1.2, 0, 0, 1.2, -121.6, -102.4) * t;
}

const VectorImage& QuillonBrand::menuBarIcon() {
    static const VectorImage image(
        QSizeF(18, 18),
        [](QPainter& painter, const QRectF& rect) {
            fillGlyph(painter, markPath().transformed(menuBarMarkTransform(rect)), Qt::black, Qt::OddEvenFill);
            return true;
        },
        true, accessibleDescription());
    return image;
}

QImage QuillonBrand::drawAppIcon(int pixels) {
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // From here on everything is laid out in 1024 units, whatever the pixel size.
    painter.scale(pixels / 1024.0, pixels / 1024.0);

    // The plate of the icon: a rounded square on the usual 824-unit icon grid.
    const QRectF plate(100, 100, 824, 824);
    GlyphPath background;
    background.addRoundedRect(plate, 185);
    QLinearGradient gradient(plate.topLeft(), plate.bottomLeft());
    gradient.setColorAt(0, QColor(0x4C, 0x8D, 0xFF));
    gradient.setColorAt(1, QColor(0x2E, 0x4F, 0xD8));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawPath(background.toPainterPath());

    // The mark in white, centred on the plate, with a soft shadow under it.
    QTransform markPlacement;
    markPlacement.translate(512, 512);
    markPlacement.scale(0.86, 0.86);
    // The mark's bounds are centred on x 528 because of the tail, so that point, not 512, is moved
    // to the middle of the icon.
    markPlacement.translate(-528, -512);
    const GlyphPath mark = markPath().transformed(markPlacement);
    // The shadow is the same shape 10 units lower and has to be painted before the white mark that
    // covers most of it.
    fillGlyph(painter, mark.transformed(QTransform::fromTranslate(0, 10)), QColor(0, 0, 40, 46), Qt::OddEvenFill);
    fillGlyph(painter, mark, Qt::white, Qt::OddEvenFill);
    return image;
}

std::optional<QImage> QuillonBrand::loadAppIcon(const QString& resourcesPath) {
    QImageReader reader(resourcesPath + QLatin1Char('/') + appIconRelativePath(), "png");
    QImage image = reader.read();
    // QImageReader reports a missing file and a failed decode alike, as a null image.
    if (image.isNull()) return std::nullopt;
    return image;
}

const QImage& QuillonBrand::appIcon() {
    // The result is kept for the whole run, fallback included, so a file that appears later is not
    // picked up.
    static const QImage icon = [] {
        if (const auto& bundle = Bundle::main()) {
            if (auto loaded = loadAppIcon(bundle->resourcesPath())) return *loaded;
            // Logged only when a bundle exists but its icon could not be read; without a bundle
            // the drawn icon is used silently.
            qCWarning(brandLog) << "application icon missing or unreadable in" << bundle->resourcesPath();
        }
        return drawAppIcon(kDrawnAppIconPixels);
    }();
    return icon;
}

}  // namespace quillon
