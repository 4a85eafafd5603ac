#ifndef BASE_POINT2D_H
#define BASE_POINT2D_H

namespace ZBL {

/*! A pair of two components x and y, such as the column and row of a grid
    cell. Calculation elements and sides derive from it. Points are ordered
    by x and then by y. */
template <typename T>
class point2D {
public:
    point2D() : x(T()), y(T()) {}
    point2D(T x_, T y_) : x(x_), y(y_) {}
    virtual ~point2D() {}

    void set(T x_, T y_) {
        x = x_;
        y = y_;
    }

    T x;
    T y;
};

template <typename T>
inline bool operator==(const point2D<T> & a, const point2D<T> & b) {
    return a.x == b.x && a.y == b.y;
}

template <typename T>
inline bool operator!=(const point2D<T> & a, const point2D<T> & b) {
    return !(a == b);
}

template <typename T>
inline bool operator<(const point2D<T> & a, const point2D<T> & b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
}

} // namespace ZBL

#endif // BASE_POINT2D_H
