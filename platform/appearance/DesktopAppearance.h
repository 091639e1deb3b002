#pragma once
// What the desktop says about light and dark: the source the interface follows
// while the appearance setting is "system". Implementations emit `changed`
// whenever `prefersDark` may have changed.
#include <QObject>

namespace quillon {

class DesktopAppearance : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~DesktopAppearance() override = default;

    virtual bool prefersDark() const = 0;

signals:
    void changed();
};

}  // namespace quillon
