/*
 * Leads the user through an export: confirmation, save dialog, background work, result alert. Each
 * stage starts the next from a callback, and flags for presented, choosing and exporting, together
 * with the active alert, keep a second run from starting in between. Stores are read on the main
 * thread before the worker starts; the worker leaves its result in a shared Outcome that
 * finishExport reads once the thread has ended. A failed run can go back to the save dialog, and
 * changes of stage are announced through changed().
 */
#include "diagnostics/DiagnosticsController.h"
#include "ui-kit/style/AppWindowLook.h"

#include <QCalendar>
#include <QDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <exception>

#include "core/environment/AppEnvironment.h"
#include "core/log/DiagnosticLog.h"
#include "diagnostics/DiagnosticExportFailure.h"
#include "diagnostics/DiagnosticIdentity.h"
#include "diagnostics/DiagnosticsSupportView.h"
#include "diagnostics/DiagnosticsTexts.h"
#include "diagnostics/FileManagerReveal.h"
#include "platform/foundation/Bundle.h"
#include "preferences/PreferencesStore.h"
#include "preferences/sound/SoundSettingsModule.h"

namespace quillon {

namespace {

// The answers showAlert passes on; 0 stands for neither button.
constexpr int kFirstButton = 1000;
constexpr int kSecondButton = 1001;

// The log's code of what the exporter threw; our own two failures by their case names.
QString failureCode(const std::exception_ptr& failure) {
    // Rethrowing is the way to learn the type behind an exception_ptr. The pointer must not be
    // null.
    try {
        std::rethrow_exception(failure);
    } catch (const DiagnosticExportFailure& e) {
        return e.kind() == DiagnosticExportFailure::Kind::archiveFailed ? QStringLiteral("archive_failed")
                                                                        : QStringLiteral("destination_failed");
    } catch (...) {
        return DiagnosticLog::errorCode(failure);
    }
}

}  // namespace

// What the worker hands back: the result or the failure's code.
struct DiagnosticsController::Outcome {
    // Set when the exporter returned; if it is empty, errorCode says why.
    std::optional<DiagnosticExportResult> result;
    QString errorCode;
};

DiagnosticsController::DiagnosticsController(DiagnosticLog& log, SnapshotProvider capture, SourcesProvider sources,
                                             QObject* parent)
    : QObject(parent), log_(log), capture_(std::move(capture)), sources_(std::move(sources)) {
    reveal_ = revealInFileManager;
    // The default exporter reaches log_ through `this`, which is why the destructor has to wait
    // for a running worker.
    exporter_ = [this](const QString& destination, const DiagnosticSnapshot& snapshot,
                       const DiagnosticExportSources& sources, bool includeCrashReports, Date now) {
        return DiagnosticExporter().exportTo(destination, snapshot, log_, sources, includeCrashReports, now);
    };
}

// Blocks until a running export ends, since the worker may still be using log_. The queued call to
// finishExport is dropped with its receiver, so the thread object is deleted here.
DiagnosticsController::~DiagnosticsController() {
    if (worker_) {
        worker_->wait();
        delete worker_;
    }
    if (activeAlert_) delete activeAlert_.data();
}

void DiagnosticsController::beginExport(QWidget* parent, std::function<bool()> english) {
    if (parent) {
        // One support view per window: a later call finds the existing view and leaves its
        // `english` callback as it was. Without a parent, the request is only marked as presented.
        QWidget* window = parent->window();
        auto* view = window->findChild<DiagnosticsSupportView*>();
        if (!view) view = new DiagnosticsSupportView(*this, std::move(english), window);
        view->scheduleAttempt();
    }
    present();
}

void DiagnosticsController::present() {
    // Refused at every stage of a run already under way. Past this point the previous outcome is
    // cleared, so listeners to changed() don't see an old result beside a new request.
    if (isPresented_ || isExporting_ || isChoosingDestination_ || activeAlert_) return;
    resultURL_.reset();
    result_.reset();
    failed_ = false;
    isPresented_ = true;
    emit changed();
}

bool DiagnosticsController::hasSheet(QWidget* window) {
    // Looks at the window's direct children only; a hidden or non-modal dialog doesn't count.
    const auto dialogs = window->findChildren<QDialog*>(Qt::FindDirectChildrenOnly);
    for (const QDialog* dialog : dialogs) {
        if (dialog->isVisible() && dialog->windowModality() != Qt::NonModal) return true;
    }
    return false;
}

void DiagnosticsController::presentPendingSheet(QWidget* window, bool english) {
    // Returning here leaves isPresented_ set, so the request stays pending and a later call can
    // still show it once the other dialog is gone.
    if (!isPresented_ || activeAlert_ || !window || hasSheet(window)) return;
    // Remembered for the stages after this one: the save dialog uses the language, the result
    // alert both.
    window_ = window;
    english_ = english;
    QPointer<QWidget> target(window);
    showAlert(confirmation(english, window), [this, target](int response) {
        isPresented_ = false;
        activeAlert_ = nullptr;
        emit changed();
        if (response != kFirstButton || !target) return;
        // Queued so that the save dialog opens after the alert's finished handler has returned,
        // not from inside it. The window may close in the meantime, so the pointer is checked
        // again.
        QMetaObject::invokeMethod(
            this, [this, target] {
                if (target) chooseDestination(target);
            },
            Qt::QueuedConnection);
    });
}

// Takes over the alert, which deletes itself when closed, and translates the clicked button into a
// response number. The buttons are recognised by the "firstButton" and "secondButton" properties,
// so the caller must set them before the call; without them the response is 0.
void DiagnosticsController::showAlert(QMessageBox* alert, std::function<void(int)> answered) {
    activeAlert_ = alert;
    AppWindowLook::followInDialog(*alert);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(alert->parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    QPointer<DiagnosticsController> self(this);
    // The alert as context ends the connection with the alert; the guarded pointer covers a
    // controller that is destroyed first.
    connect(alert, &QDialog::finished, alert, [self, alert, answered = std::move(answered)](int) {
        if (!self) return;
        QAbstractButton* clicked = alert->clickedButton();
        // Buttons in the order they were added: the first answers 1000, the second 1001.
        int response = 0;
        if (clicked && alert->property("firstButton").value<QObject*>() == clicked) response = kFirstButton;
        if (clicked && alert->property("secondButton").value<QObject*>() == clicked) response = kSecondButton;
        answered(response);
    });
    emit changed();
    alert->open();
}

QMessageBox* DiagnosticsController::confirmation(bool english, QWidget* parent) {
    const DiagnosticsTexts texts{english};
    auto* alert = new QMessageBox(parent);
    alert->setObjectName(QStringLiteral("diagnostics-confirmation"));
    alert->setWindowTitle(texts.windowTitle());
    alert->setIcon(QMessageBox::Information);
    alert->setText(texts.confirmationTitle());
    alert->setInformativeText(texts.confirmationText());
    QPushButton* exportButton = alert->addButton(texts.exportButton(), QMessageBox::AcceptRole);
    QPushButton* cancel = alert->addButton(texts.cancelButton(), QMessageBox::RejectRole);
    alert->setDefaultButton(exportButton);
    alert->setEscapeButton(cancel);
    // showAlert reads these two properties to tell the answers apart.
    alert->setProperty("firstButton", QVariant::fromValue<QObject*>(exportButton));
    alert->setProperty("secondButton", QVariant::fromValue<QObject*>(cancel));
    return alert;
}

void DiagnosticsController::chooseDestination(QWidget* window) {
    // A retry or a queued call can arrive late, so the state is checked again here.
    if (isExporting_ || isChoosingDestination_ || !window) return;
    const DiagnosticsTexts texts{english_};
    const DiagnosticsSaveRequest request{texts.saveTitle(), texts.savePrompt(), texts.zipFilter(),
                                         proposedFileName(english_, now_())};
    isChoosingDestination_ = true;
    emit changed();
    QPointer<DiagnosticsController> self(this);
    // The callback has to come on cancel too, with no path or an empty one; otherwise
    // isChoosingDestination_ stays true and blocks this method and present().
    saveDialog_(window, request, [self](std::optional<QString> path) {
        if (!self) return;
        self->isChoosingDestination_ = false;
        emit self->changed();
        if (path && !path->isEmpty()) self->exportTo(*path);
    });
}

void DiagnosticsController::exportTo(const QString& destination) {
    // Set before any other work, so a second call can't replace worker_ while a thread is running.
    if (isExporting_) return;
    isExporting_ = true;
    failed_ = false;
    resultURL_.reset();
    result_.reset();
    log_.record(kModule, QStringLiteral("export.started"), logLevel::info,
                {{QStringLiteral("include_crash_reports"), QStringLiteral("true")}});
    // Values taken here, on the main thread; the worker sees only these copies.
    const DiagnosticSnapshot snapshot = capture_();
    const DiagnosticExportSources sources = sources_();
    const Date now = Date::fromDateTime(QDateTime::currentDateTime());
    emit changed();

    // Shared by the worker and the finished handler. It needs no lock, because the worker writes
    // it before finishing and finishExport waits for the thread before reading it.
    auto outcome = std::make_shared<Outcome>();
    const Exporter exporter = exporter_;
    const bool includeCrashReports = this->includeCrashReports();
    worker_ = QThread::create([outcome, exporter, destination, snapshot, sources, includeCrashReports, now] {
        // An exception leaving a thread's function would end the program, so whatever is thrown
        // becomes a code.
        try {
            outcome->result = exporter(destination, snapshot, sources, includeCrashReports, now);
        } catch (...) {
            outcome->errorCode = failureCode(std::current_exception());
        }
    });
    // `finished` comes from the worker; its receiver here makes the call queued to this thread.
    connect(worker_, &QThread::finished, this, [this, outcome, destination] { finishExport(outcome, destination); });
    worker_->start(QThread::LowPriority);
}

void DiagnosticsController::finishExport(const std::shared_ptr<Outcome>& outcome, const QString& destination) {
    if (worker_) {
        // The finished signal is emitted just before the thread really ends; waiting makes the
        // deletion valid. Clearing worker_ keeps the destructor from deleting it a second time.
        worker_->wait();
        worker_->deleteLater();
        worker_ = nullptr;
    }
    if (outcome->result) {
        result_ = outcome->result;
        resultURL_ = destination;
        log_.record(kModule, QStringLiteral("export.succeeded"), logLevel::info,
                    {{QStringLiteral("issue_count"), QString::number(result_->issues.size())},
                     {QStringLiteral("crash_report_count"), QString::number(result_->crashReportCount)}});
    } else {
        failed_ = true;
        log_.record(kModule, QStringLiteral("export.failed"), logLevel::error,
                    {{QStringLiteral("error"), outcome->errorCode}});
    }
    // Cleared before the result alert appears, as "retry" leads to chooseDestination, which
    // refuses while an export is running.
    isExporting_ = false;
    emit changed();
    presentExportResult();
}

void DiagnosticsController::presentExportResult() {
    QWidget* window = window_;
    // A closed or hidden window gets no alert; the outcome stays published.
    if (!window || !window->isVisible()) return;
    const DiagnosticsTexts texts{english_};
    auto* alert = new QMessageBox(window);
    alert->setWindowTitle(texts.windowTitle());
    // Copied into the answer handler, so the reply is judged by the alert that was shown even if
    // failed_ changes later.
    const bool failedFlow = failed_;
    QPushButton* first = nullptr;
    QPushButton* second = nullptr;
    if (failedFlow) {
        alert->setObjectName(QStringLiteral("diagnostics-failure"));
        alert->setIcon(QMessageBox::Warning);
        alert->setText(texts.failureTitle());
        alert->setInformativeText(texts.failureText());
        first = alert->addButton(texts.retryButton(), QMessageBox::AcceptRole);
        second = alert->addButton(texts.cancelButton(), QMessageBox::RejectRole);
        alert->setEscapeButton(second);
    } else {
        alert->setObjectName(QStringLiteral("diagnostics-success"));
        alert->setIcon(QMessageBox::Information);
        alert->setText(texts.successTitle());
        // Any issue code is enough: an otherwise full export that found no crash reports carries
        // this note too.
        if (result_ && !result_->issues.empty()) alert->setInformativeText(texts.skippedText());
        first = alert->addButton(texts.doneButton(), QMessageBox::AcceptRole);
        second = alert->addButton(texts.showInFileManagerButton(), QMessageBox::ActionRole);
        // An auto-default button takes over the default role when focused; without it, Return
        // still means "done".
        second->setAutoDefault(false);
        alert->setEscapeButton(first);
    }
    alert->setDefaultButton(first);
    alert->setProperty("firstButton", QVariant::fromValue<QObject*>(first));
    alert->setProperty("secondButton", QVariant::fromValue<QObject*>(second));
    // Must come before showAlert stores the new alert: closing the old one runs its answer, which
    // sets activeAlert_ to null and would otherwise wipe the new pointer.
    if (activeAlert_) activeAlert_->close();
    QPointer<QWidget> target(window);
    showAlert(alert, [this, target, failedFlow](int response) {
        activeAlert_ = nullptr;
        emit changed();
        if (failedFlow) {
            if (response != kFirstButton || !target) return;
            // Straight back to the save dialog, without a new confirmation.
            QMetaObject::invokeMethod(
                this, [this, target] {
                    if (target) chooseDestination(target);
                },
                Qt::QueuedConnection);
        } else if (response == kSecondButton && resultURL_ && reveal_) {
            reveal_(*resultURL_);
        }
    });
}

QString DiagnosticsController::proposedFileName(bool english, const QDateTime& at) {
    // A fixed C locale and the Gregorian calendar: a Thai or Arabic locale changes neither
    // the year nor the digits of the name.
    const QString stamp =
        QLocale::c().toString(at, QStringLiteral("yyyy-MM-dd_HHmmss"), QCalendar(QCalendar::System::Gregorian));
    return (english ? QStringLiteral("PirelMenu") : QStringLiteral("皮瑞菜单")) + QStringLiteral("-Diagnostics-") + stamp +
           QStringLiteral(".zip");
}

DiagnosticExportSources DiagnosticsController::sources(const PreferencesStore& preferences,
                                                       const AppEnvironment& environment, const Json& bundleInfo) {
    DiagnosticExportSources sources;
    // The folder of the preferences file stands for the whole data folder: the exporter looks for
    // the database and the other JSON files there.
    sources.dataDirectory = QFileInfo(preferences.url()).absolutePath();
    // The imported sounds of both alert modules, each in its own folder and list order.
    for (const SoundSettingsModule module : {SoundSettingsModule::pomodoro, SoundSettingsModule::todo}) {
        // The exporter numbers the sounds across both modules: with two Pomodoro sounds and one
        // to-do sound, the latter is "local_audio_3".
        const QString folder = preferences.soundDirectory(module);
        for (const LocalReminderMusic& music : soundConfiguration(preferences.value(), module).localMusic)
            sources.audio.push_back(folder + QLatin1Char('/') + music.id + QLatin1Char('.') + music.fileExtension);
    }
    sources.crashDirectories = {DiagnosticIdentity::crashReportFolder(environment)};
    sources.bundleID = DiagnosticIdentity::bundleIdentifier(bundleInfo, environment.channel());
    sources.processNames = DiagnosticIdentity::processNames();
    return sources;
}

DiagnosticExportSources DiagnosticsController::sources(const PreferencesStore& preferences) {
    // The running process's own environment and bundle; the overload above takes them as
    // arguments.
    return sources(preferences, AppEnvironment::current(), mainInfoDictionary());
}

}  // namespace quillon
