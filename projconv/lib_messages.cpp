#include "projconv/lib_messages.h"

#include "projconv/lib_lists.h"
#include "projconv/lib_text.h"

namespace projconv {

const char * const ENUMS_FILE = "mor_enums.h";
const char * const LIB_ENUMS_FILE = "lib_enums.h";

FilePtr OpenEnumsFile(const std::string & name) {
    const std::string path = joinPath(library().converterDirectory, name);
    FilePtr f = openFile("\nOpenEnumsFile():", nullptr, nullptr, std::string(), path, "t");
    if (!f)
        ProjectConvertError("\nOpenEnumsFile():", nullptr, "Cannot open", path);
    return f;
}

void InitStrList(Log log, InputFile & f, MessList & list, const std::string & block, int expected,
                 const std::string & listLabel, const std::string & countLabel)
{
    list.clear();
    readMessages("InitStrList()", log, f, NUM_LANGUAGES, block, list);
    if (static_cast<int>(list.size()) != expected)
        ProjectConvertError("InitStrList()", nullptr, libErr(1),
            cfmt("\n\nInitMessageStrings(): Incorrect number of messages initialized\n%s->Num=%d %s=%d \n",
                 listLabel.c_str(), static_cast<int>(list.size()), countLabel.c_str(), expected));
}

void InitLibMessageStrings(Log log, InputFile & enums) {
    LibraryState & s = library();
    const std::string path = joinPath(s.converterDirectory, LIB_ENUMS_FILE);
    FilePtr lib = openFile("\nInitLibMessageStrings():", log, nullptr, std::string(), path, "t");
    if (!lib)
        ProjectConvertError("\nInitLibMessageStrings():", nullptr, libErr(1), cfmt("Cannot open %s\n", path.c_str()));
    InitStrList(log, *lib, s.libMessageStrings, "LibMessageStrings", NUM_LIB_MESSAGES, "oldMsgList", "nMSG");
    InitStrList(log, *lib, s.libErrorStrings, "LibErrorStrings", NUM_LIB_ERRORS, "oldErrList", "nERR");
    closeFile(std::move(lib));
    readMessages("\nInitLibMessageStrings():", log, enums, NUM_LANGUAGES, "MessageStrings", s.libMessageStrings);
    readMessages("\nInitLibMessageStrings():", log, enums, NUM_LANGUAGES, "ErrorStrings", s.libErrorStrings);
}

} // namespace projconv
