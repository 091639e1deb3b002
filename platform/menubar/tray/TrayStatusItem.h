#pragma once
// A status item shown as one tray icon (see TrayStatusBar for what it cannot do).
#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QSystemTrayIcon>
#include <optional>
#include <vector>

#include "platform/menubar/StatusButton.h"
#include "platform/menubar/StatusItem.h"
#include "platform/menubar/tray/TrayIconPacer.h"

class QTimer;

namespace quillon {

namespace tray {
class StatusNotifierTitle;
}
class TrayStatusBar;
class TrayStatusItem;

class TrayStatusButton final : public StatusButton {
    Q_OBJECT

public:
    TrayStatusButton(TrayStatusBar& bar, TrayStatusItem& item);

    QRectF bounds() const override;
    std::optional<QRectF> convertToScreen(const QRectF&) const override { return std::nullopt; }
    std::optional<StatusItemWindow> window() const override { return std::nullopt; }
    // The icon's geometry where the tray reports one, else where the item was last
    // activated (the position the tray sent, or the pointer when it sent none); none
    // after an activation whose position the tray gave inside the icon (waybar).
    std::optional<StatusItemPlace> reportedPlace() const override;

    // The icon's pictures for the bar's current appearance, one per side of
    // tray::iconSides, in that order.
    std::vector<QImage> iconImages() const;
    void sendClick(const StatusClick& click) { emit clicked(click); }
    // Where the tray last activated the item (y-down, Qt's coordinates); none when the
    // tray's place for it is not on the screen.
    void noteActivation(std::optional<QPointF> position) { lastActivation_ = position; }
    // The icon's tooltip: the words of the square form (a title and its timer, which a
    // square cannot show), then the button's own tooltip, each line as the strip shows
    // it (tray::shownOnOneLine); with neither, the Title's words without any sort key
    // (the accessibility label, else the application's name), never empty.
    QString trayToolTip() const;
    // The words of the icon's status-notifier Title: the words of the square form, else
    // the accessibility label, else the tooltip, on one line as the strip shows them;
    // empty where the button has none of them (the host then shows the application's name).
    QString trayTitle() const;

protected:
    void changed(Aspect aspect) override;
    void menuChanged() override;
    void squareFormChanged() override;

private:
    TrayStatusBar& bar_;
    TrayStatusItem& item_;
    std::optional<QPointF> lastActivation_;
    std::optional<QString> drawnFormKey_;  // the key of the square form last drawn
};

class TrayStatusItem final : public StatusItem {
    Q_OBJECT

public:
    TrayStatusItem(TrayStatusBar& bar, const QString& autosaveName, double length);
    ~TrayStatusItem() override;

    StatusButton* button() const override { return button_; }
    // Makes the tray icon (again: the bar drops and makes icons to keep the tray's
    // order, and for a tray that appeared) with the current picture.
    void makeIcon();
    void dropIcon();
    bool hasIcon() const { return !icon_.isNull(); }
    // The picture changed: it goes to the tray at the pace the tray can take.
    void redraw();
    void updateToolTip();
    void updateMenu();
    void contentViewChanged();
    // The icon as the tray has it now (null before the first picture).
    QIcon icon() const;
    // The Title the icon's status-notifier item answers; none where the icon has no such
    // item of ours (an XEmbed icon).
    std::optional<QString> statusNotifierTitle() const;
    // The icon's geometry on screen where the tray reports one (XEmbed trays); empty
    // on status-notifier trays.
    QRect iconGeometry() const;
    // The tray activated the item (Qt's reason), as a host does on a click.
    void activated(QSystemTrayIcon::ActivationReason reason);
    // The item's place in the bar's order may have changed: a Title that says it follows.
    void placeChanged();

protected:
    void visibilityChanged() override;

private:
    TrayStatusBar& bar_;
    TrayStatusButton* button_;
    // Draws the picture and gives it to the icon; false when it had not changed.
    bool sendPicture();
    // Gives the icon its tooltip and Title; false when neither had changed.
    bool sendWords();
    bool wordsChanged() const;
    // The Title the icon's item answers: the button's words, else the application's name
    // (as Qt's), after the item's place where the host sorts by Title.
    QString titleText() const;

    QPointer<QSystemTrayIcon> icon_;
    QPointer<tray::StatusNotifierTitle> title_;  // null where Qt's item could not be taken over
    QTimer* viewRefresh_ = nullptr;
    std::vector<QImage> lastImages_;
    tray::TrayIconPacer pacer_;
    tray::TrayIconPacer wordsPacer_;
    bool sendingWords_ = false;  // the words are going out: the picture joins them, not the reverse
};

}  // namespace quillon
