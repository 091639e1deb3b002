#pragma once
// A reply or acknowledgement handed to the user driver: copies share one state,
// and whichever copy is called first runs the action; every later call does nothing.
#include <functional>
#include <memory>
#include <utility>

namespace quillon {

template <typename... Args>
class OnceReply {
public:
    OnceReply() = default;
    explicit OnceReply(std::function<void(Args...)> action)
        : state_(std::make_shared<State>(State{std::move(action), false})) {}

    void operator()(Args... args) const {
        if (!state_ || state_->used) return;
        state_->used = true;
        auto action = std::move(state_->action);
        if (action) action(std::forward<Args>(args)...);
    }
    bool used() const { return state_ && state_->used; }
    explicit operator bool() const { return state_ && !state_->used; }

private:
    struct State {
        std::function<void(Args...)> action;
        bool used = false;
    };
    std::shared_ptr<State> state_;
};

using Acknowledgement = OnceReply<>;

}  // namespace quillon
