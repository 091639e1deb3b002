#pragma once
// The closed-hand cursor shown while a card is dragged: pushed once when a drag
// begins and popped exactly once when it ends.
namespace quillon {

class TodoSortCursor {
public:
    virtual ~TodoSortCursor() = default;
    virtual void push() = 0;
    virtual void pop() = 0;
};

// The application-wide override cursor.
class QtSortCursor final : public TodoSortCursor {
public:
    void push() override;
    void pop() override;
    static QtSortCursor& shared();
};

}  // namespace quillon
