// The Menu Bar page: which modules have an item in the bar and in which order,
// edited with the order editor, and a hint on reordering in the bar itself.
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "preferences/PreferencesStore.h"
#include "ui-kit/controls/InlineKeyboardKeycap.h"
#include "ui-kit/settings/SettingsSection.h"
#include "ui-kit/settings/SettingsStyle.h"
#include "ui-kit/style/StyleSettings.h"
#include "windows/settings/MenuBarOrderEditor.h"
#include "windows/settings/SettingsPages.h"
#include "windows/settings/SettingsText.h"

namespace quillon {

using settingsText::pick;

namespace {

constexpr double kRowHeight = 38;

QLabel* footerText(const QString& text) {
    auto* label = new QLabel(text);
    label->setFont(settingsStyle::font(11));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, settingsStyle::secondary());
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// The keycap of the key that drags items in the bar, drawn inline with the text.
QLabel* keycap() {
    const VectorImage& image = InlineKeyboardKeycap::forScheme(StyleSettings::shared().colorScheme());
    const double scale = 2;
    QImage rendered = image.render(scale);
    rendered.setDevicePixelRatio(scale);
    auto* label = new QLabel;
    label->setPixmap(QPixmap::fromImage(rendered));
    label->setAccessibleName(InlineKeyboardKeycap::keyLabel());
    return label;
}

// The footer under the order editor, read by assistive technology as one sentence.
// Where the bar keeps an order of its own, "Drag to reorder modules. You can also
// hold [Ctrl] and drag in the menu bar; the order will sync here." (the keycap
// names the key). A system tray places its icons itself and cannot be reordered
// by dragging, so there the footer says so.
QWidget* reorderHint(bool english, bool barReordersByDrag) {
    auto* footer = new QWidget;
    footer->setObjectName(QStringLiteral("menu-bar-order-hint"));
    auto* layout = new QHBoxLayout(footer);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(0);
    if (!barReordersByDrag) {
        const QString text = english ? QStringLiteral("Drag to reorder modules. The system tray places its icons "
                                                      "itself; they cannot be reordered there by dragging.")
                                     : QStringLiteral("拖动调整模块顺序。系统托盘自行排列图标，不能在托盘中拖动排序。");
        footer->setAccessibleName(text);
        QLabel* label = footerText(text);
        label->setWordWrap(true);
        layout->addWidget(label, 1);
        return footer;
    }
    const QString key = InlineKeyboardKeycap::keyLabel();
    const QString lead = english ? QStringLiteral("Drag to reorder modules. You can also hold ")
                                 : QStringLiteral("拖动调整模块顺序。也可在菜单栏按住 ");
    const QString tail = english ? QStringLiteral(" and drag in the menu bar; the order will sync here.")
                                 : QStringLiteral(" 键拖动，顺序会同步到此处。");
    footer->setAccessibleName(lead + key + tail);
    layout->addWidget(footerText(lead));
    layout->addWidget(keycap());
    layout->addWidget(footerText(tail));
    layout->addStretch(1);
    return footer;
}

}  // namespace

SettingsPage* buildMenuBarPage(const SettingsPageInputs& inputs) {
    const bool english = inputs.english;
    auto* page = new SettingsPage(SettingsModule::menuBar, english);
    SettingsSection* section = page->addSection(pick(english, "Visibility & Order", "显示与排序"));
    auto* editor = new MenuBarOrderEditor(*inputs.context.preferences, kRowHeight, english);
    section->add(editor);
    section->setFooterWidget(reorderHint(english, inputs.context.barReordersByDrag));
    page->onRefresh([editor] { editor->refresh(); });
    return page;
}

}  // namespace quillon
