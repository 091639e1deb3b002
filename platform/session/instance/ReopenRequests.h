#pragma once
// Where "the user opened the application again" comes from. On Linux that is a
// second start of the program, which hands the request to the running instance;
// the shell answers it with its reopen rule.
#include <QObject>

namespace quillon {

class ReopenRequests : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void reopenRequested();
};

// For tests of the shell: plays the second start.
class FakeReopenRequests final : public ReopenRequests {
    Q_OBJECT
public:
    using ReopenRequests::ReopenRequests;
    void request() { emit reopenRequested(); }
};

}  // namespace quillon
