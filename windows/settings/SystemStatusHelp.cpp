/*
 * Implements a button that looks like a link and, on a click, builds a popup from a list of title
 * and text pairs. The popup is made anew for each opening and deletes itself on closing, which
 * clears the guarded pointer and lets the next click open another.
 */
#include "windows/settings/SystemStatusHelp.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "ui-kit/settings/SettingsStyle.h"
#include "windows/settings/SettingsText.h"

namespace quillon {

using settingsText::pick;

// The order here is the order on screen, since present() turns each pair into a title with a
// wrapped paragraph below it.
std::vector<std::pair<QString, QString>> quickCleanHelpItems(bool english) {
    return {
        {pick(english, "Free up storage", "腾出存储空间"),
         pick(english, "Remove old app caches, logs and temporary files that have not been used for a while.",
              "清理长期未使用的应用缓存、旧日志和临时文件。")},
        {pick(english, "Keep what matters", "保留重要内容"),
         pick(english, "Keep your documents, photos, downloads, personal app data and login information.",
              "保留文档、照片、下载文件，以及应用中的个人数据和登录信息。")},
        {pick(english, "Keep working", "不打断当前工作"),
         pick(english,
              "Apps and files in use are skipped. Quick Clean helps relieve low storage; it does not quit apps or force "
              "memory to purge.",
              "跳过正在使用的应用和文件。主要帮助缓解存储空间不足，不会退出应用或强制释放内存。")},
    };
}

SystemStatusHelpButton::SystemStatusHelpButton(bool english, QWidget* parent)
    : QPushButton(pick(english, "What does Quick Clean do?", "快速清理会做什么？"), parent), english_(english) {
    setObjectName(QStringLiteral("system-help-cleanup"));
    setFlat(true);
    // In a dialog a push button is auto-default, and Return could then open the help by accident.
    setAutoDefault(false);
    setCursor(Qt::PointingHandCursor);
    setFont(settingsStyle::font(13));
    QPalette link = palette();
    link.setColor(QPalette::ButtonText, settingsStyle::accent());
    setPalette(link);
    connect(this, &QPushButton::clicked, this, &SystemStatusHelpButton::present);
}

void SystemStatusHelpButton::present() {
    // The QPointer turns null when the frame is destroyed, so a second call while the popover
    // exists does nothing.
    if (popover_) return;
    // Qt::Popup makes the frame a window of its own that closes on a click outside it; the button
    // is still its parent and deletes it if the button goes first.
    auto* frame = new QFrame(this, Qt::Popup);
    frame->setObjectName(QStringLiteral("system-help-popover"));
    // Without this, closing would only hide the frame, popover_ would stay set, and the check
    // above would block every later opening.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setFrameShape(QFrame::StyledPanel);
    // Fixed before adjustSize() so that the wrapped texts have a known width to work out their
    // height from: 380 less two margins of 20 leaves at most 340 pixels.
    frame->setFixedWidth(380);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(16);
    auto* heading = new QLabel(pick(english_, "About Quick Clean", "快速清理说明"));
    heading->setFont(settingsStyle::font(15, QFont::DemiBold));
    heading->setAccessibleName(heading->text());
    layout->addWidget(heading);
    auto* items = new QVBoxLayout;
    items->setSpacing(12);
    for (const auto& [title, text] : quickCleanHelpItems(english_)) {
        auto* item = new QVBoxLayout;
        item->setSpacing(4);
        auto* titleLabel = new QLabel(title);
        titleLabel->setFont(settingsStyle::font(13, QFont::Medium));
        auto* textLabel = new QLabel(text);
        textLabel->setFont(settingsStyle::font(12));
        textLabel->setWordWrap(true);
        QPalette secondary = textLabel->palette();
        secondary.setColor(QPalette::WindowText, settingsStyle::secondary());
        textLabel->setPalette(secondary);
        item->addWidget(titleLabel);
        item->addWidget(textLabel);
        items->addLayout(item);
    }
    // The labels in these nested layouts have had no parent so far; joining the frame's layout
    // makes the frame their parent, and so their owner.
    layout->addLayout(items);
    frame->adjustSize();
    // A popup is placed in screen coordinates. For a button 20 pixels high the local point is (0,
    // 24), a gap of 4 below its lower left corner.
    frame->move(mapToGlobal(QPoint(0, height() + 4)));
    popover_ = frame;
    frame->show();
}

}  // namespace quillon
