#ifndef POST_PROCESSOR_CHART_DATA_PATHCONVERSIONS_H
#define POST_PROCESSOR_CHART_DATA_PATHCONVERSIONS_H

#include <string>

#include "base/Path.h"

/*! The conversions between the texts of controls and file dialogs and the
    base library's paths. Both sides hold UTF-8 here, so no text is lost;
    the Windows-1252 rule applies only to counted texts inside files. */
std::string PathToANSI(const ZBL::Path & path);
std::string ANSIToUTF8(const std::string & text);
ZBL::Path ANSIToPath(const std::string & text);

#endif // POST_PROCESSOR_CHART_DATA_PATHCONVERSIONS_H
