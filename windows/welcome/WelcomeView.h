#pragma once
// The whole content of the welcome window, top to bottom: a header (the app's icon,
// the greeting and the tagline), a two-column grid with one "Try It" entry per
// offered module, a message with its recovery buttons while something went wrong,
// and a footer with the "Customize Menu Bar…" link and the "Get Started" button
// (the default button: Return presses it). Laid out by hand from the fixed
// geometry of WelcomeLayout. It holds no state: texts follow the interface language
// at once, the message and recovery come from the presentation, and every button
// calls one of the presentation's callbacks. A press on the background (anywhere but
// a button) lets the window system move the window with the pointer.
#include <QPointer>
#include <QWidget>
#include <vector>

#include "preferences/SettingEnums.h"
#include "ui-kit/style/ColorScheme.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace quillon {

class PreferencesStore;
class QuillonBrandIcon;
class StyleSettings;
class WelcomeEntryButton;
class WelcomePresentation;
class WelcomeStartButton;

class WelcomeView final : public QWidget {
    Q_OBJECT

public:
    WelcomeView(PreferencesStore& preferences, WelcomePresentation& presentation, std::vector<SettingsModule> modules,
                StyleSettings* style = nullptr, QWidget* parent = nullptr);

    // The parts, by what they show (tests and the window reach them here).
    QLabel* greeting() const { return greeting_; }
    QLabel* tagline() const { return tagline_; }
    QLabel* messageLabel() const { return message_; }
    QPushButton* recoverButton() const { return recover_; }
    QPushButton* retryButton() const { return retry_; }
    QPushButton* customizeButton() const { return customize_; }
    WelcomeStartButton* startButton() const { return start_; }
    QScrollArea* grid() const { return grid_; }
    WelcomeEntryButton* entry(SettingsModule module) const;

    // The height the view asks for with the current message.
    int contentHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void refresh();
    void relayout();
    bool english() const;
    ColorScheme scheme() const;

    PreferencesStore& preferences_;
    WelcomePresentation& presentation_;
    std::vector<SettingsModule> modules_;
    QPointer<StyleSettings> style_;

    QuillonBrandIcon* icon_ = nullptr;
    QLabel* greeting_ = nullptr;
    QLabel* tagline_ = nullptr;
    QScrollArea* grid_ = nullptr;
    QWidget* gridContent_ = nullptr;
    QWidget* gridLines_ = nullptr;
    std::vector<WelcomeEntryButton*> entries_;
    QWidget* messageArea_ = nullptr;
    QLabel* message_ = nullptr;
    QPushButton* recover_ = nullptr;
    QPushButton* retry_ = nullptr;
    QPushButton* customize_ = nullptr;
    WelcomeStartButton* start_ = nullptr;
};

}  // namespace quillon
