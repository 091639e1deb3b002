#pragma once
// The input method as the inline editors see it. Composition itself reaches a widget as
// QInputMethodEvents; this interface only carries what the app asks of the input method.
namespace quillon {

class InputMethod {
public:
    virtual ~InputMethod() = default;
    // Asks the input method to commit the composition it is showing in the focused editor.
    // Input methods answer with a QInputMethodEvent carrying the committed text, usually
    // before this call returns; one that ignores the request leaves the composition open.
    virtual void commit() = 0;
};

// The desktop's input method through QGuiApplication::inputMethod().
class QtInputMethod final : public InputMethod {
public:
    void commit() override;
    static QtInputMethod& shared();
};

}  // namespace quillon
