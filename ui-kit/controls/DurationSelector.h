#pragma once
// The segmented capsule with which the user picks a length in minutes: one chip
// per preset, then a custom segment ("自定义…", or "N 分钟" with a pencil once a
// custom length exists) that turns into a minutes field while a draft is open.
// It keeps no state of its own: the owner passes the selection on every change
// and receives the user's intents through the actions. Identifiers are object
// names: the owner's prefix plus ".custom" and ".custom-input".
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "ui-kit/controls/DurationSelectionState.h"

class QAbstractButton;
class QLineEdit;

namespace quillon {

class DurationChip;
class DurationCustomSegment;
class DurationCustomField;

class DurationSelector : public QWidget {
    Q_OBJECT
public:
    static constexpr double height = 34;
    static constexpr double customWidth = 75;
    static constexpr double trackPadding = 2;

    struct Configuration {
        std::vector<int> presets;      // in display order
        QString accessibilityPrefix;   // such as "倒计时 " or "专注 "
        QString identifierPrefix;      // such as "todo.countdown"; may be empty
        std::optional<double> optionWidth;  // fixed chip width; none: the chips share the free width
    };
    struct Actions {
        std::function<void(int)> select;     // a preset chip was clicked
        std::function<void()> begin;         // the custom segment was clicked
        std::function<void()> commit;        // Return in the custom field
        std::function<void()> cancel;        // Esc in the custom field; empty: Esc is not handled here
        std::function<void(const QString&)> draftChanged;  // the user edited the draft
    };

    DurationSelector(Configuration configuration, Actions actions, QWidget* parent = nullptr);

    const DurationSelectionState& selection() const { return selection_; }
    void setSelection(const DurationSelectionState& selection);

    // Gives the open custom field the keyboard focus (the owner's focus value).
    void focusCustomField();
    bool customFieldHasFocus() const;

    // Chip rectangles and the custom segment's, for a widget of `width`.
    static std::vector<QRectF> chipRects(size_t count, std::optional<double> optionWidth, double width);
    static QRectF customRect(size_t count, std::optional<double> optionWidth, double width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Parts, for owners that place popovers next to them.
    QAbstractButton* customSegment() const;
    QLineEdit* customInput() const;

signals:
    void customFieldFocusChanged(bool focused);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class DurationCustomField;
    void layoutParts();
    void refresh();

    Configuration configuration_;
    Actions actions_;
    DurationSelectionState selection_;
    std::vector<DurationChip*> chips_;
    DurationCustomSegment* segment_;
    DurationCustomField* field_;
};

}  // namespace quillon
