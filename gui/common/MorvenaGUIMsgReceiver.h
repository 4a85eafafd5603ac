#ifndef GUI_MORVENAGUIMSGRECEIVER_H
#define GUI_MORVENAGUIMSGRECEIVER_H

#include <string>

#include "base/MessageHandler.h"

namespace MORVENA {

class ConsoleSink;

/*! The message handler of the main window while the user edits: warnings
    (up to its verbosity level) and errors go to the console view and to the
    program log "Morvena_5_8.log" in the program's folder "ZBL" below the
    user's application-data folder, beside the user's material and climate
    folders ("WARNING: " or "ERROR: " before the first line of a message,
    further lines as they are). Any message that is not filtered out shows a hidden console view.
    Messages before the console view exists are dropped. Never throws. */
class MorvenaGUIMsgReceiver : public ZBL::MessageHandler {
public:
    /*! Stores the level and empties the program log (creating its folder
        when needed). */
    explicit MorvenaGUIMsgReceiver(int verbosityLevel);

    /*! The program log: "<application-data folder>/ZBL/Morvena_5_8.log";
        empty when no application-data folder is known. */
    static std::string programLogPath();

    /*! The console view (not owned); null while it does not exist. */
    void setConsole(ConsoleSink * console) { m_console = console; }

    void msg(const std::string & text, ZBL::msg_type_t type, const char * functionId, int verbosityLevel) override;

    int verbosityLevel;

private:
    ConsoleSink * m_console = nullptr;
};

} // namespace MORVENA

#endif // GUI_MORVENAGUIMSGRECEIVER_H
