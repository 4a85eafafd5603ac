#include "post_processor/data/FileKinds.h"

#include <memory>

#include <sys/stat.h>

#include "base/Exception.h"
#include "base/Path.h"
#include "base/StringUtils.h"
#include "post_processor/data/DimHeader.h"
#include "post_processor/data/Morvena5Conversion.h"
#include "results/DataIO.h"
#include "results/GeoFile.h"
#include "results/Morvena5OutputData.h"

namespace {

/*! True when \a path names a regular file (after following links). The
    geometry is only read, so a name may lead into a sibling folder or above
    the result's folder; but a device, a pipe or a link loop is no geometry
    and is never opened. */
bool isRegularFile(const ZBL::Path & path) {
    struct stat st;
    return !path.str().empty() && ::stat(path.str().c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

/*! Kind of data set of a data format: 0 gives 1, 1 gives 2, 2 gives 3. */
int dimensionOfFormat(int format) {
    return format >= 0 && format <= 2 ? format + 1 : 0;
}

int q6Dimension(const std::string & fileName) {
    DATAIO::DataIO result;
    result.read(fileName, true, nullptr);
    if (result.dataFormat() == DATAIO::DataIO::DF_2D)
        return 1;
    std::string errorText;
    std::unique_ptr<DATAIO::GeoFile> geometry(findGeometryFile(result, errorText, true));
    if (!geometry)
        return 0;
    const ZBL::Path name = geometry->filename;
    geometry->read(name, nullptr);
    geometry->filename = name;
    return dimensionOfFormat(result.determineDataFormat(*geometry));
}

int q5Dimension(const std::string & fileName) {
    MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData record;
    std::string errorText;
    if (!record.read(fileName, true, errorText))
        return 0;
    return morvena5_conversion::q5OutputKind(record);
}

/*! A version-4 file's kind; with \a quantity a head without a kind gives 1
    (and an empty quantity), unless \a resultsOnly asks for 0 for a file
    whose head is not a result's. */
int q4Dimension(const std::string & fileName, std::string * quantity, bool resultsOnly) {
    try {
        std::string q;
        bool isResult = false;
        const int kind = DimHeader::kindOfQ4File(fileName, q, isResult);
        if (quantity == nullptr)
            return kind;
        if (resultsOnly && !isResult)
            return 0;
        *quantity = kind != 0 ? q : std::string();
        return kind != 0 ? kind : 1;
    }
    catch (std::exception &) {
        return 0;
    }
}

int dimension(const std::string & fileName, std::string * quantity) {
    switch (fileKindOfName(fileName)) {
        case 0:
            return q4Dimension(fileName, quantity, false);
        case 1:
        case 3:
            return 1;
        case 2:
            return q5Dimension(fileName);
        case 4:
            return q6Dimension(fileName);
        default:
            return 0;
    }
}

} // namespace

int fileKindOfName(const std::string & fileName) {
    try {
        const std::string ext = ZBL::string_tolower(ZBL::Path(fileName).extension());
        if (ext == "dat") return 0;
        if (ext == "cli") return 1;
        if (ext == "out") return 2;
        if (ext == "ccd") return 3;
        if (ext == "q6o" || ext == "q6b") return 4;
    }
    catch (...) {
    }
    return 5;
}

int outputDimension(const std::string & fileName) {
    return dimension(fileName, nullptr);
}

int outputDimensionInfo(const std::string & fileName, std::string & quantity) {
    if (fileKindOfName(fileName) == 0)
        quantity.clear();
    return dimension(fileName, &quantity);
}

int resultDimensionInfo(const std::string & fileName, std::string & quantity) {
    if (fileKindOfName(fileName) != 0)
        return outputDimensionInfo(fileName, quantity);
    quantity.clear();
    return q4Dimension(fileName, &quantity, true);
}

DATAIO::GeoFile * findGeometryFile(DATAIO::DataIO & result, std::string & errorText, bool headerRead) {
    if (result.dataFormat() == DATAIO::DataIO::DF_UNKNOWN && !headerRead)
        result.read(result.filename, true, nullptr);
    if (result.dataFormat() == DATAIO::DataIO::DF_2D) {
        errorText.clear();
        return nullptr;
    }
    const ZBL::Path path = result.filename;
    try {
        ZBL::Path geometryPath = path.parentPath();
        geometryPath /= result.geoFileName;
        if (isRegularFile(geometryPath)) {
            std::unique_ptr<DATAIO::GeoFile> geometry(new DATAIO::GeoFile());
            geometry->filename = geometryPath.absolutePath();
            return geometry.release();
        }
        errorText = "File not exists:\n" + geometryPath.str();
    }
    catch (ZBL::Exception &) {
        errorText = "Cannot read from directory:\n" + path.str();
    }
    return nullptr;
}
