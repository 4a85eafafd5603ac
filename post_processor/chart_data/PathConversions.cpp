/*
 * Hands texts through unchanged and wraps or unwraps them as ZBL::Path objects.
 */
#include "post_processor/chart_data/PathConversions.h"

std::string PathToANSI(const ZBL::Path & path) {
    return path.str();
}

std::string ANSIToUTF8(const std::string & text) {
    return text;
}

ZBL::Path ANSIToPath(const std::string & text) {
    return ZBL::Path(ANSIToUTF8(text));
}
