#pragma once
// The settings window's content: the sidebar of pages (General and Menu Bar; the
// five modules in their fixed order; About), the toolbar with Back and Forward
// (Ctrl+[ and Ctrl+]) over a browser-like page history, the current page as a
// centred column at most 760 wide, and the error banner under it. The window's
// title follows the current page's title.
//
// Everything is drawn in the interface language of the preferences; a change of
// language or appearance builds the sidebar, toolbar and page anew in place
// without leaving the page. Any other change a store or player publishes re-reads
// the page's controls. Changing pages stops a sound preview (an alert keeps
// ringing) and records "page.changed".
#include <QWidget>
#include <vector>

#include "quick-launch/browser/QuickLaunchBrowser.h"
#include "windows/settings/SettingsContext.h"
#include "windows/settings/SettingsHistory.h"

class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace quillon {

class SettingsErrorBanner;
class SettingsPage;

class ModuleSettingsView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPageWidth = 760;
    static constexpr int kSidebarWidth = 230;

    ModuleSettingsView(SettingsContext context, SettingsModule page, QWidget* parent = nullptr);
    ~ModuleSettingsView() override;

    // Shows `page`, recorded in the history; the current page changes nothing.
    void navigate(SettingsModule page);
    void goBack();
    void goForward();

    SettingsModule currentPage() const { return history_.current(); }
    const SettingsHistory& history() const { return history_; }
    SettingsPage* page() const { return page_; }
    bool english() const { return english_; }
    // The page's title in the current language.
    QString title() const;

    QListWidget* sidebar() const { return sidebar_; }
    QToolButton* backButton() const { return back_; }
    QToolButton* forwardButton() const { return forward_; }
    QPushButton* returnToWelcomeButton() const { return returnToWelcome_; }
    SettingsErrorBanner* banner() const { return banner_; }
    const std::vector<QuickLaunchBrowser>& browsers() const { return browsers_; }
    // Reads the installed browsers again (on showing and on every activation).
    void reloadBrowsers();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildFrame();
    void buildSidebar();
    // (Re)makes the sidebar's footer in the current language.
    void placeSidebarFooter();
    void showCurrentPage();
    void refreshPage();
    void refreshChrome();
    void rebuildAll();
    void pageChanged();
    void stopPreviews();
    void scheduleWindowTitle();
    void connectStores();

    SettingsContext context_;
    SettingsHistory history_;
    bool english_ = false;
    std::vector<QuickLaunchBrowser> browsers_;

    QWidget* sidebarPanel_ = nullptr;
    QListWidget* sidebar_ = nullptr;
    QWidget* sidebarFooter_ = nullptr;
    QLabel* productName_ = nullptr;
    QToolButton* back_ = nullptr;
    QToolButton* forward_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QPushButton* returnToWelcome_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* column_ = nullptr;
    SettingsPage* page_ = nullptr;
    SettingsErrorBanner* banner_ = nullptr;
};

}  // namespace quillon
