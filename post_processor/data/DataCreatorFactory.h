#ifndef POST_PROCESSOR_DATA_DATACREATORFACTORY_H
#define POST_PROCESSOR_DATA_DATACREATORFACTORY_H

#include <iosfwd>

class DimOutp;

namespace morvena_data {

class CreatorBase;
class CalcOne2DModelBase;
class CalcTwo2DModelBase;

/*! The body of a data-creator record (creator kind 3) of data kind
    \a dataKind at the read position of \a buffer, rebuilt unbound (knowing
    its parents by their stored ids) for \a data. createCreator() calls it
    after the type signature and the data set's kind.

    Throws UnknownCreatorClass: "CutFrom2D DataCreator not implemented"
    (kind 1), "Unknown creator class" (kind 9 and unknown kinds), "Error
    while creating calculation model." (a model that cannot be rebuilt),
    "Creator record incomplete" (the buffer ends inside the record or holds
    more entries than it can); the readers of parameters and texts throw
    their own errors. */
CreatorBase * createDataCreator(std::istream & buffer, DimOutp * data, int dataKind);

/*! A calculation model from its binary form (version, type, body): null
    for an unknown type or a body that does not read. */
CalcOne2DModelBase * createOneInputModel(std::istream & buffer);
CalcTwo2DModelBase * createTwoInputModel(std::istream & buffer);

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_DATACREATORFACTORY_H
