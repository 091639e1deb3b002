/*
 * Supplies the wording of the welcome window and the menu-bar hint, mostly as pairs of English and
 * Chinese literals kept side by side and picked by the caller's flag. Nothing is cached, so asking
 * again after a language change gives the new wording. The tagline and the module titles come from
 * shared functions, which keeps them the same wherever those are used.
 */
#include "windows/welcome/WelcomeTexts.h"

#include "ui-kit/style/InterfaceText.h"

namespace quillon {

namespace {

// Both literals are decoded as UTF-8, which the Chinese texts and signs such as the ellipsis need,
// so this source must stay saved in that encoding.
QString choose(bool english, const char* en, const char* zh) {
    return english ? QString::fromUtf8(en) : QString::fromUtf8(zh);
}

}  // namespace

QString WelcomeTexts::greeting(bool english) {
    return choose(english, "Welcome to PirelMenu", "欢迎使用皮瑞菜单");
}

QString WelcomeTexts::tagline(bool english) {
    return productTagline(english);
}

QString WelcomeTexts::detail(SettingsModule module, bool english) {
    switch (module) {
    case SettingsModule::todo: return choose(english, "Capture a task. Get reminded.", "随手记下，到时提醒。");
    case SettingsModule::pomodoro: return choose(english, "Time to focus. Time to rest.", "专心做事，也好好休息。");
    case SettingsModule::motto: return choose(english, "Keep meaningful words in sight.", "重要的话，常在眼前。");
    case SettingsModule::quickLaunch: return choose(english, "Your essentials, one click away.", "常用入口，一点即达。");
    case SettingsModule::systemStatus: return choose(english, "Your computer’s status at a glance.", "运行状态，一眼掌握。");
    // Takes the values that have no entry text; a newly added module also lands here and has an
    // empty line until it gets a case.
    default: return {};
    }
}

QString WelcomeTexts::entryToolTip(SettingsModule module, bool english) {
    // The English prefix ends in a space and the Chinese one does not, because the title follows
    // directly.
    return choose(english, "Open in the menu bar: ", "打开菜单栏中的") + localizedTitle(module, english);
}

QString WelcomeTexts::tryIt(bool english) { return choose(english, "Try It", "试一试"); }
QString WelcomeTexts::customize(bool english) { return choose(english, "Customize Menu Bar…", "自定义菜单栏…"); }
QString WelcomeTexts::start(bool english) { return choose(english, "Get Started", "开始使用"); }
QString WelcomeTexts::adjustMenuBar(bool english) { return choose(english, "Adjust Menu Bar…", "调整菜单栏…"); }
QString WelcomeTexts::turnOnAndOpen(bool english) { return choose(english, "Turn On and Open", "开启并打开"); }
QString WelcomeTexts::tryAgain(bool english) { return choose(english, "Try Again", "重试"); }
QString WelcomeTexts::hintTitle(bool english) { return choose(english, "Your tools are in the menu bar", "工具，都在菜单栏。"); }
QString WelcomeTexts::hintDetail(bool english) {
    return choose(english, "Click a tool’s menu bar icon to open it.", "点击对应图标，即可打开功能。");
}
QString WelcomeTexts::hintButton(bool english) { return choose(english, "Got It", "知道了"); }
QString WelcomeTexts::windowTitle(bool english) { return choose(english, "PirelMenu", "皮瑞菜单"); }

}  // namespace quillon
