#pragma once
// The small self-drawn push button of the quick-launch panel: the settings
// button in the header, the add button under the grid, save and cancel in the
// web-address editor, and each tile's pencil. It draws one fixed picture, runs
// one action when clicked (or activated from the keyboard), and can hand Tab to
// the panel's own focus order. Ink is blue while enabled and grey while disabled.
#include <QAbstractButton>
#include <functional>
#include <variant>

#include "ui-kit/icons/QuillonIcon.h"

namespace quillon {

class QuickLaunchActionButton final : public QAbstractButton {
    Q_OBJECT

public:
    enum class Picture { icon, add, save, cancel, rename };
    struct Drawing {
        Picture picture;
        QuillonIcon icon = QuillonIcon::general;  // for Picture::icon
    };

    // `name` is the accessible name and the tooltip (which the caller may change).
    QuickLaunchActionButton(Drawing drawing, const QRect& rect, const QString& name, std::function<void()> run,
                            QWidget* parent = nullptr);

    const Drawing& drawing() const { return drawing_; }
    void setRun(std::function<void()> run) { run_ = std::move(run); }
    void invoke();
    // Called on Tab (true with Shift); without it Tab moves as usual.
    void setAdvanceFocus(std::function<void(bool backward)> advance) { advanceFocus_ = std::move(advance); }
    bool hasAdvanceFocus() const { return static_cast<bool>(advanceFocus_); }
    bool isHovered() const { return hovered_; }

    // The alpha of the pencil's rounded background, or none.
    std::optional<double> renameBackgroundAlpha() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    Drawing drawing_;
    std::function<void()> run_;
    std::function<void(bool)> advanceFocus_;
    bool hovered_ = false;
};

}  // namespace quillon
