#ifndef POST_PROCESSOR_STYLING_PALETTEFILES_H
#define POST_PROCESSOR_STYLING_PALETTEFILES_H

#include <string>

#include "base/Path.h"

namespace PLATFORM {
class FileDialogs;
}

/*! The filter of the palette file dialogs. */
extern const char * const PaletteFileFilter;

/*! The folder palette file dialogs start in: the last palette folder when
    it exists, else the post-processor's default data folder. */
ZBL::Path paletteStartFolder();
/*! Asks for a palette file to open (extension "pal", \a proposed as file
    name, starting in paletteStartFolder()); empty when the user cancelled. */
std::string askPaletteFileToOpen(PLATFORM::FileDialogs & files, const std::string & proposed);
/*! Remembers the folder of \a file for the next palette file dialog; a
    failure only loses that hint. */
void rememberPaletteFolder(const ZBL::Path & file);

#endif // POST_PROCESSOR_STYLING_PALETTEFILES_H
