#pragma once
// The footer at the foot of the settings sidebar: the running version
// ("V1.0.0 · Internal Test", in the tertiary text colour) and, only while a
// downloaded update can install at once, the update button right-aligned in the rest
// of the row. 64 points high.
#include <QPointer>
#include <QWidget>

#include "updates/views/AppBuildInformation.h"

class QLabel;

namespace quillon {

class AppUpdater;
class SidebarUpdateButton;

class SidebarUpdateFooter final : public QWidget {
    Q_OBJECT
public:
    SidebarUpdateFooter(AppUpdater& updater, bool english, AppBuildInformation information = AppBuildInformation::current(),
                        QWidget* parent = nullptr);

    static QString versionText(const AppBuildInformation& information, bool english);
    // Null while the update is not installable.
    SidebarUpdateButton* button() const { return button_; }
    void setReduceMotion(bool reduced);
    void setPreviewExpanded(bool preview);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The version follows the window's appearance in the pages' secondary colour.
    void changeEvent(QEvent* event) override;

private:
    void colorVersion();
    void refresh();
    double maximumFaceWidth() const;

    QPointer<AppUpdater> updater_;
    bool english_;
    bool reduceMotion_ = false;
    bool previewExpanded_ = false;
    QLabel* version_ = nullptr;
    QWidget* slot_ = nullptr;
    SidebarUpdateButton* button_ = nullptr;
};

}  // namespace quillon
