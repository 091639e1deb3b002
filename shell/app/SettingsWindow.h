#pragma once
// The settings window's frame: an ordinary top-level window of 960 × 680 (at least
// 850 × 580), centred on the primary screen the first time it opens, its geometry
// kept in QSettings under "QuillonSettings". It shows one page at a time; the pages
// themselves are built by the settings module. Closing only hides it (it is reused);
// the owner hears of a close through `willClose`.
#include <QString>
#include <QWidget>
#include <functional>

#include "preferences/SettingEnums.h"

namespace quillon {

class SettingsWindow final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 960;
    static constexpr int kHeight = 680;
    static constexpr int kMinimumWidth = 850;
    static constexpr int kMinimumHeight = 580;
    static inline const QString kGeometryKey = QStringLiteral("QuillonSettings");

    explicit SettingsWindow(QWidget* parent = nullptr);

    // The page shown; a new page replaces the previous page's view.
    SettingsModule page() const { return page_; }
    void showPage(SettingsModule page);

    // Shows `content` (owned from now on) in place of the previous content, which is deleted.
    void setContent(QWidget* content);
    QWidget* content() const { return content_; }

    // Writes the window's geometry under kGeometryKey (also done on every close).
    void rememberGeometry() const;

    // Called when the window is about to close (it is then hidden, not deleted).
    std::function<void()> willClose;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    SettingsModule page_ = SettingsModule::general;
    QWidget* content_ = nullptr;
};

}  // namespace quillon
