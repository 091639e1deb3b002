#pragma once
// Whether the desktop asks for reduced motion (its "animations off" setting). Every
// animation has a reduced form that is used while this is on. The value can change
// while the app runs; reducedChanged is sent only when it really changes.
//
// ReducedMotion::system() is the desktop's setting (DesktopReducedMotion), made on
// first use; tests use FakeReducedMotion.
#include <QObject>

namespace quillon {

class ReducedMotion : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    bool isReduced() const { return reduced_; }

    // The desktop's setting for the whole process, created on first use (GUI thread).
    static ReducedMotion& system();

signals:
    void reducedChanged(bool reduced);

protected:
    void setReduced(bool reduced);

private:
    bool reduced_ = false;
};

}  // namespace quillon
