/*
 * Turns a file kind number or a stored binary record into a file creator bound to a data set.
 * readFileCreator() takes the fields off the stream in their stored order and passes them to
 * fileCreatorFactory(), which picks the class and lets make() choose between a given stamp and the
 * plain constructor. attachFileCreator() goes the same way with a zero stamp and hands the result
 * to the data set, while createQ6FileCreator() starts from an existing container and bypasses the
 * kind switch.
 */
#include "post_processor/data/FileCreatorFactory.h"

#include <istream>

#include "base/Exception.h"
#include "base/Path.h"
#include "post_processor/data/BinaryBuffer.h"
#include "post_processor/data/CreatorFactory.h"
#include "post_processor/data/DimOutp.h"
#include "post_processor/data/FileCreatorCCDFile.h"
#include "post_processor/data/FileCreatorCliFile.h"
#include "post_processor/data/FileCreatorQ4File.h"
#include "post_processor/data/FileCreatorQ5File.h"
#include "post_processor/data/FileCreatorQ6File.h"
#include "post_processor/data/SizedString.h"
#include "results/DataIO.h"

namespace morvena_data {

namespace {

template <typename T>
FileCreatorBase * make(DimOutp * data, const std::string & fileName, const std::string & relativeFileName,
                       std::int32_t sizeLow, std::int32_t sizeHigh, std::int32_t time)
{
    // Either half is enough to count as a stamp: a file of exactly 2^32 bytes has sizeLow 0 and
    // sizeHigh 1. The time alone is not, so sizes 0 and 0 with time 500 take the plain
    // constructor.
    if (sizeLow != 0 || sizeHigh != 0)
        return new T(fileName, relativeFileName, data, sizeLow, sizeHigh, time);
    return new T(fileName, relativeFileName, data);
}

std::int32_t readInt32(std::istream & in) {
    std::int32_t v;
    if (!binary_buffer::readInt32(in, v))
        throw UnknownCreatorClass("Creator record incomplete");
    return v;
}

std::string readName(std::istream & in) {
    std::string text;
    // A std::logic_error from the string reader is translated, so that a damaged name shows as the
    // same exception as a damaged number.
    try {
        readSizedString(text, in, false);
    }
    catch (std::logic_error &) {
        throw UnknownCreatorClass("Creator record incomplete");
    }
    return text;
}

} // namespace

FileCreatorBase * fileCreatorFactory(DimOutp * data, int fileKind, const std::string & fileName,
                                     const std::string & relativeFileName, std::int32_t sizeLow,
                                     std::int32_t sizeHigh, std::int32_t time)
{
    switch (fileKind) {
        case 1: return make<FileCreatorQ4File>(data, fileName, relativeFileName, sizeLow, sizeHigh, time);
        case 2: return make<FileCreatorQ5File>(data, fileName, relativeFileName, sizeLow, sizeHigh, time);
        case 3: return make<FileCreatorCliFile>(data, fileName, relativeFileName, sizeLow, sizeHigh, time);
        case 4: return make<FileCreatorCCDFile>(data, fileName, relativeFileName, sizeLow, sizeHigh, time);
        case 5: return make<FileCreatorQ6File>(data, fileName, relativeFileName, sizeLow, sizeHigh, time);
        default: return nullptr;
    }
}

FileCreatorQ6File * createQ6FileCreator(DimOutp * data, DATAIO::DataIO * dataIO, DATAIO::GeoFile * geometry,
                                        const std::string & relativeFileName)
{
    FileCreatorQ6File * creator = new FileCreatorQ6File(dataIO, geometry, data);
    // The container constructor leaves the relative name empty, so it has to be set afterwards.
    creator->setRelativeFileName(relativeFileName);
    return creator;
}

void attachFileCreator(DimOutp & data, int fileKind, const std::string & fileName) {
    std::string relative;
    try {
        relative = ZBL::Path(fileName).relativePath(ZBL::Path::current()).str();
    }
    catch (ZBL::Exception &) {
        relative = fileName;
    }
    // With zero sizes the plain constructor runs: kinds 1 and 2 stamp the file now, kind 5 starts
    // with stamp 0.
    data.setCreator(fileCreatorFactory(&data, fileKind, fileName, relative, 0, 0, 0));
}

FileCreatorBase * readFileCreator(std::istream & buffer, DimOutp * data, int fileKind) {
    // The call must stay although its value is dropped: it moves the stream on to the first name.
    readInt32(buffer);                              // body version, always 1
    const std::string fileName = readName(buffer);
    const std::string relativeFileName = readName(buffer);
    unsigned char useRelative;
    if (!binary_buffer::readByte(buffer, useRelative))
        throw UnknownCreatorClass("Creator record incomplete");
    // Read in separate statements, since C++ does not fix the order in which function arguments
    // are evaluated and the three numbers could change places.
    const std::int32_t sizeLow = readInt32(buffer);
    const std::int32_t sizeHigh = readInt32(buffer);
    const std::int32_t time = readInt32(buffer);
    FileCreatorBase * creator = fileCreatorFactory(data, fileKind, fileName, relativeFileName, sizeLow, sizeHigh, time);
    if (creator == nullptr)
        throw UnknownCreatorClass("Unknown creator class");
    return creator;
}

} // namespace morvena_data
