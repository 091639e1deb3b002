#pragma once
// Drives a user-started diagnostics export from end to end: a confirmation, the
// save dialog with the proposed name, the archive built on a low-priority
// worker thread from a snapshot and sources taken on the main thread, and a
// result alert ("Show in File Manager" after a success, "Retry…" after a
// failure). Alerts and the save dialog are window-modal on the settings window,
// which the controller learns from a DiagnosticsSupportView inside it.
//
// One per process, owned by the application delegate and made on first use.
// Main thread only, except the archive's assembly; its result is posted back.
#include <QDateTime>
#include <QMessageBox>
#include <QObject>
#include <QWidget>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "diagnostics/DiagnosticExportSources.h"
#include "diagnostics/DiagnosticExporter.h"
#include "diagnostics/DiagnosticSnapshot.h"
#include "diagnostics/DiagnosticsSaveDialog.h"

class QThread;

namespace quillon {

class AppEnvironment;
class DiagnosticLog;
class PreferencesStore;

class DiagnosticsController final : public QObject {
    Q_OBJECT

public:
    static inline const QString kModule = QStringLiteral("diagnostics");

    using SnapshotProvider = std::function<DiagnosticSnapshot()>;
    using SourcesProvider = std::function<DiagnosticExportSources()>;
    // Builds the archive; runs on the worker thread. Throws what the exporter throws.
    using Exporter = std::function<DiagnosticExportResult(const QString& destination, const DiagnosticSnapshot& snapshot,
                                                          const DiagnosticExportSources& sources, bool includeCrashReports,
                                                          Date now)>;

    // `log` must outlive the controller. The providers are called on the main thread.
    DiagnosticsController(DiagnosticLog& log, SnapshotProvider capture, SourcesProvider sources,
                          QObject* parent = nullptr);
    // Waits for an export still running.
    ~DiagnosticsController() override;

    // Replaceable parts, for tests: the save dialog, the reveal in the file manager,
    // the clock of the proposed name, and the exporter.
    void setSaveDialog(DiagnosticsSaveDialog dialog) { saveDialog_ = std::move(dialog); }
    void setReveal(std::function<void(const QString& path)> reveal) { reveal_ = std::move(reveal); }
    void setNow(std::function<QDateTime()> now) { now_ = std::move(now); }
    void setExporter(Exporter exporter) { exporter_ = std::move(exporter); }

    // --- Published state (`changed` follows every change) -------------------
    bool isPresented() const { return isPresented_; }
    bool includeCrashReports() const { return true; }
    bool isExporting() const { return isExporting_; }
    bool isChoosingDestination() const { return isChoosingDestination_; }
    const std::optional<QString>& resultURL() const { return resultURL_; }
    const std::optional<DiagnosticExportResult>& result() const { return result_; }
    bool failed() const { return failed_; }
    QWidget* window() const { return window_; }
    QMessageBox* activeAlert() const { return activeAlert_; }
    bool english() const { return english_; }

    // --- The General page's button ------------------------------------------
    // The one entry point: makes sure `parent`'s window holds a support view (with
    // `english` telling the flow's language), then asks for the flow to start.
    void beginExport(QWidget* parent, std::function<bool()> english);

    // Asks for the flow to start; the confirmation shows once a support view in a
    // window reports that window. Ignored while a flow is under way.
    void present();
    // From the support view: shows the pending confirmation on `window`.
    void presentPendingSheet(QWidget* window, bool english);
    // Builds the archive at `destination` on the worker thread, then shows the result.
    void exportTo(const QString& destination);

    // The confirmation alert, not yet shown (object name "diagnostics-confirmation").
    static QMessageBox* confirmation(bool english, QWidget* parent = nullptr);
    // The display name, "-Diagnostics-", the time as yyyy-MM-dd_HHmmss, ".zip". Always in
    // Gregorian years and ASCII digits, whatever the user's locale.
    static QString proposedFileName(bool english, const QDateTime& at);
    // Where the export looks: the data folder of `preferences`, the imported sounds of both
    // alert modules, this app's crash-report folder and the names its reports carry.
    static DiagnosticExportSources sources(const PreferencesStore& preferences, const AppEnvironment& environment,
                                           const Json& bundleInfo);
    static DiagnosticExportSources sources(const PreferencesStore& preferences);

signals:
    void changed();

private:
    struct Outcome;

    void chooseDestination(QWidget* window);
    void finishExport(const std::shared_ptr<Outcome>& outcome, const QString& destination);
    void presentExportResult();
    void showAlert(QMessageBox* alert, std::function<void(int response)> answered);
    static bool hasSheet(QWidget* window);

    DiagnosticLog& log_;
    SnapshotProvider capture_;
    SourcesProvider sources_;
    DiagnosticsSaveDialog saveDialog_ = showDiagnosticsSaveDialog;
    std::function<void(const QString&)> reveal_;
    std::function<QDateTime()> now_ = [] { return QDateTime::currentDateTime(); };
    Exporter exporter_;

    bool isPresented_ = false;
    bool isExporting_ = false;
    bool isChoosingDestination_ = false;
    std::optional<QString> resultURL_;
    std::optional<DiagnosticExportResult> result_;
    bool failed_ = false;
    QPointer<QWidget> window_;
    QPointer<QMessageBox> activeAlert_;
    bool english_ = false;
    QThread* worker_ = nullptr;
};

}  // namespace quillon
