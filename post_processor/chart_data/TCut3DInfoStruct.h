#ifndef POST_PROCESSOR_CHART_DATA_TCUT3DINFOSTRUCT_H
#define POST_PROCESSOR_CHART_DATA_TCUT3DINFOSTRUCT_H

#include <set>

/*! A request to cut a profile at chosen grid lines: the lines (indices of
    the first coordinate for direction 1, of the second for direction 2),
    the direction and the profile's id. */
struct TCut3DInfoStruct {
    std::set<int>   lines;
    int             direction = 1;
    int             profileId = -1;
};

#endif // POST_PROCESSOR_CHART_DATA_TCUT3DINFOSTRUCT_H
