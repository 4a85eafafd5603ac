#ifndef POST_PROCESSOR_DATA_CREATORFACTORY_H
#define POST_PROCESSOR_DATA_CREATORFACTORY_H

#include <iosfwd>
#include <stdexcept>
#include <string>

class DimOutp;

namespace morvena_data {

class CreatorBase;

/*! A creator record that cannot be rebuilt: "Unknown creator class",
    "CutFrom2D DataCreator not implemented", "Error while creating
    calculation model.", "xyVector creator not valid", or "Creator record
    incomplete" for a buffer that ends inside the record. */
class UnknownCreatorClass : public std::logic_error {
public:
    explicit UnknownCreatorClass(const std::string & text) : std::logic_error(text) {}
};

/*! Rebuilds a creator bound to \a data from its binary form at the read
    position of \a buffer (see CreatorBase); the caller owns the result and
    hands it to the data set. Never returns null.

    Built here: NoCreator<DimOutp> (creator kind 0, and the records of
    kinds 1, 2 and 3 that name no class), Creator2DFromxyVector and
    Creator2DFromArray, the five file creators (readFileCreator()) and
    the data creators (kind 3, createDataCreator()). Records of other
    classes are refused with "Unknown creator class"
    until their classes exist.
*/
CreatorBase * createCreator(std::istream & buffer, DimOutp * data);

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_CREATORFACTORY_H
