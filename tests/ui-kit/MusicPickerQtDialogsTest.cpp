/*
 * Drives the real Qt dialogs behind the music picker: the removal question, the error alert and
 * the file chooser. Each test opens a dialog from a control in a shown window, finds it below that
 * window by its object name, and dismisses it by a key, a click or a direct call while recording
 * what the callback receives. Closed dialogs are deleted through the event loop, so tests that
 * open several flush those deletions in between. Two tests change process-wide state, the default
 * locale and the appearance, and set it back at the end.
 */
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "tests/support/AccessibleFileList.h"
#include "tests/support/ShownContrast.h"
#include "tests/support/TempFolders.h"
#include "ui-kit/style/StyleSettings.h"
#include "ui-kit/files/FileListLocale.h"
#include "ui-kit/music/QtMusicPickerDialogs.h"

using namespace quillon;

namespace {

// Holds one shown window with a control in it, from which the dialogs are opened. The window owns
// the control.
class MusicPickerQtDialogsTest : public ::testing::Test {
protected:
    QWidget window;
    QWidget* anchor = new QWidget(&window);
    QtMusicPickerDialogs dialogs;

    void SetUp() override {
        window.resize(300, 200);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Searches all descendants of the window and returns the first match, so a closed dialog of
    // the same name has to be deleted before a new one can be found. A miss is recorded without
    // ending the test and gives null, which callers check.
    template <typename Dialog>
    Dialog* open(const char* name) {
        auto* dialog = window.findChild<Dialog*>(QString::fromLatin1(name));
        EXPECT_NE(dialog, nullptr) << name;
        return dialog;
    }
    // Finds a button by its visible label; the result is null if no button has it.
    static QPushButton* button(QMessageBox* box, const QString& text) {
        for (QAbstractButton* candidate : box->buttons()) {
            if (candidate->text() == text) return qobject_cast<QPushButton*>(candidate);
        }
        return nullptr;
    }
};

TEST_F(MusicPickerQtDialogsTest, TheRemovalConfirmationIsASheetWhereReturnCancels) {
    std::vector<bool> answers;
    const MusicRemovalConfirmation confirmation{QStringLiteral("Remove this alert sound?"), QStringLiteral("details"),
                                                QStringLiteral("Remove"), QStringLiteral("Cancel")};
    dialogs.confirmRemoval(anchor, confirmation, [&](bool remove) { answers.push_back(remove); });
    auto* box = open<QMessageBox>("music-removal-confirmation");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(box->isVisible()) << "opened without blocking";
    EXPECT_EQ(box->text(), "Remove this alert sound?");
    EXPECT_EQ(box->informativeText(), "details");
    QPushButton* remove = button(box, "Remove");
    QPushButton* cancel = button(box, "Cancel");
    ASSERT_TRUE(remove && cancel);
    // Removing is marked as destructive, while Return and Escape both lead to Cancel, so a stray
    // key press keeps the sound.
    EXPECT_EQ(box->buttonRole(remove), QMessageBox::DestructiveRole);
    EXPECT_EQ(box->defaultButton(), cancel);
    EXPECT_EQ(box->escapeButton(), cancel);

    // The key goes to the box and triggers its default button, which must report exactly one
    // false.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(answers, std::vector<bool>{false});

    dialogs.confirmRemoval(anchor, confirmation, [&](bool remove) { answers.push_back(remove); });
    // The first box is closed but may still await its deferred deletion. Running that now makes
    // the lookup by name find the second box; the new box has no deletion pending and stays.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    box = open<QMessageBox>("music-removal-confirmation");
    ASSERT_NE(box, nullptr);
    button(box, "Remove")->click();
    // One answer for each box: a click on a button does not report a second time when the box
    // closes.
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(MusicPickerQtDialogsTest, TheAlertReportsClosingHoweverItIsDismissed) {
    int closed = 0;
    // The three strings are the headline, the reason and the button label.
    dialogs.showAlert(anchor, {QStringLiteral("无法更新音乐"), QStringLiteral("原因"), QStringLiteral("好")}, [&] { ++closed; });
    auto* box = open<QMessageBox>("music-error-alert");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    EXPECT_EQ(box->text(), "无法更新音乐");
    EXPECT_EQ(box->informativeText(), "原因");
    // Escape is used instead of the button, and the count of 1 rules out both a missing and a
    // repeated report.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(closed, 1);
}

TEST_F(MusicPickerQtDialogsTest, TheFileChooserOffersAudioFilesAndReportsACancelAsNothing) {
    test::TempFolder folder;
    const QString song = folder.file(QStringLiteral("song.mp3"));
    // The file has to exist, because a chooser in ExistingFile mode does not accept a path that is
    // missing.
    test::writeFile(song, "audio");
    std::vector<std::optional<QString>> answers;
    const AudioFileRequest request{QStringLiteral("Audio files"), {QStringLiteral("*.mp3"), QStringLiteral("*.wav")}};

    dialogs.chooseAudioFile(anchor, request, [&](std::optional<QString> path) { answers.push_back(path); });
    auto* chooser = open<QFileDialog>("music-file-chooser");
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->windowModality(), Qt::WindowModal);
    EXPECT_EQ(chooser->fileMode(), QFileDialog::ExistingFile);
    // The patterns are joined by spaces and put in brackets after the label, the form in which Qt
    // reads name filters.
    EXPECT_EQ(chooser->nameFilters(), QStringList{"Audio files (*.mp3 *.wav)"});
    chooser->reject();
    // A cancel is still reported, as one call with an empty value, so the caller learns that the
    // chooser has closed.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0]);

    dialogs.chooseAudioFile(anchor, request, [&](std::optional<QString> path) { answers.push_back(path); });
    // As with the message box, the rejected chooser must be gone before the name can lead to the
    // new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    chooser = open<QFileDialog>("music-file-chooser");
    ASSERT_NE(chooser, nullptr);
    chooser->setDirectory(folder.path());
    chooser->selectFile(song);
    // accept() is virtual, so the call through QDialog still runs the file dialog's own handling
    // of the selection.
    static_cast<QDialog*>(chooser)->accept();  // QFileDialog hides the slot
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1], song);
}

