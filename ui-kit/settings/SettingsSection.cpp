/*
 * Builds one group of a settings page as a vertical stack of header label, painted box and
 * optional footer. Rows go into a layout installed on the box, and the box's paint code reads that
 * same layout back to find where its lines belong. The box asks settingsStyle for its colours at
 * each paint, while the labels take theirs once, when they are built.
 */
#include "ui-kit/settings/SettingsSection.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "ui-kit/settings/SettingsStyle.h"

namespace quillon {

namespace {

// The rounded box; draws a hairline between each two visible children.
class SectionBox final : public QWidget {
public:
    explicit SectionBox(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(settingsStyle::separator(), 1));
        painter.setBrush(settingsStyle::groupFill());
        // The half-pixel inset keeps the 1 px outline, which is centred on its path, inside the
        // widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        const QLayout* rows = layout();
        bool first = true;
        for (int index = 0; rows && index < rows->count(); ++index) {
            const QWidget* row = rows->itemAt(index)->widget();
            // A hidden row leaves `first` as it was: with A hidden and B and C shown, the one line
            // is above C.
            if (!row || row->isHidden()) continue;
            if (!first) {
                const double y = row->geometry().top() + 0.5;
                painter.drawLine(QPointF(12, y), QPointF(width() - 12, y));
            }
            first = false;
        }
    }
};

QLabel* secondaryLabel(const QString& text, int size, QFont::Weight weight = QFont::Normal) {
    auto* label = new QLabel(text);
    label->setFont(settingsStyle::font(size, weight));
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, settingsStyle::secondary());
    label->setPalette(palette);
    return label;
}

}  // namespace

SettingsSection::SettingsSection(const QString& header, const std::optional<QString>& footer, QWidget* parent)
    : QWidget(parent), header_(secondaryLabel(header, 13, QFont::DemiBold)), box_(new SectionBox(this)) {
    setObjectName(QStringLiteral("settings-section"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    header_->setContentsMargins(4, 0, 4, 0);
    header_->setAccessibleName(header);
    // The layout gives the label its parent before it is made visible; shown without one, it would
    // open as a window of its own.
    layout->addWidget(header_);
    // A section without a header starts with its box.
    header_->setVisible(!header.isEmpty());
    // Passing `box_` installs this as the box's layout, which SectionBox reads through `layout()`.
    rows_ = new QVBoxLayout(box_);
    rows_->setContentsMargins(0, 2, 0, 2);
    rows_->setSpacing(1);
    layout->addWidget(box_);
    if (footer) {
        footer_ = secondaryLabel(*footer, 11);
        footer_->setContentsMargins(4, 0, 4, 0);
        layout->addWidget(footer_);
    }
}

void SettingsSection::add(QWidget* row) { rows_->addWidget(row); }

// The new widget is not kept in `footer_`, so `footer()` returns null after this call.
void SettingsSection::setFooterWidget(QWidget* footer) {
    if (footer_) {
        footer_->hide();
        footer_->deleteLater();
        footer_ = nullptr;
    }
    layout()->addWidget(footer);
}

}  // namespace quillon
