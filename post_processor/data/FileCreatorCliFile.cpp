/*
 * Supplies the ".cli" specific parts of a climate file creator: the reader call, whose result code
 * is passed on unchanged, and a copy for another data set.
 */
#include "post_processor/data/FileCreatorCliFile.h"

#include "post_processor/data/ClimateSeriesFiles.h"
#include "post_processor/data/Dim2DOutp.h"

namespace morvena_data {

FileCreatorCliFile * FileCreatorCliFile::cloneFor(DimOutp * data) const {
    return new FileCreatorCliFile(fileName(), relativeFileName(), data);
}

int FileCreatorCliFile::readSeries(Dim2DOutp & series, const std::string & path) const {
    return kx_lib::read_CLI(series, path, false);
}

} // namespace morvena_data
