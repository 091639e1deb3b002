#pragma once
// What a CompositionTextView asks of the editor logic that owns it (the coordinator):
// whether a change may happen, that the text changed, and what Return and Escape do.
#include <QString>

namespace quillon {

class CompositionTextView;

enum class TextCommand {
    insertNewline,  // Return or keypad Enter
    cancel,         // Escape
};

class CompositionTextViewDelegate {
public:
    virtual ~CompositionTextViewDelegate() = default;
    // Asked before typed, pasted or dropped text and plain input-method insertions replace
    // the UTF-16 range [start, start + length); false refuses the change.
    virtual bool shouldChangeText(CompositionTextView& view, int start, int length, const QString& replacement) = 0;
    // After every change made by the user or the input method (never after setContents).
    virtual void textDidChange(CompositionTextView& view) = 0;
    // Return and Escape; true when the command was handled.
    virtual bool doCommand(CompositionTextView& view, TextCommand command) = 0;
};

}  // namespace quillon
