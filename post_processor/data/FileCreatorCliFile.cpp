#include "post_processor/data/FileCreatorCliFile.h"

#include "post_processor/data/ClimateSeriesFiles.h"
#include "post_processor/data/Dim2DOutp.h"

namespace morvena_data {

FileCreatorCliFile::FileCreatorCliFile(const std::string & fileName, const std::string & relativeFileName,
                                       DimOutp * data) :
    FileCreatorBase(fileName, relativeFileName, data)
{
    takeStamp(fileName);
}

FileCreatorCliFile::FileCreatorCliFile(const std::string & fileName, const std::string & relativeFileName,
                                       DimOutp * data, std::int32_t sizeLow, std::int32_t sizeHigh, std::int32_t time) :
    FileCreatorBase(fileName, relativeFileName, data)
{
    setStamp(sizeLow, sizeHigh, time);
}

FileCreatorCliFile * FileCreatorCliFile::cloneFor(DimOutp * data) const {
    return new FileCreatorCliFile(fileName(), relativeFileName(), data);
}

bool FileCreatorCliFile::update(std::string & message, clib::Notification *) {
    auto read = [this](const std::string & path, std::string & text) {
        Dim2DOutp * series = data() != nullptr && data()->outputType() == 1 ? dynamic_cast<Dim2DOutp *>(data())
                                                                            : nullptr;
        if (series == nullptr) {
            text = "File must contain 2D data.";
            return -1;
        }
        return kx_lib::read_CLI(*series, path, false);
    };
    return rereadFile(message, read, "Unknown error in FileCreatorCliFile::update");
}

} // namespace morvena_data
