#ifndef POST_PROCESSOR_DATA_FILECREATORFACTORY_H
#define POST_PROCESSOR_DATA_FILECREATORFACTORY_H

#include <cstdint>
#include <iosfwd>
#include <string>

class DimOutp;

namespace DATAIO {
class DataIO;
class GeoFile;
}

namespace morvena_data {

class FileCreatorBase;
class FileCreatorQ6File;

/*! A new file creator of \a fileKind (1 version-4 result, 2 version-5
    result, 3 version-4 climate, 4 version-5 climate, 5 version-6 result)
    bound to \a data; null for another kind. With \a sizeLow or \a sizeHigh
    not 0 the stamp is the one given, otherwise the creator takes it as its
    plain constructor does (\a time is then ignored). The caller owns the
    result and hands it to the data set. */
FileCreatorBase * fileCreatorFactory(DimOutp * data, int fileKind, const std::string & fileName,
                                     const std::string & relativeFileName, std::int32_t sizeLow,
                                     std::int32_t sizeHigh, std::int32_t time);

/*! A version-6 creator that takes over \a dataIO (header read) and
    \a geometry (may be null), with \a relativeFileName set. */
FileCreatorQ6File * createQ6FileCreator(DimOutp * data, DATAIO::DataIO * dataIO, DATAIO::GeoFile * geometry,
                                        const std::string & relativeFileName);

/*! The end of a data-set reader's first read: a new file creator of
    \a fileKind for \a fileName, with the name relative to the working
    directory (the name itself when there is none), replaces the creator of
    \a data. */
void attachFileCreator(DimOutp & data, int fileKind, const std::string & fileName);

/*! The body of a file creator's binary form after its type signature and
    the data set's kind byte, read back into a creator of \a fileKind
    (createCreator() calls it). The stored version and useRelativeName are
    ignored; names, size and time go to fileCreatorFactory(). Throws
    UnknownCreatorClass "Creator record incomplete" for a damaged record. */
FileCreatorBase * readFileCreator(std::istream & buffer, DimOutp * data, int fileKind);

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_FILECREATORFACTORY_H
