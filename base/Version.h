#ifndef BASE_VERSION_H
#define BASE_VERSION_H

namespace ZBL {

/*! Version text of the base library, shown in program banners. */
extern const char * const LIBRARY_VERSION;

} // namespace ZBL

#endif // BASE_VERSION_H
