/*
 * Recognises an old project by its first line alone and involves the converter only when the
 * marker is there, so other files open without a converter installed. Both failure cases show
 * their box here, leaving the caller only the number to act on.
 */
#include "gui/tools/OldProjectConversion.h"

#include <fstream>

#include "gui/tools/TProjconv.h"
#include "platform/gui/MessageBoxes.h"

namespace MORVENA {

int convertOldProjectFile(const ZBL::Path & projectFile, MORVENA_PROJCONV::TProjconv & converter,
                          const ZBL::Path & installDir, PLATFORM::MessageBoxes & boxes,
                          const std::function<void(const std::string & text)> & console) {
    std::ifstream in(projectFile.str(), std::ios::binary);
    std::string firstLine;
    // An empty file fails in getline and gives 1 too. The marker may stand anywhere in the line,
    // so a carriage return kept by binary reading does no harm.
    if (!in || !std::getline(in, firstLine) || firstLine.find("[MORVENA-ProjectFile]") == std::string::npos)
        return 1;
    if (converter.versionText().empty()) {
        boxes.messageDlg("Cannot initialize the MORVENA4 Project Converter module, maybe it is not installed?",
                         PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return 3;
    }
    const ZBL::Path dataFolder = (installDir / "q4_prj_converter").absolutePath();
    if (converter.convert(dataFolder.str(), projectFile.str()))
        return 2;
    boxes.messageDlg("Error converting project file:" + projectFile.str(), PLATFORM::MsgDlgType::Error,
                     PLATFORM::mbOK);
    // Calling an empty std::function would throw, so the console may be left out.
    if (console)
        console(converter.errorMessage());
    return 3;
}

} // namespace MORVENA
