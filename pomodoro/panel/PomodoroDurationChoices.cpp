/*
 * Lays out two stacked blocks, focus then rest, and keeps them in step with the controller. User
 * actions go from a selector through its callbacks to the controller. State comes back when
 * refresh() copies the controller's selections, hints and feedback into the widgets, and nothing
 * is kept here in between. Keyboard focus runs both ways: a focused field sets the controller's
 * editing kind, and syncFocus() moves the focus to the field the controller names. The controller
 * is held by reference and must outlive the widget.
 */
#include "pomodoro/panel/PomodoroDurationChoices.h"

#include <QLabel>
#include <QTimer>

#include "pomodoro/panel/PomodoroPanelController.h"
#include "pomodoro/panel/PomodoroPanelText.h"
#include "ui-kit/controls/DurationSelector.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/Units.h"

namespace quillon {

namespace {

QLabel* makeLabel(QWidget* parent, double size) {
    auto* label = new QLabel(parent);
    label->setFont(fontOfPixelSize(size));
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

PomodoroDurationChoices::PomodoroDurationChoices(PomodoroPanelController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    for (PomodoroKind kind : kAllPomodoroKinds) {
        const size_t at = index(kind);
        headings_[at] = makeLabel(this, 12);
        headings_[at]->setText(PomodoroPanelText::kindWord(kind) + QStringLiteral("时长（分钟）"));
        hints_[at] = makeLabel(this, 11);
        hints_[at]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

        DurationSelector::Configuration configuration;
        for (qint64 minutes : presets(kind)) configuration.presets.push_back(int(minutes));
        configuration.accessibilityPrefix = PomodoroPanelText::kindWord(kind) + QLatin1Char(' ');
        configuration.optionWidth = kOptionWidth;
        DurationSelector::Actions actions;
        // The callbacks outlive this constructor, so they copy a plain pointer and the loop's kind
        // instead of referring to locals.
        PomodoroPanelController* owner = &controller;
        actions.select = [owner, kind](int minutes) { owner->select(minutes, kind); };
        actions.begin = [owner, kind] { owner->beginCustom(kind); };
        actions.commit = [owner, kind] { owner->submitCustom(kind); };
        actions.draftChanged = [owner, kind](const QString& text) { owner->editCustom(text, kind); };
        auto* control = new DurationSelector(configuration, actions, this);
        control->setObjectName(QStringLiteral("pomodoro.") + caseName(kind));
        // Gaining focus is reported at once, losing it only after a check. Moving from the focus
        // field to the rest field sets editing to rest, so the delayed check for focus finds
        // another kind and leaves it alone.
        connect(control, &DurationSelector::customFieldFocusChanged, this, [this, kind](bool focused) {
            if (focused) {
                controller_.setEditing(kind);
            } else if (controller_.editing() == kind) {
                // Decided a turn later: the focus may be on its way into the other field.
                QTimer::singleShot(0, this, [this, kind] {
                    if (controller_.editing() == kind && !selector(kind)->customFieldHasFocus()) {
                        controller_.setEditing(std::nullopt);
                    }
                });
            }
        });
        selectors_[at] = control;
    }
    feedback_ = makeLabel(this, 11);
    feedback_->setObjectName(QStringLiteral("pomodoro.feedback"));
    // Needs all five labels to exist, so it comes after feedback_ is created.
    applyLanguageAndColors();
    refresh();
}

void PomodoroDurationChoices::refresh() {
    for (PomodoroKind kind : kAllPomodoroKinds) {
        const size_t at = index(kind);
        // Must precede syncFocus() below, which reads the draft back from the selector.
        selectors_[at]->setSelection(controller_.selection(kind));
        selectors_[at]->setEnabled(controller_.durationsEnabled());
        // The hint keeps its place while hidden.
        hints_[at]->setVisible(controller_.showsHint(kind));
    }
    feedback_->setText(controller_.feedback().value_or(QString()));
    // Blocks the mouse for the child selectors too, but not the keyboard.
    setAttribute(Qt::WA_TransparentForMouseEvents, !controller_.choicesTakeClicks());
    syncFocus();
}

// Focuses the edited field only if it has a draft open and lacks the focus. Should that focus
// change be reported back, setEditing() sees the same kind and returns, so the two cannot loop.
void PomodoroDurationChoices::syncFocus() {
    const std::optional<PomodoroKind> editing = controller_.editing();
    if (!editing) return;
    DurationSelector* field = selector(*editing);
    if (field->selection().draft && !field->customFieldHasFocus()) field->focusCustomField();
}

void PomodoroDurationChoices::applyLanguageAndColors() {
    const PanelEnvironment environment = PanelEnvironment::of(this);
    const VisualPalette& colors = environment.colors();
    for (QLabel* label : {headings_[0], headings_[1], hints_[0], hints_[1], feedback_}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colors.secondary);
        label->setPalette(palette);
    }
    for (QLabel* hint : hints_) {
        // A new text can change the hint's width, which is why event() calls relayout() after this
        // method.
        hint->setText(PomodoroPanelText::text(QStringLiteral("输入 1–480 分钟的整数"), environment.english));
    }
}

// Each block is a 14-high heading row, a gap of 10, the selector and a gap of 20, so the first
// selector starts at 24. The hint takes its natural width at the right edge and the heading gets
// the rest less 8.
void PomodoroDurationChoices::relayout() {
    int top = 0;
    for (PomodoroKind kind : kAllPomodoroKinds) {
        const size_t at = index(kind);
        const int hintWidth = hints_[at]->sizeHint().width();
        headings_[at]->setGeometry(0, top, width() - hintWidth - 8, kHeadingHeight);
        hints_[at]->setGeometry(width() - hintWidth, top, hintWidth, kHeadingHeight);
        top += kHeadingHeight + kHeadingSpacing;
        selectors_[at]->setGeometry(0, top, width(), int(DurationSelector::height));
        top += int(DurationSelector::height) + kBlockSpacing;
    }
    // Placed from the bottom of the fixed box, at 158 − 16 = 142, whatever the blocks above add up
    // to.
    feedback_->setGeometry(0, kHeight - kFeedbackHeight, width(), kFeedbackHeight);
}

void PomodoroDurationChoices::resizeEvent(QResizeEvent*) { relayout(); }

bool PomodoroDurationChoices::event(QEvent* event) {
    if (event->type() == PanelEnvironmentChangeEvent::type()) {
        applyLanguageAndColors();
        relayout();
    }
    return QWidget::event(event);
}

}  // namespace quillon