// The chooser's list in detail as a reader hears it: a folder's type and an audio file's
// size and date in the interface language (the app's locale), whatever the system's writes.
TEST_F(MusicPickerQtDialogsTest, TheFileChooserListsInTheAppsLocale) {
    // A default-constructed QLocale takes on the current default, so this keeps the value to
    // restore later.
    const QLocale before;
    const QLocale chinese(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China);
    // Set before the chooser is opened, so that the list is built under this locale.
    QLocale::setDefault(chinese);
    test::TempFolder folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sounds")));
    const QString song = folder.file(QStringLiteral("song.mp3"));
    // 123456 bytes is about 120.56 KiB, enough for the size column to need a unit and decimals,
    // which are written according to the locale.
    test::writeFile(song, QByteArray(123456, 'x'));
    dialogs.chooseAudioFile(anchor, {QStringLiteral("Audio"), {QStringLiteral("*.mp3")}}, [](std::optional<QString>) {});
    auto* chooser = open<QFileDialog>("music-file-chooser");
    ASSERT_NE(chooser, nullptr);
    // The detail view is the one with columns for size, type and date.
    chooser->setViewMode(QFileDialog::Detail);
    chooser->setDirectory(folder.path());
    // The rows are read into values of their own, so the chooser can be closed and the default
    // locale restored before the assertions. An ASSERT that fails leaves the function at once, and
    // the Chinese default would then stay in place for later tests.
    const std::optional<test::FileListRow> sounds = test::fileListRow(*chooser, QStringLiteral("sounds"), false);
    const std::optional<test::FileListRow> file = test::fileListRow(*chooser, QStringLiteral("song.mp3"), true);
    chooser->reject();
    QLocale::setDefault(before);
    ASSERT_TRUE(sounds && file) << "the chooser never listed the folder and the file";
    // The expected texts are made from the Chinese locale directly, since the default has been set
    // back by now.
    EXPECT_EQ(sounds->type, FileListLocale::folderType(chinese));
    EXPECT_EQ(file->size, chinese.formattedDataSize(123456));
    EXPECT_EQ(file->modified, chinese.toString(QFileInfo(song).lastModified(), QLocale::ShortFormat));
}

