/*
 * Moves owned actions between two deques whose backs hold the next step to undo and the next to
 * redo. undo() and redo() take an action off the back of one list, run it under a BusyGuard and
 * hand it to the back of the other, while trim() discards from the front, where the oldest steps
 * are.
 */
#include "gui/commands/UndoListManager.h"

#include "gui/commands/UndoAction.h"

namespace MORVENA {

namespace {

/*! Marks the manager busy for its lifetime, also when an action throws. */
class BusyGuard {
public:
    explicit BusyGuard(bool & busy) : m_busy(busy) { m_busy = true; }
    ~BusyGuard() { m_busy = false; }
    BusyGuard(const BusyGuard &) = delete;
    BusyGuard & operator=(const BusyGuard &) = delete;

private:
    bool & m_busy;
};

} // namespace

UndoListManager::UndoListManager() = default;

UndoListManager::~UndoListManager() {
    clear();
}

bool UndoListManager::add(UndoAction * action) {
    if (action == nullptr)
        return false;
    // Ownership is taken before the busy test, so the early return below deletes the refused
    // action.
    std::unique_ptr<UndoAction> owned(action);
    if (m_busy)
        return false;
    clearRedoList();
    m_undoList.push_back(std::move(owned));
    trim();
    return true;
}

void UndoListManager::trim() {
    while (!m_undoList.empty() && m_undoList.size() >= m_limit)
        m_undoList.pop_front();
}

void UndoListManager::undo() {
    if (m_undoList.empty())
        return;
    // Declared before the action so that it is destroyed after it: the manager is still busy while
    // a dropped action's destructor runs.
    BusyGuard guard(m_busy);
    std::unique_ptr<UndoAction> action = std::move(m_undoList.back());
    m_undoList.pop_back();
    // An action that returns false, for example because no project is open, does not reach the
    // redo list and is deleted on return.
    if (action->undo())
        m_redoList.push_back(std::move(action));
}

void UndoListManager::redo() {
    if (m_redoList.empty())
        return;
    BusyGuard guard(m_busy);
    std::unique_ptr<UndoAction> action = std::move(m_redoList.back());
    m_redoList.pop_back();
    action->redo();
    m_undoList.push_back(std::move(action));
}

void UndoListManager::setLimit(unsigned int limit) {
    if (limit == 0)
        return;
    m_limit = limit;
    trim();
}

void UndoListManager::clear() {
    clearUndoList();
    clearRedoList();
}

void UndoListManager::clearUndoList() {
    while (!m_undoList.empty())
        m_undoList.pop_front();
}

void UndoListManager::clearRedoList() {
    while (!m_redoList.empty())
        m_redoList.pop_front();
}

std::string UndoListManager::undoDescription() const {
    return m_undoList.empty() ? std::string() : m_undoList.back()->description;
}

std::string UndoListManager::redoDescription() const {
    return m_redoList.empty() ? std::string() : m_redoList.back()->description;
}

} // namespace MORVENA
