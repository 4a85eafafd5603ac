#ifndef GUI_UNDOLISTMANAGER_H
#define GUI_UNDOLISTMANAGER_H

#include <deque>
#include <memory>
#include <string>

namespace MORVENA {

class UndoAction;

/*! The undo and redo lists of the main window. A new step empties the redo
    list; the undo list always holds fewer actions than the limit (150 keeps
    149). While an action's undo or redo runs the manager is busy and drops
    every action offered to add(). An action whose undo or redo throws is
    dropped, the manager is no longer busy, and the exception goes on to the
    caller. */
class UndoListManager {
public:
    /*! Empty lists, limit 20. */
    UndoListManager();
    ~UndoListManager();
    UndoListManager(const UndoListManager &) = delete;
    UndoListManager & operator=(const UndoListManager &) = delete;

    /*! Takes over \a action; false for a null action and while busy (the
        action is then deleted). */
    bool add(UndoAction * action);
    void undo();
    void redo();
    /*! A new depth limit (0 is ignored); the oldest actions beyond it go. */
    void setLimit(unsigned int limit);
    unsigned int limit() const { return m_limit; }
    void clear();
    void clearUndoList();
    void clearRedoList();
    std::size_t undoCount() const { return m_undoList.size(); }
    std::size_t redoCount() const { return m_redoList.size(); }
    std::string undoDescription() const;
    std::string redoDescription() const;
    bool isBusy() const { return m_busy; }

private:
    void trim();

    std::deque<std::unique_ptr<UndoAction>> m_undoList;     ///< oldest at the front
    std::deque<std::unique_ptr<UndoAction>> m_redoList;     ///< most recently taken back at the back
    unsigned int                            m_limit = 20;
    bool                                    m_busy = false;
};

} // namespace MORVENA

#endif // GUI_UNDOLISTMANAGER_H
