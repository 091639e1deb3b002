/*
 * Shows a title and a wrapped line of detail, in the language and colours of the panel
 * environment. Both are read again when a PanelEnvironmentChangeEvent arrives, and the layout is
 * redone with them. heightForWidth and resizeEvent add up the same margins and label heights, so
 * the height reported to the parent is the one the labels need.
 */
#include "todo-panel/list/TodoEmptyListMessage.h"

#include <QEvent>
#include <QLabel>

#include "todo-panel/card/TodoListText.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/Units.h"

namespace quillon {

namespace {

constexpr int kEmptySide = 26;
constexpr int kVertical = 34;
constexpr int kEmptySpacing = 8;

}  // namespace

TodoEmptyListMessage::TodoEmptyListMessage(QWidget* parent)
    : QWidget(parent), title_(new QLabel(this)), detail_(new QLabel(this)) {
    title_->setFont(fontOfPixelSize(18, QFont::Medium));
    detail_->setFont(fontOfPixelSize(13));
    detail_->setWordWrap(true);
    refresh();
}

void TodoEmptyListMessage::refresh() {
    const PanelEnvironment environment = PanelEnvironment::of(this);
    title_->setText(todoListText(QStringLiteral("从一件事开始"), environment.english));
    detail_->setText(todoListText(QStringLiteral("添加待办，随时从菜单栏回来继续。"), environment.english));
    QPalette ink = title_->palette();
    ink.setColor(QPalette::WindowText, environment.colors().ink);
    title_->setPalette(ink);
    QPalette secondary = detail_->palette();
    secondary.setColor(QPalette::WindowText, environment.colors().secondary);
    detail_->setPalette(secondary);
    // New texts can change the labels' heights without resizing this widget, so the layout is run
    // by hand; the handler ignores its argument, so null will do.
    resizeEvent(nullptr);
}

int TodoEmptyListMessage::heightForWidth(int width) const {
    // A width of 300 leaves 300 - 52 = 248 for the text; below 52 it is held at 0.
    const int inner = std::max(0, width - 2 * kEmptySide);
    return kVertical + title_->sizeHint().height() + kEmptySpacing + detail_->heightForWidth(inner) + kVertical;
}

bool TodoEmptyListMessage::event(QEvent* event) {
    if (event->type() == PanelEnvironmentChangeEvent::type()) refresh();
    return QWidget::event(event);
}

void TodoEmptyListMessage::resizeEvent(QResizeEvent*) {
    const int inner = std::max(0, width() - 2 * kEmptySide);
    const int titleHeight = title_->sizeHint().height();
    title_->setGeometry(kEmptySide, kVertical, inner, titleHeight);
    detail_->setGeometry(kEmptySide, kVertical + titleHeight + kEmptySpacing, inner, detail_->heightForWidth(inner));
}

}  // namespace quillon
