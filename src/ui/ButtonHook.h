#pragma once

class GButton;

// Whoever wants to hear that a button was pressed. Deliberately without a virtual
// destructor: nobody deletes through this interface.
class ButtonHook {
public:
    // sender: the button pressed with the left mouse button; id is its buttonId.
    virtual void onButton(int id, GButton* sender) {
        (void)id;
        (void)sender;
    }

protected:
    ~ButtonHook() = default;
};
