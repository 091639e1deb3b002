// What a screen reader hears a settings picker by, through the accessibility interfaces
// the desktop's bridge serves: on Linux a combo box is named by its current entry, so
// each picker and duration field must be labelled (the "labelled-by" relation) by its
// row's words, and the to-do page's completion picker by "Display after completion".
#include <QAccessible>
#include <QLabel>

#include "tests/windows/SettingsTestSupport.h"

namespace quillon::testing {
namespace {

class SettingsPickerLabelsTest : public SettingsTest {
protected:
    // The names of the labels that name `widget` for assistive technology.
    static QStringList labelsOf(QWidget* widget) {
        QStringList names;
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
        if (!node) return names;
        for (const auto& [label, relation] : node->relations(QAccessible::Label)) {
            if (label) names << label->text(QAccessible::Name);
        }
        return names;
    }
};

TEST_F(SettingsPickerLabelsTest, EveryPickerIsLabelledByItsRowsWordsInBothLanguages) {
    struct Expected {
        SettingsModule page;
        QString label;
    };
    const struct {
        const char* system;
        std::vector<Expected> expected;
    } languages[] = {
        {"zh-Hans-CN",
         {{SettingsModule::general, QStringLiteral("语言")},
          {SettingsModule::general, QStringLiteral("外观")},
          {SettingsModule::general, QStringLiteral("面板主题")},
          {SettingsModule::general, QStringLiteral("打开方式")},
          {SettingsModule::todo, QStringLiteral("子任务展开")},
          {SettingsModule::todo, QStringLiteral("完成后展示")},
          {SettingsModule::todo, QStringLiteral("倒计时时长")},
          {SettingsModule::pomodoro, QStringLiteral("专注时长")},
          {SettingsModule::pomodoro, QStringLiteral("休息时长")}}},
        {"en-GB",
         {{SettingsModule::general, QStringLiteral("Language")},
          {SettingsModule::general, QStringLiteral("Appearance")},
          {SettingsModule::general, QStringLiteral("Panel theme")},
          {SettingsModule::general, QStringLiteral("Open panels with")},
          {SettingsModule::todo, QStringLiteral("Expand subtasks")},
          {SettingsModule::todo, QStringLiteral("Display after completion")},
          {SettingsModule::todo, QStringLiteral("Countdown")},
          {SettingsModule::pomodoro, QStringLiteral("Focus")},
          {SettingsModule::pomodoro, QStringLiteral("Break")}}},
    };
    for (const auto& language : languages) {
        SCOPED_TRACE(language.system);
        view.reset();
        preferences.reset();
        systemLanguage = QString::fromLatin1(language.system);
        for (const SettingsModule module : {SettingsModule::general, SettingsModule::todo, SettingsModule::pomodoro,
                                            SettingsModule::motto, SettingsModule::quickLaunch,
                                            SettingsModule::systemStatus}) {
            SCOPED_TRACE(caseName(module).toStdString());
            open(module);
            // Every picker of every page carries one label, its accessible name's words.
            QStringList labels;
            for (QComboBox* combo : view->page()->findChildren<QComboBox*>()) {
                const QStringList names = labelsOf(combo);
                EXPECT_EQ(names, QStringList{combo->accessibleName()}) << combo->objectName().toStdString();
                labels << names;
            }
            for (const Expected& expected : language.expected) {
                if (expected.page == module) EXPECT_TRUE(labels.contains(expected.label)) << expected.label.toStdString();
            }
        }
    }
}

// The completion picker's label is an object of its own, not drawn: its row still reads
// "After completing current to-do", and the label is not the row's title.
TEST_F(SettingsPickerLabelsTest, TheCompletionPickerHasALabelOfItsOwnBesideItsRowTitle) {
    systemLanguage = QStringLiteral("en-GB");
    open(SettingsModule::todo);
    QComboBox* completion = picker(QStringLiteral("Display after completion"));
    ASSERT_TRUE(completion);
    QLabel* own = nullptr;
    for (QLabel* label : completion->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->buddy() == completion) own = label;
    }
    ASSERT_TRUE(own);
    EXPECT_EQ(own->text(), QStringLiteral("Display after completion"));
    EXPECT_FALSE(own->isVisible());
    bool rowTitleShown = false;
    for (QLabel* label : completion->parentWidget()->findChildren<QLabel*>()) {
        if (label->text() == QStringLiteral("After completing current to-do") && label->isVisible()) rowTitleShown = true;
    }
    EXPECT_TRUE(rowTitleShown);
}

}  // namespace
}  // namespace quillon::testing
