#ifndef GUI_ACTIONDISABLER_H
#define GUI_ACTIONDISABLER_H

#include <functional>

namespace MORVENA {

/*! Keeps one command disabled for its lifetime: the constructor switches it
    off through \a setEnabled, the destructor on again. An empty function
    stands for no command. */
class ActionDisabler {
public:
    explicit ActionDisabler(std::function<void(bool)> setEnabled);
    ~ActionDisabler();
    ActionDisabler(const ActionDisabler &) = delete;
    ActionDisabler & operator=(const ActionDisabler &) = delete;

private:
    std::function<void(bool)> m_setEnabled;
};

} // namespace MORVENA

#endif // GUI_ACTIONDISABLER_H
