#ifndef BASE_RECTANGLE_H
#define BASE_RECTANGLE_H

#include <locale>
#include <ostream>
#include <sstream>
#include <utility>

namespace ZBL {

/*! A rectangle given by four coordinates. Width and height are right - left
    and bottom - top (no +1). */
template <typename T>
class rectangle {
public:
    rectangle() : left(T()), top(T()), right(T()), bottom(T()) {}
    rectangle(T l, T t, T r, T b) { set(l, t, r, b); }
    virtual ~rectangle() {}

    virtual void set(T l, T t, T r, T b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }

    /*! Writes "left top right bottom" without line end, in the stream's current
        format (flags, precision, width and fill) but always with the classic
        locale, so that the numbers do not depend on the process locale. */
    virtual void write(std::ostream & out) const {
        std::ostringstream s;
        s.imbue(std::locale::classic());
        s.flags(out.flags());
        s.precision(out.precision());
        s.fill(out.fill());
        s.width(out.width());
        out.width(0);
        s << left << ' ' << top << ' ' << right << ' ' << bottom;
        out << s.str();
    }

    T width() const { return right - left; }
    T height() const { return bottom - top; }

    /*! Exchanges the coordinates of both rectangles. */
    void swap(rectangle & other) {
        if (&other == this)
            return;
        std::swap(left, other.left);
        std::swap(top, other.top);
        std::swap(right, other.right);
        std::swap(bottom, other.bottom);
    }

    T left;
    T top;
    T right;
    T bottom;
};

} // namespace ZBL

#endif // BASE_RECTANGLE_H
