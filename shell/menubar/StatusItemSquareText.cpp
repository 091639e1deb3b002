#include "shell/menubar/StatusItemSquareText.h"

#include <QCryptographicHash>

#include "platform/menubar/StatusButton.h"

namespace quillon {

namespace {

// The same pixels give the same key, however often the glyph is rendered anew.
QString pixelKey(const QImage& image) {
    if (image.isNull()) return QStringLiteral("none");
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int y = 0; y < pixels.height(); ++y) {
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(pixels.constScanLine(y)), pixels.width() * 4));
    }
    return QStringLiteral("%1x%2:").arg(pixels.width()).arg(pixels.height()) + QString::fromLatin1(hash.result().toHex());
}

}  // namespace

StatusSquareForm glyphWithText(const StatusImage& glyph, const QString& text) {
    StatusSquareForm form;
    form.key = QStringLiteral("glyph:") + pixelKey(glyph.image);
    form.isTemplate = glyph.isTemplate;
    const QImage image = glyph.image;
    // The bar fits a drawing of another size into its square.
    form.draw = [image](int) { return image; };
    form.text = text;
    return form;
}

void presentSquareText(StatusButton& button, const std::optional<StatusImage>& glyph, const QString& text) {
    // Given on every bar: a bar with room for the words draws its own picture and leaves
    // the form alone, and a tray that takes the items later (a bar started after the app)
    // gets the form with them.
    if (!glyph || glyph->isNull()) {
        button.setSquareForm(std::nullopt);
        return;
    }
    button.setSquareForm(glyphWithText(*glyph, text));
}

}  // namespace quillon
