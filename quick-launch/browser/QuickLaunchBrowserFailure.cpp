/*
 * Gives each reason for a failed browser launch the sentence the user reads, which also suggests
 * what to do next.
 */
#include "quick-launch/browser/QuickLaunchBrowserFailure.h"

namespace quillon {

QString description(QuickLaunchBrowserFailure failure) {
    switch (failure) {
    case QuickLaunchBrowserFailure::unavailable: return QStringLiteral("所选浏览器不可用，请在快捷启动设置中重新选择。");
    case QuickLaunchBrowserFailure::openFailed: return QStringLiteral("无法使用所选浏览器打开网页，请重试或更换浏览器。");
    }
    return {};
}

}  // namespace quillon
