#pragma once
// An invisible, zero-size widget inside the settings window that tells the
// diagnostics controller which window to show its confirmation on. It tries
// on the next pass of the event loop whenever the controller changes, when it
// is shown (the window opened), and when asked; the controller shows a
// pending confirmation only then, so a request made while no settings window
// is open waits for one.
#include <QPointer>
#include <QWidget>
#include <functional>

namespace quillon {

class DiagnosticsController;

class DiagnosticsSupportView final : public QWidget {
    Q_OBJECT

public:
    // `english` tells the flow's language each time the confirmation is shown.
    DiagnosticsSupportView(DiagnosticsController& controller, std::function<bool()> english, QWidget* parent);

    // Hands the window to the controller on the next pass, when this view is still in a
    // shown window by then.
    void scheduleAttempt();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<DiagnosticsController> controller_;
    std::function<bool()> english_;
};

}  // namespace quillon
