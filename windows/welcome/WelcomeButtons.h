#pragma once
// The welcome window's two painted buttons: a module entry of the grid (badge, title,
// description and "Try It", highlighted while hovered or pressed, its whole
// rectangle clickable) and the "Get Started" button (116 × 36, a rounded fill).
#include <QAbstractButton>
#include <QFont>

#include "preferences/SettingEnums.h"
#include "windows/welcome/WelcomeColors.h"

namespace quillon {

// The application font at a pixel size and weight, as every welcome text is set.
QFont welcomeFont(int pixels, QFont::Weight weight = QFont::Normal);

class WelcomeEntryButton final : public QAbstractButton {
    Q_OBJECT
public:
    WelcomeEntryButton(SettingsModule module, QWidget* parent = nullptr);

    SettingsModule module() const { return module_; }
    void setTexts(const QString& title, const QString& detail, const QString& tryIt);
    void setColors(const WelcomeColors& colors);
    bool isHovered() const { return hovered_; }

    static constexpr int padding = 24;
    static constexpr int badgeSize = 40;
    static constexpr int spacing = 16;
    static constexpr int tryItWidth = 48;
    static constexpr int tryItHeight = 32;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    SettingsModule module_;
    QString title_;
    QString detail_;
    QString tryIt_;
    WelcomeColors colors_;
    bool hovered_ = false;
};

class WelcomeStartButton final : public QAbstractButton {
    Q_OBJECT
public:
    explicit WelcomeStartButton(QWidget* parent = nullptr);
    void setColors(const WelcomeColors& colors);
    QSize sizeHint() const override { return {116, 36}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    WelcomeColors colors_;
};

}  // namespace quillon
