// The About page: its content comes from the updates module through the context's
// hook; until that is wired a placeholder with the product's name stands here.
#include <QLabel>
#include <QVBoxLayout>

#include "ui-kit/settings/SettingsStyle.h"
#include "windows/settings/SettingsPages.h"
#include "windows/settings/SettingsText.h"

namespace quillon {

SettingsPage* buildAboutPage(const SettingsPageInputs& inputs) {
    auto* page = new SettingsPage(SettingsModule::about, inputs.english);
    if (inputs.context.makeAboutPage) {
        if (QWidget* content = inputs.context.makeAboutPage(page)) {
            page->addWidget(content);
            return page;
        }
    }
    auto* placeholder = new QLabel(settingsText::productName(inputs.english));
    placeholder->setObjectName(QStringLiteral("settings-about-placeholder"));
    placeholder->setFont(settingsStyle::font(19, QFont::DemiBold));
    placeholder->setAlignment(Qt::AlignCenter);
    placeholder->setMinimumHeight(120);
    page->addWidget(placeholder);
    return page;
}

}  // namespace quillon
