#ifndef BASE_MESSAGE_H
#define BASE_MESSAGE_H

#include <cstdint>
#include <string>

namespace ZBL {

class FormatString;

/*! Type of a message. It selects the log prefix and the console colour. */
enum msg_type_t : std::int32_t {
    MSG_PROGRESS = 0,   ///< progress text, log prefix "[Progress]"; carries its own line ends
    MSG_PLAIN    = 1,   ///< continuation of a previous line, written raw
    MSG_WARNING  = 2,   ///< warning, log prefix "[Warning ]", yellow on the console
    MSG_ERROR    = 3,   ///< error, log prefix "[Error   ]", red on the console
    MSG_DEBUG    = 4    ///< debug output, log prefix "[Debug   ]", magenta on the console
};

/*! Writes a message through the current handler of the message handler
    registry. The four values are passed on unchanged.
    \param text The message text (UTF-8).
    \param type The message type.
    \param functionId The id of the calling function, such as "[Path::filename]"; may be null.
    \param verbosityLevel 0 (very little) to 4 (very verbose); -1 for a message that
        must pass every level test.
*/
void message(const std::string & text, msg_type_t type, const char * functionId, int verbosityLevel);

/*! Same as above with a text literal (keeps calls with a literal unambiguous
    between the std::string and the FormatString overloads). */
void message(const char * text, msg_type_t type, const char * functionId, int verbosityLevel);

/*! Same as above with the text of a formatted message. */
void message(const FormatString & text, msg_type_t type, const char * functionId, int verbosityLevel);

} // namespace ZBL

#endif // BASE_MESSAGE_H