// Each of its windows is drawn in the app's appearance, the window it sits on being
// light, and follows a change of appearance while it is open.
TEST_F(MusicPickerQtDialogsTest, EveryWindowFollowsTheAppsAppearance) {
    // Grabs the dialog as an image and takes its most frequent colour, which is the background
    // because text and icons cover less of it.
    const auto ground = [](QWidget* dialog) {
        const QImage shot = dialog->grab().toImage();
        return test::commonestColor(test::colorCounts(shot, shot.rect()));
    };
    const MusicRemovalConfirmation confirmation{QStringLiteral("Remove this alert sound?"), QStringLiteral("details"),
                                                QStringLiteral("Remove"), QStringLiteral("Cancel")};
    // Pairs the object name of each dialog with a function that opens it, so one loop can put all
    // three through the same steps.
    const std::pair<const char*, std::function<void()>> openers[] = {
        {"music-removal-confirmation", [&] { dialogs.confirmRemoval(anchor, confirmation, [](bool) {}); }},
        {"music-error-alert",
         [&] { dialogs.showAlert(anchor, {QStringLiteral("无法更新音乐"), QStringLiteral("原因"), QStringLiteral("好")}, [] {}); }},
        {"music-file-chooser",
         [&] { dialogs.chooseAudioFile(anchor, {QStringLiteral("Audio"), {QStringLiteral("*.mp3")}}, [](std::optional<QString>) {}); }},
    };
    // Dark is set before anything opens, so the first reading in the loop checks how a dialog
    // starts out and the next two check that it follows changes while open.
    StyleSettings::shared().setAppearance(AppAppearance::dark);
    for (const auto& [name, openIt] : openers) {
        SCOPED_TRACE(name);
        openIt();
        // QDialog is the common base of the message box and the file chooser, so the same lookup
        // serves both.
        auto* dialog = window.findChild<QDialog*>(QString::fromLatin1(name));
        ASSERT_NE(dialog, nullptr);
        // A lightness of 0.5 separates the two appearances without tying the test to exact
        // colours.
        EXPECT_LT(ground(dialog).lightnessF(), 0.5) << ground(dialog).name().toStdString();
        StyleSettings::shared().setAppearance(AppAppearance::light);
        EXPECT_GE(ground(dialog).lightnessF(), 0.5) << ground(dialog).name().toStdString();
        StyleSettings::shared().setAppearance(AppAppearance::dark);
        EXPECT_LT(ground(dialog).lightnessF(), 0.5) << ground(dialog).name().toStdString();
        // Closes and deletes this dialog so that the next one opens over a window without a
        // leftover sheet.
        dialog->reject();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The style settings are shared by the whole process, so they are put back for the tests that
    // follow.
    StyleSettings::shared().setAppearance(AppAppearance::system);
}

// A sheet never outlives the control it was opened from (a page rebuilt or replaced
// under it): it closes as the control goes, and answers nobody, as the control is gone.
TEST_F(MusicPickerQtDialogsTest, EverySheetClosesWithTheControlItWasOpenedFrom) {
    // Each callback would add its own word, so a failure names the answer that should not have
    // come.
    std::vector<std::string> answers;
    // Each function takes the control to open from, because the loop makes a new one to delete
    // every time.
    const std::function<void(QWidget*)> openings[] = {
        [&](QWidget* from) {
            dialogs.chooseAudioFile(from, {QStringLiteral("Audio files"), {QStringLiteral("*.mp3")}},
                                    [&](std::optional<QString> path) { answers.push_back(path ? "chosen" : "none"); });
        },
        [&](QWidget* from) {
            dialogs.confirmRemoval(from, {QStringLiteral("t"), QStringLiteral("d"), QStringLiteral("Remove"), QStringLiteral("Cancel")},
                                   [&](bool remove) { answers.push_back(remove ? "remove" : "keep"); });
        },
        [&](QWidget* from) {
            dialogs.showAlert(from, {QStringLiteral("t"), QStringLiteral("m"), QStringLiteral("OK")},
                              [&] { answers.push_back("closed"); });
        },
    };
    for (const auto& opening : openings) {
        auto* control = new QWidget(&window);
        opening(control);
        QDialog* sheet = nullptr;
        // The sheet is recognised by being visible, which passes over dialogs that were closed
        // earlier and works without their names.
        for (QDialog* dialog : window.findChildren<QDialog*>())
            if (dialog->isVisible()) sheet = dialog;
        ASSERT_NE(sheet, nullptr);
        // QPointer becomes null when its dialog is deleted, so the check below does not touch a
        // destroyed object.
        const QPointer<QDialog> shown(sheet);
        // The dialog is still open here: deleting the control is the only thing that can close it.
        delete control;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Both outcomes count: already deleted, or merely hidden.
        EXPECT_TRUE(!shown || !shown->isVisible()) << "the sheet outlived its control";
    }
    // front() is evaluated only if the expectation fails, and then there is an element to print.
    EXPECT_TRUE(answers.empty()) << "an answer went to a control that is gone: " << answers.front();
}

}  // namespace
