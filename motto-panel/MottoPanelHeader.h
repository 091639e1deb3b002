#pragma once
// The motto panel's header, 62 high: "座右铭" with the archive and settings buttons on
// the list page, or the back title "已归档座右铭" with the settings button on the
// archive page. It takes no clicks while a row is dragged.
#include <QWidget>

namespace quillon {

class HeaderIcon;
class MottoPanelController;
class PanelBackTitle;


class MottoPanelHeader final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 62;

    explicit MottoPanelHeader(MottoPanelController& controller, QWidget* parent = nullptr);

    // Parts of the current page's header; absent ones are null.
    QWidget* title() const { return title_; }
    PanelBackTitle* backTitle() const;
    HeaderIcon* archiveButton() const { return archive_; }
    HeaderIcon* settingsButton() const { return settings_; }
    // Makes the header again for the current page, language and colours.
    void rebuild();

private:

    MottoPanelController& controller_;
    QWidget* title_ = nullptr;
    HeaderIcon* archive_ = nullptr;
    HeaderIcon* settings_ = nullptr;
};

}  // namespace quillon
