// The pinned shortcut's label cut to its room: the same text as the one-character-
// at-a-time cut gave for ordinary labels, and never half a user-perceived character.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QTextBoundaryFinder>
#include <vector>

#include "quick-launch/menubar/ShortcutMenuLayout.h"

namespace quillon::test {
namespace {

const QString kEllipsis = QStringLiteral("…");

bool isGraphemeBoundary(const QString& text, qsizetype position) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(position);
    return finder.isAtBoundary();
}

// The cut as it was before: drop one code point at a time from the end and measure the
// rest with the ellipsis until it fits. With `wholeCharacters` it skips the cuts that
// fall inside a user-perceived character.
QString linearCut(const QString& text, const QFont& font, double available, bool wholeCharacters) {
    const QFontMetricsF metrics(font);
    if (metrics.horizontalAdvance(text) <= available) return text;
    QString head = text;
    while (!head.isEmpty()) {
        qsizetype cut = head.size() - 1;
        if (cut > 0 && head[cut].isLowSurrogate() && head[cut - 1].isHighSurrogate()) --cut;
        head.truncate(cut);
        if (wholeCharacters && !isGraphemeBoundary(text, head.size())) continue;
        const QString candidate = head + kEllipsis;
        if (metrics.horizontalAdvance(candidate) <= available) return candidate;
    }
    return metrics.horizontalAdvance(kEllipsis) <= available ? kEllipsis : text;
}

// True when `fitted` is the whole text, or a head of it that ends between two
// user-perceived characters followed by the ellipsis.
::testing::AssertionResult cutsBetweenCharacters(const QString& text, const QString& fitted) {
    if (fitted == text) return ::testing::AssertionSuccess();
    if (!fitted.endsWith(kEllipsis)) return ::testing::AssertionFailure() << "no ellipsis";
    const QString head = fitted.chopped(1);
    if (!text.startsWith(head)) return ::testing::AssertionFailure() << "not a head of the text";
    if (!isGraphemeBoundary(text, head.size())) {
        return ::testing::AssertionFailure() << "cut inside a character at " << head.size() << " of " << text.size();
    }
    return ::testing::AssertionSuccess();
}

struct Room {
    const QFont* font;
    double available;
};

// Every room from nothing to past the widest label, in both label fonts.
std::vector<Room> rooms() {
    std::vector<Room> all;
    for (bool capsule : {false, true}) {
        for (double width = 0; width <= ShortcutMenuLayout::maximumLabelWidth + 16; width += 0.25) {
            all.push_back({&ShortcutMenuLayout::labelFont(capsule),
                           ShortcutMenuLayout::availableTextWidth(width, capsule)});
        }
    }
    return all;
}

TEST(ShortcutLabelFit, OrdinaryLabelsAreCutWhereTheyWereBefore) {
    const std::vector<QString> labels = {
        QStringLiteral("Mail"),
        QStringLiteral("A very long shortcut name that cannot possibly fit in the bar"),
        QStringLiteral("example.com/docs/guide/getting-started?lang=en#install"),
        QStringLiteral("Caf\u00e9 cr\u00e8me br\u00fbl\u00e9e \u2014 na\u00efve r\u00e9sum\u00e9"),
        QString::fromUtf8("快捷启动：打开我的日程表和待办事项列表"),
        QString::fromUtf8("ショートカットの名前がとても長い"),
        QString::fromUtf8("바로가기 이름이 아주 깁니다"),
        QString::fromUtf8("中文 mixed with English 和数字 12345"),
        QString::fromUtf8("😀😃😄😁😆😅😂🤣😊😇"),
        QString::fromUtf8("𝐋𝐨𝐧𝐠 𝐛𝐨𝐥𝐝 𝐧𝐚𝐦𝐞 𝐡𝐞𝐫𝐞"),
        QString::fromUtf8("𠀀𠀁𠀂𠀃𠀄𠀅𠀆𠀇"),
        QString::fromUtf8("Team 👨‍👩‍👧‍👦 and 👩‍💻 notes for the week"),
        QString::fromUtf8("👩‍🔬👨‍🚀👩‍🎨👨‍🍳👩‍🏫👨‍⚕️"),
    };
    for (const QString& label : labels) {
        int sameAsBefore = 0;
        for (const Room& room : rooms()) {
            const QString fitted = ShortcutMenuLayout::fittedText(label, *room.font, room.available);
            const QString before = linearCut(label, *room.font, room.available, false);
            // The new cut is the old scan restricted to whole characters…
            EXPECT_EQ(fitted, linearCut(label, *room.font, room.available, true))
                << label.toStdString() << " in " << room.available;
            // …which is exactly the old cut wherever that did not split a character.
            if (cutsBetweenCharacters(label, before)) {
                EXPECT_EQ(fitted, before) << label.toStdString() << " in " << room.available;
                ++sameAsBefore;
            }
        }
        EXPECT_GT(sameAsBefore, 0) << label.toStdString();
    }
}

TEST(ShortcutLabelFit, NoCutSplitsASurrogatePairOrAUserPerceivedCharacter) {
    const std::vector<QString> labels = {
        QString::fromUtf8("👨‍👩‍👧‍👦👨‍👩‍👧‍👦👨‍👩‍👧‍👦👨‍👩‍👧‍👦"),
        QString::fromUtf8("Dev 👩‍💻👩‍💻👩‍💻👩‍💻👩‍💻👩‍💻"),
        QString::fromUtf8("🇫🇷🇩🇪🇯🇵🇺🇸🇨🇳🇧🇷🇮🇳🇿🇦"),
        QString::fromUtf8("👍🏽👍🏿👋🏻👏🏼🙌🏾👍🏽👍🏿👋🏻"),
        QStringLiteral("Cafe\u0301 de\u0301ja\u0300 vu\u0308 a\u0323\u0302 o\u0308\u0304"),
        QStringLiteral("\u1100\u1161\u11A8\u1102\u1161\u11AB\u1103\u1161\u11AF\u1105\u1161\u11B7\u1106\u1161"),
        QString::fromUtf8("x😀y😀z😀w😀v😀u😀t😀s😀r😀"),
        QString::fromUtf8("🏳️‍🌈🏳️‍🌈🏴‍☠️🏴‍☠️❤️‍🔥❤️‍🔥"),
    };
    for (const QString& label : labels) {
        for (const Room& room : rooms()) {
            const QString fitted = ShortcutMenuLayout::fittedText(label, *room.font, room.available);
            EXPECT_TRUE(cutsBetweenCharacters(label, fitted)) << label.toStdString() << " in " << room.available;
            if (fitted != label) {
                EXPECT_LE(QFontMetricsF(*room.font).horizontalAdvance(fitted), room.available);
            }
        }
    }
}

// An address pasted as a shortcut's name is cut to the same few characters however
// long it is.
TEST(ShortcutLabelFit, AVeryLongLabelKeepsTheSameHeadAsItsStart) {
    const QString start = QStringLiteral("example.com/search?q=");
    QString address = start;
    while (address.size() < 30000) address += QStringLiteral("abcdefghij0123456789");
    const QFont& font = ShortcutMenuLayout::menuFont();
    const double room = ShortcutMenuLayout::maximumLabelWidth;
    const QString fitted = ShortcutMenuLayout::fittedText(address, font, room);
    EXPECT_EQ(fitted, ShortcutMenuLayout::fittedText(address.left(200), font, room));
    EXPECT_LT(fitted.size(), 40);
    EXPECT_TRUE(fitted.endsWith(kEllipsis));
}

}  // namespace
}  // namespace quillon::test
