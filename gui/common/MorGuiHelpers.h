#ifndef GUI_MORGUIHELPERS_H
#define GUI_MORGUIHELPERS_H

#include <string>

#include "base/Path.h"

class QComboBox;
class QLineEdit;

namespace ZBL {
class Parameter;
}

namespace PLATFORM {
class MessageBoxes;
class ProcessLauncher;
}

namespace MORVENA {

class MorConfig;

/*! The description of an enumeration value; its keyword when the
    description is empty. */
std::string keywordCaption(const char * enumType, int index);

/*! The description of the value that \a keyword names. */
std::string keywordDescription(const char * enumType, const std::string & keyword);

/*! A number in the edit (either decimal separator) sets \a p to the
    keyword of the enumeration value, the number and the combo's unit;
    anything else clears \a p. */
void readParameterFromEdit(ZBL::Parameter & p, const char * enumType, int index, QLineEdit * edit,
                           QComboBox * combo);

/*! Opens \a file in the text editor of the settings (the user's, else the
    desktop's), started without a shell. When it cannot be started:
    "Couldn't start editor. Set editor path manually in configuration
    options! Error message was: " and the reason. */
void sendFile2TextEdit(const ZBL::Path & file);
void sendFile2TextEdit(const ZBL::Path & file, MorConfig & config, PLATFORM::ProcessLauncher & launcher,
                       PLATFORM::MessageBoxes & boxes);

} // namespace MORVENA

#endif // GUI_MORGUIHELPERS_H
