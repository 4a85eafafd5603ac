/*
 * Supplies the ".ccd" specific parts of a climate file creator: the reader call, whose result code
 * is passed on unchanged, and a copy for another data set.
 */
#include "post_processor/data/FileCreatorCCDFile.h"

#include "post_processor/data/ClimateSeriesFiles.h"
#include "post_processor/data/Dim2DOutp.h"

namespace morvena_data {

FileCreatorCCDFile * FileCreatorCCDFile::cloneFor(DimOutp * data) const {
    return new FileCreatorCCDFile(fileName(), relativeFileName(), data);
}

int FileCreatorCCDFile::readSeries(Dim2DOutp & series, const std::string & path) const {
    return kx_lib::readCCD(series, path, false);
}

} // namespace morvena_data
