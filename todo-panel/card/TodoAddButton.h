#pragma once
// The rows that add a to-do or a subtask: a blue plus and a title whose grey follows the
// pointer (idle, hovered, pressed; a disabled button stays idle), easing between greys in
// 0.12 s unless motion is reduced. A disabled row (sort mode) is drawn at 70 %. The
// title is shown as it stands in both languages.
#include <QAbstractButton>
#include <QColor>

#include "ui-kit/style/ColorScheme.h"

class QVariantAnimation;

namespace quillon {

enum class TodoAddInteraction { idle, hovered, pressed };

class TodoAddButton final : public QAbstractButton {
    Q_OBJECT

public:
    TodoAddButton(const QString& title, bool isChild, QWidget* parent = nullptr);

    // The title's colour: in the dark scheme ink (92 % while pressed); in the light
    // scheme greys of 104, 77 and 72.
    static QColor titleColor(ColorScheme scheme, TodoAddInteraction interaction, const QColor& ink);

    TodoAddInteraction interaction() const;
    bool isChild() const { return isChild_; }
    void setReduceMotion(bool reduce) { reduceMotion_ = reduce; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void followInteraction();

    bool isChild_;
    bool hovered_ = false;
    bool reduceMotion_ = false;
    TodoAddInteraction shown_ = TodoAddInteraction::idle;
    QColor from_;
    QColor to_;
    QVariantAnimation* fade_;
};

}  // namespace quillon
