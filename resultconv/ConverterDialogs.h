#ifndef RESULTCONV_CONVERTERDIALOGS_H
#define RESULTCONV_CONVERTERDIALOGS_H

#include <string>

namespace RESULTCONV {

/*! The message boxes and file dialogs that the converter asks for.

    The converter window answers with real dialogs; tests answer with a
    recording fake. All calls are modal: they return when the user has
    answered.
*/
class ConverterDialogs {
public:
    /*! Kinds of message boxes; each has one OK button. */
    enum BoxType { ERROR_BOX, WARNING_BOX, INFORMATION_BOX };

    /*! What the save dialog proposes. */
    struct SaveRequest {
        std::string folder;         ///< initial folder
        std::string fileName;       ///< proposed file (full path)
        std::string filter;         ///< "Description (*.ext)|*.ext|..." pairs
        std::string defaultSuffix;  ///< appended when the name has no extension
    };

    virtual ~ConverterDialogs() = default;

    /*! Shows \a text in a message box of \a type. */
    virtual void messageBox(BoxType type, const std::string & text) = 0;
    /*! Asks for the file to save (asking before overwriting an existing one);
        false when the user cancels, else true with the path in \a chosen. */
    virtual bool saveFileName(const SaveRequest & request, std::string & chosen) = 0;
    /*! Asks for a folder, starting in \a start; false when cancelled. */
    virtual bool chooseFolder(const std::string & start, std::string & chosen) = 0;
};

} // namespace RESULTCONV

#endif // RESULTCONV_CONVERTERDIALOGS_H
