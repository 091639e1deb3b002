#pragma once
// The duration slider as assistive technology sees it: a slider named
// "多久后提醒" whose value reads as the duration's label ("10 分钟后") and whose
// increase and decrease actions step one offered duration.
namespace quillon {

// Registers the accessibility factory of TodoReminderDurationSlider (once is enough).
void installTodoReminderSliderAccessibility();

}  // namespace quillon
