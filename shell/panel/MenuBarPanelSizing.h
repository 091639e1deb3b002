#pragma once
// The heights a module view and the application delegate share for one panel (the
// to-do panel and the motto panel each have one). The delegate publishes the tallest
// content the panel may show under its button; the view keeps its natural height
// here, which the delegate reads when it opens the panel at min(natural, maximum).
#include <QObject>

namespace quillon {

class MenuBarPanelSizing final : public QObject {
    Q_OBJECT

public:
    explicit MenuBarPanelSizing(QObject* parent = nullptr) : QObject(parent) {}

    double maximumHeight() const { return maximumHeight_; }
    // Publishes the value; sends maximumHeightChanged only when it differs.
    void setMaximumHeight(double height);

    // Not published: the view writes it, the delegate reads it.
    double naturalHeight() const { return naturalHeight_; }
    void setNaturalHeight(double height) { naturalHeight_ = height; }

    // min(natural, maximum): the height the panel opens at.
    double openingHeight() const;

signals:
    void maximumHeightChanged(double height);

private:
    double maximumHeight_ = 640;
    double naturalHeight_ = 352;
};

}  // namespace quillon
