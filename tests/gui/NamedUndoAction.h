#ifndef TESTS_GUI_NAMEDUNDOACTION_H
#define TESTS_GUI_NAMEDUNDOACTION_H

// An undo action that only carries its description, for the tests of the
// command states and hints.

#include <string>

#include "gui/commands/UndoAction.h"

namespace test_support {

class NamedUndoAction : public MORVENA::UndoAction {
public:
    explicit NamedUndoAction(const std::string & d) { description = d; }
    bool undo() override { return true; }
    void redo() override {}
};

} // namespace test_support

#endif // TESTS_GUI_NAMEDUNDOACTION_H
