/*
 * Fills one horizontal row with the title and buttons of the current page, and empties and refills
 * it whenever the store switches between list and archive. Clicks change the store or call a link,
 * and the store's signal then leads back to rebuild, so no button alters the header directly.
 */
#include "motto-panel/MottoPanelHeader.h"

#include <QHBoxLayout>
#include <QLabel>

#include "motto-panel/MottoColor.h"
#include "motto-panel/MottoPanelController.h"
#include "motto-panel/MottoPanelTexts.h"
#include "mottos/store/MottoStore.h"
#include "mottos/style/MottoVisualStyle.h"
#include "ui-kit/icons/QuillonIcon.h"
#include "ui-kit/panel/HeaderIcon.h"
#include "ui-kit/panel/PanelBackTitle.h"
#include "ui-kit/panel/PanelEnvironment.h"

namespace quillon {

MottoPanelHeader::MottoPanelHeader(MottoPanelController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("motto-header"));
    setFixedHeight(kHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(22, 0, 20, 0);
    row->setSpacing(0);
    connect(&controller.store(), &MottoStore::archivePageChanged, this, &MottoPanelHeader::rebuild);
    // The attribute follows the presence of a drag, so clicks work again as soon as the drag is
    // cleared.
    connect(&controller, &MottoPanelController::dragChanged, this, [this] {
        setAttribute(Qt::WA_TransparentForMouseEvents, controller_.drag().has_value());
    });
    rebuild();
}

// Null on the list page, where the title is a plain label and the cast fails.
PanelBackTitle* MottoPanelHeader::backTitle() const { return qobject_cast<PanelBackTitle*>(title_); }

void MottoPanelHeader::rebuild() {
    auto* row = static_cast<QHBoxLayout*>(layout());
    while (QLayoutItem* item = row->takeAt(0)) {
        // Deletion is deferred because rebuild can run inside the click of one of these widgets:
        // the archive button sets the page, and the store's signal arrives here before the click
        // has returned. Spacers have no widget, and only their layout item is deleted.
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    // The archive page makes no such button, so the old pointer must not survive; the title and
    // settings pointers are replaced on both pages.
    archive_ = nullptr;
    MottoStore& store = controller_.store();
    if (store.archivePage()) {
        auto* back = new PanelBackTitle(MottoPanelTexts::kArchiveTitle, MottoPanelTexts::kBackLabel, this);
        MottoStore* target = &store;
        connect(back, &QAbstractButton::clicked, this, [target] { target->setArchivePage(false); });
        row->addSpacing(int(PanelBackTitle::leadingPadding));
        title_ = back;
    } else {
        auto* title = new QLabel(MottoPanelTexts::kTitle, this);
        title->setFont(MottoVisualStyle::panelTitle());
        QPalette colours = title->palette();
        // The ink colour is read once at this point, so a colour change shows only after another
        // rebuild.
        colours.setColor(QPalette::WindowText, PanelEnvironment::of(this).colors().ink);
        title->setPalette(colours);
        title_ = title;
    }
    row->addWidget(title_, 0, Qt::AlignVCenter);
    // The stretch pushes the buttons to the right edge, and the spacing after it keeps at least 10
    // between them and a long title.
    row->addStretch(1);
    row->addSpacing(10);
    if (!store.archivePage()) {
        archive_ = new HeaderIcon(std::nullopt, QuillonIcon::inbox, 1.5, 20, MottoPanelTexts::kShowArchive, this);
        archive_->setObjectName(QStringLiteral("motto-show-archive"));
        MottoStore* target = &store;
        connect(archive_, &QAbstractButton::clicked, this, [target] { target->setArchivePage(true); });
        row->addWidget(archive_, 0, Qt::AlignVCenter);
        row->addSpacing(11);
    }
    settings_ = new HeaderIcon(std::nullopt, QuillonIcon::general, 1.5, 20, MottoPanelTexts::kSettings, this);
    settings_->setObjectName(QStringLiteral("motto-settings"));
    connect(settings_, &QAbstractButton::clicked, this, [this] {
        if (controller_.links().openSettings) controller_.links().openSettings();
    });
    row->addWidget(settings_, 0, Qt::AlignVCenter);
    // Children added to a parent that is already visible stay hidden until shown. The archive
    // entry is null on the archive page.
    for (QWidget* widget : {title_, static_cast<QWidget*>(archive_), static_cast<QWidget*>(settings_)}) {
        if (widget) widget->show();
    }
}

}  // namespace quillon
