#pragma once
// A status item shown as one tray icon (see TrayStatusBar for what it cannot do).
#include <QImage>
#include <QPointer>
#include <QSystemTrayIcon>

#include "platform/menubar/StatusButton.h"
#include "platform/menubar/StatusItem.h"

class QTimer;

namespace quillon {

class TrayStatusBar;
class TrayStatusItem;

class TrayStatusButton final : public StatusButton {
    Q_OBJECT

public:
    TrayStatusButton(TrayStatusBar& bar, TrayStatusItem& item);

    QRectF bounds() const override;
    std::optional<QRectF> convertToScreen(const QRectF&) const override { return std::nullopt; }
    std::optional<StatusItemWindow> window() const override { return std::nullopt; }

    // The icon picture for the bar's current appearance and scale.
    QImage iconImage() const;
    void sendClick(const StatusClick& click) { emit clicked(click); }

protected:
    void changed(Aspect aspect) override;

private:
    TrayStatusBar& bar_;
    TrayStatusItem& item_;
};

class TrayStatusItem final : public StatusItem {
    Q_OBJECT

public:
    TrayStatusItem(TrayStatusBar& bar, const QString& autosaveName, double length);
    ~TrayStatusItem() override;

    StatusButton* button() const override { return button_; }
    // Makes the tray icon again (a tray host appeared) and redraws it.
    void recreateIcon();
    void redraw();
    void updateToolTip();
    void contentViewChanged();

protected:
    void visibilityChanged() override;

private:
    void activated(QSystemTrayIcon::ActivationReason reason);

    TrayStatusBar& bar_;
    TrayStatusButton* button_;
    QPointer<QSystemTrayIcon> icon_;
    QTimer* viewRefresh_ = nullptr;
    QImage lastImage_;
};

}  // namespace quillon
