#ifndef MODEL_CLIMATEDEPENDENCY_H
#define MODEL_CLIMATEDEPENDENCY_H

#include <set>
#include <string>
#include <vector>

#include "model/MorClimateCond.h"

namespace MORVENA {

/*! One climate quantity that a boundary condition model draws on, with a
    short label of its role in that model ("Supply Temperature"). Records
    are ordered by their quantity alone, so a set holds at most one record
    per quantity. */
class ClimateDependency {
public:
    ClimateDependency(MorClimateCond::condition_t quantity, const std::string & label);

    bool operator<(const ClimateDependency & other) const { return quantity < other.quantity; }

    MorClimateCond::condition_t quantity;   ///< The climate quantity drawn on.
    std::string                 label;      ///< Its role in the model.
};

/*! The climate quantities of each boundary condition model:
    climateDependencyTable[type][kind] (MorBoundaryCond::condition_t by
    MorBoundaryCond::kind_t) is the set of quantities that combination draws
    on, empty for combinations that are not offered. Empty until
    initClimateDependencies() fills it. */
extern std::vector<std::vector<std::set<ClimateDependency>>> climateDependencyTable;

/*! Rebuilds climateDependencyTable: 10 rows of 13 sets, filled with the
    records of every model (56 records in 23 sets). Calling it again gives
    the same content. */
void initClimateDependencies();

} // namespace MORVENA

#endif // MODEL_CLIMATEDEPENDENCY_H
