#ifndef GUI_BOUNDARYPARAMETERTEXT_H
#define GUI_BOUNDARYPARAMETERTEXT_H

#include <string>
#include <vector>

#include "model/MorBoundaryCond.h"

namespace MORVENA {

/*! The widget-free part of the boundary condition dialog: the types and
    kinds it offers with their display texts, and the editable parameter
    text of a type and kind (written from a condition, checked, read back).

    A parameter text holds one block per parameter: comment lines starting
    with ";" and one line "KEYWORD = value unit". Lines that are empty, hold
    only blanks and tabs or start with ";" are comments. */
class BoundaryParameterText {
public:
    /*! Kind value meaning "no kind selected". */
    static const int NO_KIND = MorBoundaryCond::NUM_BK;

    /*! Types in value order: 0 to 7, and 8 (solution contact) with salt. */
    static std::vector<MorBoundaryCond::condition_t> offeredTypes(bool saltAllowed);
    /*! Kinds with a non-empty climate dependency set for \a type, in value
        order (fills the dependency table on first use). */
    static std::vector<MorBoundaryCond::kind_t> offeredKinds(int type);
    /*! The keyword description, else "[" + keyword + "]". */
    static std::string typeText(int type);
    static std::string kindText(int kind);

    /*! False for water and solution contact and for types without
        parameters, whose parameter group is hidden. */
    static bool hasParameterGroup(int type);

    /*! The text lines for \a type and \a kind: every block with the
        condition's own value when it is set in a unit of the listed unit's
        group, else the default. \a includeGround adds the ground emission
        block of the long-wave models. Empty when the combination has no
        parameters. A block that cannot be written adds "ZBL exception " and
        its cause to \a errors and is left out. */
    static std::vector<std::string> fill(const MorBoundaryCond & cond, int type, int kind, bool includeGround,
                                         std::vector<std::string> & errors);

    /*! Result of check(). */
    struct CheckResult {
        bool        ok = true;
        std::string message;    ///< the error message when not ok
        int         line = -1;  ///< 0-based line of a parse error, else -1
    };

    /*! Reads every line (comments skipped, a later line of one parameter
        replacing an earlier one) and checks presence and unit group of the
        parameters that \a type and \a kind require. */
    static CheckResult check(const std::vector<std::string> & lines, int type, int kind, bool includeGround);

    /*! Clears all parameters of \a cond and stores every readable line with
        a known keyword (unreadable lines are skipped). */
    static void read(const std::vector<std::string> & lines, MorBoundaryCond & cond);

    /*! True for a comment line. */
    static bool isComment(const std::string & line);
    /*! Reads one parameter line; false when it does not read or names no
        boundary parameter. */
    static bool readLine(const std::string & line, ZBL::Parameter & p, int & index);
};

} // namespace MORVENA

#endif // GUI_BOUNDARYPARAMETERTEXT_H
