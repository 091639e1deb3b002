#pragma once
// One status item in the bar: its autosave name (the key its place is remembered
// under), visibility, length and button. A hidden item keeps its place in the
// order but takes no room and shows nothing.
#include <QObject>
#include <QString>

namespace quillon {

class StatusButton;

// Length sentinels: as tall as the bar is thick, or as wide as the button's content.
namespace StatusItemLength {
inline constexpr double square = -2;
inline constexpr double variable = -1;
}  // namespace StatusItemLength

class StatusItem : public QObject {
    Q_OBJECT

public:
    StatusItem(QString autosaveName, double length, QObject* parent = nullptr);

    const QString& autosaveName() const { return autosaveName_; }
    void setAutosaveName(const QString& name);
    bool isVisible() const { return visible_; }
    void setVisible(bool visible);
    // A fixed width, or StatusItemLength::square / ::variable.
    double length() const { return length_; }
    void setLength(double length);

    // The item's button; a backend may have none (callers then skip the item).
    virtual StatusButton* button() const = 0;

    // The width the item takes now: the bar's thickness for square, the button's
    // fitting width for variable, the length otherwise (never below 0); 0 without a button.
    double occupiedWidth() const;

protected:
    virtual void autosaveNameChanged(const QString& previous) {}
    virtual void visibilityChanged() {}
    virtual void lengthChanged() {}

private:
    QString autosaveName_;
    double length_;
    bool visible_ = true;
};

}  // namespace quillon
