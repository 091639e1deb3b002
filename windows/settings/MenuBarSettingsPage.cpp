// The Menu Bar page: which modules have an item in the bar and in which order,
// edited with the order editor, and the hint that Ctrl-dragging in the bar syncs here.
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

// "Drag to reorder modules. You can also hold [Ctrl] Ctrl and drag in the menu bar;
// the order will sync here.", read by assistive technology as one sentence.
QWidget* reorderHint(bool english) {
    auto* footer = new QWidget;
    footer->setObjectName(QStringLiteral("menu-bar-order-hint"));
    const QString key = InlineKeyboardKeycap::keyLabel();
    footer->setAccessibleName(
        english ? QStringLiteral("Drag to reorder modules. You can also hold ") + key +
                      QStringLiteral(" and drag in the menu bar; the order will sync here.")
                : QStringLiteral("拖动调整模块顺序。也可在菜单栏按住 ") + key + QStringLiteral(" 键拖动，顺序会同步到此处。"));
    auto* layout = new QHBoxLayout(footer);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(0);
    layout->addWidget(footerText(english ? QStringLiteral("Drag to reorder modules. You can also hold ")
                                         : QStringLiteral("拖动调整模块顺序。也可在菜单栏按住 ")));
    layout->addWidget(keycap());
    layout->addWidget(footerText(english ? QStringLiteral(" ") + key +
                                               QStringLiteral(" and drag in the menu bar; the order will sync here.")
                                         : QStringLiteral(" ") + key + QStringLiteral(" 键拖动，顺序会同步到此处。")));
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
    section->setFooterWidget(reorderHint(english));
    page->onRefresh([editor] { editor->refresh(); });
    return page;
}

}  // namespace quillon
