/*
 * Moves arrays of function tables through a binary stream, one after the other. No count is stored
 * between them, so reader and writer must use the same count and order.
 */
#include "materials/SectionBinary.h"

#include <istream>
#include <ostream>
#include <string>

#include "base/Exception.h"
#include "base/LinearSpline.h"

namespace MM {

void readTablesBinary(std::istream & in, ZBL::LinearSpline * tables, unsigned int count, const char * location) {
    for (unsigned int i = 0; i < count; ++i) {
        // Read into a local table first: when this read fails, tables[i] keeps its old content,
        // while the tables before it are already replaced.
        ZBL::LinearSpline s;
        try {
            s.readBinary(in);
        }
        catch (ZBL::Exception & ex) {
            throw ZBL::Exception(ex, "Error reading function table from binary stream.", location);
        }
        if (!in)
            throw ZBL::Exception("Error reading function table from binary stream.", location);
        if (s.x().size() != s.y().size())
            throw ZBL::Exception("Invalid function table in binary stream (x and y sizes differ).", location);
        if (!s.empty()) {
            std::string errmsg;
            s.makeSpline(errmsg);
        }
        tables[i] = s;
    }
}


void writeTablesBinary(std::ostream & out, const ZBL::LinearSpline * tables, unsigned int count) {
    for (unsigned int i = 0; i < count; ++i)
        tables[i].writeBinary(out);
}

} // namespace MM
