#pragma once
// Puts drag-to-reorder into the to-do panel view, once, where the panel is built: the
// feature becomes a child of the view (it goes when the view goes) with a frame clock
// of its own; `timers` gives the 0.1 s drag-scroll ticks and the landing delay (the
// application delegate's timer source) and must outlive the view.
namespace quillon {

class PopoverView;
class TimerSource;
class TodoDragFeature;

TodoDragFeature& installTodoDrag(PopoverView& view, TimerSource& timers);

}  // namespace quillon
