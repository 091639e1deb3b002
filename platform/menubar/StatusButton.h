#pragma once
// The button of a status item: what it shows (image, title, font), its texts, its
// highlight, an optional child view the module draws itself, and where it is on
// screen. Setters store the value and tell the backend only when it changed, so a
// caller may write every tick and the bar repaints only what differs.
//
// Geometry is in Qt's y-down coordinates; YUpCoordinates converts for formulas
// written for a y-up screen. The button is flipped (y grows downwards).
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QWidget>
#include <QString>
#include <optional>

#include "platform/menubar/StatusCellLayout.h"
#include "platform/menubar/StatusClick.h"
#include "platform/menubar/StatusImage.h"
#include "platform/menubar/StatusItemPlace.h"
#include "platform/menubar/StatusItemTitle.h"
#include "platform/menubar/StatusItemWindow.h"
#include "platform/menubar/StatusMarquee.h"
#include "platform/menubar/StatusSquareForm.h"

class QMenu;

namespace quillon {

class StatusButton : public QObject {
    Q_OBJECT

public:
    enum class Aspect { image, imagePosition, title, font, toolTip, accessibility, highlight, contentView, marquee, marqueeColumn };

    explicit StatusButton(double barThickness, QObject* parent = nullptr);
    ~StatusButton() override;

    const StatusImage& image() const { return image_; }
    void setImage(const StatusImage& image);
    ImagePosition imagePosition() const { return imagePosition_; }
    void setImagePosition(ImagePosition position);
    const StatusItemTitle& title() const { return title_; }
    void setTitle(const StatusItemTitle& title);
    const QFont& font() const { return font_; }
    void setFont(const QFont& font);

    const QString& toolTip() const { return toolTip_; }
    void setToolTip(const QString& text);
    const QString& accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(const QString& text);
    const QString& accessibilityHelp() const { return accessibilityHelp_; }
    void setAccessibilityHelp(const QString& text);

    // On while the item's panel is open or the welcome hint points at it.
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool on);

    // A view the module draws itself (an animated capsule, scrolling text), laid over
    // the button's bounds and repainted by the module with update(). The button takes
    // ownership; replacing or clearing it deletes the previous view. It does not
    // receive mouse events: clicks, hover and Ctrl-drag stay the bar's.
    void setContentView(QWidget* view);
    QWidget* contentView() const { return contentView_.data(); }

    // A band of the image that runs by itself, where the bar can draw one
    // (supportsMarquee()); the image under it is drawn as usual. A caller that
    // moves text sideways sets the band once and then only its column: the first
    // copy's left edge in device pixels of the image.
    virtual bool supportsMarquee() const { return false; }
    const std::optional<StatusMarquee>& marquee() const { return marquee_; }
    void setMarquee(const std::optional<StatusMarquee>& marquee);
    int marqueeColumn() const { return marqueeColumn_; }
    void setMarqueeColumn(int column);

    // What the image, title and font lay out to (natural width for variable length).
    StatusCellContent cellContent() const;
    // Natural width of the content and the bar's thickness as height.
    QSizeF fittingSize() const;
    bool isFlipped() const { return true; }

    // (0, 0, width, thickness) of the item's current slot.
    virtual QRectF bounds() const = 0;
    // `rect` in button coordinates on screen; none when the button has no window.
    virtual std::optional<QRectF> convertToScreen(const QRectF& rect) const = 0;
    // The window the button sits in; none when the backend has no geometry.
    virtual std::optional<StatusItemWindow> window() const = 0;
    // Where the bar's host last told of the item, on bars without item windows (the
    // tray); none on other bars, and before the host has told anything.
    virtual std::optional<StatusItemPlace> reportedPlace() const { return std::nullopt; }

    // The item's own menu (not owned). A bar whose host shows item menus itself (the
    // tray) hands it to the host and then sends no secondary click; other bars send
    // the secondary click and the caller opens the menu.
    QMenu* menu() const;
    void setMenu(QMenu* menu);

    // The picture for bars of square icons only (the tray); other bars draw the image.
    const std::optional<StatusSquareForm>& squareForm() const { return squareForm_; }
    // Stored when its key, its text (or presence) differs from the current one.
    void setSquareForm(const std::optional<StatusSquareForm>& form);

    // A press through accessibility: the same as a primary click without modifiers.
    void performClick();

    double barThickness() const { return thickness_; }
    // The menu-bar font the buttons start with: the system font at 13 px.
    static QFont defaultFont();

signals:
    void clicked(const quillon::StatusClick& click);
    // The pointer entered or left the button; only sent while the item is shown.
    void hoverEntered(quint64 windowNumber);
    void hoverExited(quint64 windowNumber);

protected:
    // Called after a stored value changed.
    virtual void changed(Aspect aspect) {}
    // Called after the menu or the square form changed; the bars that use them listen.
    virtual void menuChanged() {}
    virtual void squareFormChanged() {}

private:
    double thickness_;
    StatusImage image_;
    ImagePosition imagePosition_ = ImagePosition::imageLeading;
    StatusItemTitle title_;
    QFont font_;
    QString toolTip_;
    QString accessibilityLabel_;
    QString accessibilityHelp_;
    bool highlighted_ = false;
    QPointer<QWidget> contentView_;
    std::optional<StatusMarquee> marquee_;
    int marqueeColumn_ = 0;
    QPointer<QMenu> menu_;
    std::optional<StatusSquareForm> squareForm_;
    mutable double fittingWidth_ = -1;  // cached until the content changes
};

}  // namespace quillon
