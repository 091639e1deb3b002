#pragma once
// The compact accent-coloured button at the foot of the settings sidebar that
// installs a downloaded update. At rest a 20-point circular badge with a drawn
// download arrow; hovered or focused (or with `previewExpanded`) it widens, with a
// 0.18 s eased animation (none under reduced motion), into a capsule that spells out
// the controller's primary action ("Install" when the full title does not fit, in
// English). It owns no update state: it reads the controller and calls its primary
// action when clicked. The footer makes it only while the update is installable.
#include <QAbstractButton>
#include <QPainterPath>
#include <QPointer>
#include <QVariantAnimation>

namespace quillon {

class AppUpdater;

class SidebarUpdateButton final : public QAbstractButton {
    Q_OBJECT
public:
    SidebarUpdateButton(AppUpdater& updater, bool english, double maximumFaceWidth, QWidget* parent = nullptr);

    // The download arrow's outline in `rect`: shaft, then the open head.
    static QPainterPath arrowPath(const QRectF& rect);
    // Ready to install with an install action held.
    static bool isInstallable(const AppUpdater& updater);

    bool expanded() const;
    void setMaximumFaceWidth(double width);
    void setReduceMotion(bool reduced) { reduceMotion_ = reduced; }
    void setPreviewExpanded(bool preview);
    // The capsule's current (animated) width and its target for the current state.
    double faceWidth() const { return faceWidth_; }
    double targetFaceWidth() const;
    double faceHeight() const { return expanded() ? 26 : 20; }
    // The text shown while expanded: the title, or its fallback when it does not fit.
    QString shownText() const;
    // "42%" while a download progress is known, else empty.
    QString accessibilityValue() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void refresh();
    void follow();

    QPointer<AppUpdater> updater_;
    bool english_;
    double maximumFaceWidth_;
    bool reduceMotion_ = false;
    bool previewExpanded_ = false;
    bool hovered_ = false;
    bool focused_ = false;
    bool lastExpanded_ = false;
    double faceWidth_ = 20;
    QVariantAnimation animation_;
};

}  // namespace quillon
