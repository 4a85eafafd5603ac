#ifndef MATERIALS_SECTIONBINARY_H
#define MATERIALS_SECTIONBINARY_H

#include <iosfwd>

namespace ZBL {
class LinearSpline;
}

namespace MM {

/*! Reads \a count tables in the binary spline form and prepares each for
    evaluation. Throws ZBL::Exception (at \a location) when the stream ends
    early or holds damaged data. */
void readTablesBinary(std::istream & in, ZBL::LinearSpline * tables, unsigned int count, const char * location);

/*! Writes \a count tables in the binary spline form. */
void writeTablesBinary(std::ostream & out, const ZBL::LinearSpline * tables, unsigned int count);

} // namespace MM

#endif // MATERIALS_SECTIONBINARY_H
