#pragma once
// The end of a display section: its drop area, optionally with a hint ("drag here
// to show in the menu bar", ...) centred in the secondary colour (12). A concealed
// hint keeps its space but is invisible and not announced. Minimum heights: 36
// under the shown section's hint, 48 under the hidden one's, 4 without a hint.
#include <QWidget>
#include <optional>

namespace quillon {

class PanelDisplaySectionTail : public QWidget {
    Q_OBJECT
public:
    PanelDisplaySectionTail(bool displayed, std::optional<QString> emptyText, bool concealed,
                            QWidget* parent = nullptr);

    bool displayed() const { return displayed_; }
    std::optional<QString> emptyText() const { return emptyText_; }
    bool concealed() const { return concealed_; }
    void setEmptyText(std::optional<QString> text);
    void setConcealed(bool concealed);
    // Whether the hint is drawn: present and not concealed.
    bool showsHint() const { return emptyText_ && !concealed_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    bool displayed_;
    std::optional<QString> emptyText_;
    bool concealed_;
};

}  // namespace quillon
