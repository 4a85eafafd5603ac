/*
 * Translates between a stored database path and the dialog's choice of base directory: choiceOf()
 * derives the choice from the leading placeholder, and stored() puts that placeholder back.
 */
#include "gui/simulation/DatabasePath.h"

#include "model/PathPlaceholders.h"

namespace MORVENA {

DatabasePath::choice_t DatabasePath::choiceOf(const ZBL::Path & stored, bool projectDirKnown) {
    const std::string name = stored.placeholderName();
    // Without a known project directory a PROJECT_DIR path counts as absolute, and stored() then
    // keeps the edit's text.
    if (name == "PROJECT_DIR" && projectDirKnown)
        return RELATIVE_PROJECT;
    if (name == "INSTALL_DIR")
        return RELATIVE_INSTALL;
    return ABSOLUTE;
}

ZBL::Path DatabasePath::stored(const std::string & editText, choice_t choice, bool projectDirKnown,
                               const PathPlaceholders & placeholders) {
    const ZBL::Path path(editText);
    if (choice == RELATIVE_INSTALL)
        return placeholders.pathWithPlaceholder(path, PathPlaceholders::INSTALL);
    if (choice == RELATIVE_PROJECT && projectDirKnown)
        return placeholders.pathWithPlaceholder(path, PathPlaceholders::PROJECT);
    return path;
}

} // namespace MORVENA
