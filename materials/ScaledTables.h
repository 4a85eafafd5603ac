#ifndef MATERIALS_SCALEDTABLES_H
#define MATERIALS_SCALEDTABLES_H

#include "base/LinearSpline.h"

#include "materials/MaterialFunctionUtils.h"

namespace MM {

/*! Remembers the tables that a preparation scaled from their normalised
    form, so that a further preparation leaves them alone.

    Whether a table is normalised is decided from its values; a scaled table
    can pass the same test again (a THETA_EFF or LAMBDA close to 1), and
    preparing it again would scale it twice. A table that still holds exactly
    the points that the last scaling produced is therefore not scaled again;
    a table that was read or edited since is tested afresh. */
template <unsigned int N>
class ScaledTables {
public:
    /*! True when \a table holds the points that scaling table \a i produced. */
    bool isScaled(unsigned int i, const ZBL::LinearSpline & table) const {
        return !m_tables[i].empty() && samePoints(m_tables[i], table);
    }
    /*! Records the points of table \a i after scaling (or a later change of
        a scaled table by the preparation). */
    void remember(unsigned int i, const ZBL::LinearSpline & table) { m_tables[i] = table; }
    /*! Forgets all tables. */
    void clear() {
        for (ZBL::LinearSpline & t : m_tables)
            t.clear();
    }
private:
    ZBL::LinearSpline m_tables[N];
};

} // namespace MM

#endif // MATERIALS_SCALEDTABLES_H
