// One inline editor (at most 30 characters unless QUILLON_HARNESS_LIMIT says, invalid drafts kept) with a save button, logging
// to stdout everything the panels would see: compositions, accepted text, saves, cancels and
// rejections. Run it under a real input method and type pinyin into it.
#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <cstdio>

#include "ui-kit/text/CompositionEditorSession.h"
#include "ui-kit/text/CompositionInputCoordinator.h"
#include "ui-kit/text/CompositionTextView.h"
#include "ui-kit/text/ContentTypography.h"
#include "ui-kit/text/EditorSaveClickPreparation.h"

using namespace quillon;

namespace {

void log(const QString& line) {
    // Text is converted to the local 8-bit encoding, so characters the locale lacks will not print
    // faithfully.
    std::printf("%s\n", qPrintable(line));
    // Output to a pipe or file is block-buffered, so without the flush the lines would not appear
    // as the events happen.
    std::fflush(stdout);
}

// Counts characters as a reader sees them, not UTF-16 units: a letter followed by a combining
// accent is 1, though size() gives 2. Each step moves to the next boundary until -1, so empty text
// gives 0.
int graphemes(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1) ++count;
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("composition editor harness"));
    auto* layout = new QHBoxLayout(&window);
    auto* view = new CompositionTextView;
    view->setObjectName(QStringLiteral("editor"));
    view->setMinimumSize(260, 48);
    auto* save = new QPushButton(QStringLiteral("保存"));
    save->setObjectName(QStringLiteral("save"));
    // A click must not take the keyboard focus from the editor, where a composition may still be
    // open.
    save->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(view);
    layout->addWidget(save);

    // QUILLON_HARNESS_LIMIT lowers the character limit to try rejected commits.
    const int limit = qEnvironmentVariableIsSet("QUILLON_HARNESS_LIMIT") ? qEnvironmentVariableIntValue("QUILLON_HARNESS_LIMIT") : 30;
    // Holds the last accepted text. The coordinator's callbacks capture it by reference, so it has
    // to be declared before the coordinator and outlive it.
    QString bound;
    // The binding reads and writes the accepted text, and the callbacks after the attributes log
    // composition, submit and cancel. The last one decides whether a candidate is valid: it trims
    // first, so 30 characters plus a trailing space still pass a limit of 30.
    CompositionInputCoordinator coordinator(
        TextBinding{[&] { return bound; },
                    [&](const QString& text) {
                        bound = text;
                        log(QStringLiteral("text: \"%1\"").arg(text));
                    }},
        ContentTypography::attributes(ContentTypography::weight(), 16, 24),
        [](const std::optional<QString>& composition) {
            log(composition ? QStringLiteral("composition: \"%1\"").arg(*composition) : QStringLiteral("composition: none"));
        },
        [&] { log(QStringLiteral("SUBMIT \"%1\"").arg(bound)); }, [] { log(QStringLiteral("CANCEL")); },
        [limit](const QString& candidate, const QString&) { return graphemes(candidate.trimmed()) <= limit; });
    coordinator.setInvalidInputPolicy(InvalidInputPolicy::preserveDraft);
    coordinator.setOnReject([] { log(QStringLiteral("rejected")); });
    coordinator.attach(view);
    // Starts the view from the same empty text that the binding holds.
    coordinator.replaceContents(*view, QString());

    CompositionEditorSession session;
    session.setEditor(view, &coordinator);
    new EditorSaveClickPreparation(save, &session);
    // Saving goes through the session instead of reading the bound text here, so the log shows the
    // click first and then whatever the save brings about.
    QObject::connect(save, &QPushButton::clicked, [&] {
        log(QStringLiteral("save clicked"));
        session.save();
    });
    QObject::connect(view, &CompositionTextView::compositionEnded, [] { log(QStringLiteral("composition ended")); });

    window.resize(360, 80);
    window.move(40, 40);
    window.show();
    window.activateWindow();
    view->setFocus();
    // The timer fires only once exec() is running. The delay gives the window time to become
    // active, as focusWidget() is null while no window of the application has the focus.
    QTimer::singleShot(300, [] {
        log(QStringLiteral("ready; focus: %1").arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                                                : QStringLiteral("none")));
    });
    // The objects above live on this stack frame until the loop ends. They are destroyed in
    // reverse order, so the session and the coordinator go before the window that owns the view.
    return app.exec();
}
