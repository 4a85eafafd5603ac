#ifndef MORVENA_SOLVER_SETUPMESSAGES_H
#define MORVENA_SOLVER_SETUPMESSAGES_H

/*  Messages of the calculation set-up.

    Every step of the set-up reports under one function id: progress and
    warnings at verbosity level 2, errors at level -1 (shown at every
    verbosity setting).
*/

#include <string>

#include "base/FormatString.h"
#include "base/Message.h"

namespace MORVENA_SOLVER_LIB {

/*! Function id of the set-up's messages and exceptions. */
constexpr const char * SETUP_FUNC_ID = "[MorProject::setup_calculation]";

/*! A progress message of the set-up (level 2). */
inline void setup_progress(const std::string & text) {
    ZBL::message(text, ZBL::MSG_PROGRESS, SETUP_FUNC_ID, 2);
}
inline void setup_progress(const char * text) {
    ZBL::message(text, ZBL::MSG_PROGRESS, SETUP_FUNC_ID, 2);
}
inline void setup_progress(const ZBL::FormatString & text) {
    ZBL::message(text, ZBL::MSG_PROGRESS, SETUP_FUNC_ID, 2);
}

/*! A warning of the set-up (level 2). */
inline void setup_warning(const std::string & text) {
    ZBL::message(text, ZBL::MSG_WARNING, SETUP_FUNC_ID, 2);
}

/*! An error message of the set-up (level -1). An empty text (of an
    exception whose causes went out as messages before) is not sent. */
inline void setup_error(const std::string & text) {
    if (!text.empty())
        ZBL::message(text, ZBL::MSG_ERROR, SETUP_FUNC_ID, -1);
}

} // namespace MORVENA_SOLVER_LIB

#endif // MORVENA_SOLVER_SETUPMESSAGES_H
