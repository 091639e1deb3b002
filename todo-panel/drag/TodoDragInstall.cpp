#include "todo-panel/drag/TodoDragInstall.h"

#include "todo-panel/drag/TodoDragFeature.h"
#include "todo-panel/frame/PopoverView.h"
#include "todo-panel/frame/TodoQuestionCard.h"  // PopoverView.h holds one by QPointer

namespace quillon {

TodoDragFeature& installTodoDrag(PopoverView& view, TimerSource& timers) {
    return *new TodoDragFeature(view, {&timers, nullptr, nullptr}, &view);
}

}  // namespace quillon
