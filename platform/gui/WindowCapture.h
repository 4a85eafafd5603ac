#ifndef PLATFORM_GUI_WINDOWCAPTURE_H
#define PLATFORM_GUI_WINDOWCAPTURE_H

#include <string>

class QWidget;

namespace PLATFORM {

/*! Writes what \a window shows (with its children) to the PNG file \a path,
    through a temporary file. Throws ZBL::Exception when the picture cannot
    be made or written. */
void saveWindowPng(QWidget & window, const std::string & path);

} // namespace PLATFORM

#endif // PLATFORM_GUI_WINDOWCAPTURE_H
