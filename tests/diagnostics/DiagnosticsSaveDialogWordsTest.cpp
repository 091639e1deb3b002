// The save dialog's file list in the interface language, whatever the system's locale:
// a folder's type and every modification date are worded in the app's locale (the one
// the language switch makes the default), in Chinese and back in English.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QTest>
#include <QTreeView>

#include "diagnostics/DiagnosticsSaveDialog.h"
#include "tests/support/TempFolders.h"

namespace quillon {
namespace {

// Takes the default locale when constructed, so it has to be declared before the first setDefault.
// The destructor puts it back on each way out of the test, a failed ASSERT included, so later
// tests do not inherit the locale.
struct LocaleScope {
    QLocale before;
    ~LocaleScope() { QLocale::setDefault(before); }
};

struct Row {
    QString type;
    QString modified;
};

// The detail view's row for `name` once the dialog has read the folder.
std::optional<Row> rowOf(QFileDialog& dialog, const QString& name) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view || !view->model()) return std::nullopt;
    QAbstractItemModel* model = view->model();
    std::optional<Row> found;
    (void)QTest::qWaitFor(
        [&] {
            // The file system model reads the folder in the background, so rows can turn up after
            // the first look. The root and row count are therefore asked for again at each poll,
            // while qWaitFor keeps events running.
            const QModelIndex root = view->rootIndex();
            for (int row = 0; row < model->rowCount(root); ++row) {
                const QModelIndex first = model->index(row, 0, root);
                if (first.data().toString() != name) continue;
                // Columns of Qt's file system model: 0 is the name, 2 the type and 3 the
                // modification date.
                found = Row{first.siblingAtColumn(2).data().toString(), first.siblingAtColumn(3).data().toString()};
                return true;
            }
            return false;
        },
        10000);
    return found;
}

TEST(DiagnosticsSaveDialogWordsTest, AFoldersTypeAndTheDatesFollowTheAppsLocale) {
    LocaleScope restore;
    test::TempFolder folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("reports")));
    // Taken from the disk, as the folder's time depends on when the test runs.
    const QDateTime modified = QFileInfo(folder.file(QStringLiteral("reports"))).lastModified();
    const struct {
        QLocale locale;
        QString folderType;
    } cases[] = {
        {QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("文件夹")},
        {QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("Folder")},
    };
    QWidget window;
    window.resize(400, 300);
    window.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        // Set before the dialog is created, so that its words are made under this locale.
        QLocale::setDefault(c.locale);
        showDiagnosticsSaveDialog(&window, {QStringLiteral("t"), QStringLiteral("s"), QStringLiteral("*.zip"),
                                            QStringLiteral("place.zip")},
                                  [](std::optional<QString>) {});
        auto* dialog = window.findChild<QFileDialog*>(QStringLiteral("diagnostics-save-dialog"));
        ASSERT_NE(dialog, nullptr);
        dialog->setViewMode(QFileDialog::Detail);
        dialog->setDirectory(folder.path());
        const std::optional<Row> row = rowOf(*dialog, QStringLiteral("reports"));
        ASSERT_TRUE(row) << "the dialog never listed the folder";
        EXPECT_EQ(row->type, c.folderType);
        // The expected date is formatted with the case's own locale, not the default one, so a
        // dialog that kept the previous language fails.
        EXPECT_EQ(row->modified, c.locale.toString(modified, QLocale::ShortFormat));
        dialog->reject();
        // Deletion put off with deleteLater waits for the event loop, which does not run here by
        // itself. Without this push the next round's findChild could return the old dialog, still
        // worded in the first language.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
}  // namespace quillon
