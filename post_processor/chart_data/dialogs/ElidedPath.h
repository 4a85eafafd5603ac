#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_ELIDEDPATH_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_ELIDEDPATH_H

#include <string>

class QFont;

/*! \a path shortened like a path (PathEliding) to \a width pixels of
    \a font, as the data dialogs show data-set and file names. */
std::string elidedPath(const std::string & path, int width, const QFont & font);

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_ELIDEDPATH_H
