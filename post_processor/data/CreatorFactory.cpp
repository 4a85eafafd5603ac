/*
 * Rebuilds a creator from a byte stream. createCreator() reads the kind bytes, which select the
 * branch that reads the rest of the record. All functions share the stream's read position, so
 * each field must be read in the order serialize() wrote it, and a field left out or read twice
 * shifts all that follow.
 */
#include "post_processor/data/CreatorFactory.h"

#include <cstdint>
#include <istream>

#include "base/Unit.h"
#include "base/UnitVector.h"
#include "post_processor/data/BinaryBuffer.h"
#include "post_processor/data/Creator2DFromArray.h"
#include "post_processor/data/Creator2DFromxyVector.h"
#include "post_processor/data/DataCreatorFactory.h"
#include "post_processor/data/DimOutp.h"
#include "post_processor/data/FileCreatorBase.h"
#include "post_processor/data/FileCreatorFactory.h"
#include "post_processor/data/NoCreator.h"
#include "post_processor/data/SizedString.h"
#include "base/UnitList.h"

namespace morvena_data {

namespace {

// The sign is kept, so a byte of 255 becomes -1 and matches no known kind.
signed char readKind(std::istream & in) {
    unsigned char b;
    if (!binary_buffer::readByte(in, b))
        throw UnknownCreatorClass("Creator record incomplete");
    return static_cast<signed char>(b);
}

std::int32_t readInt32(std::istream & in) {
    std::int32_t v;
    if (!binary_buffer::readInt32(in, v))
        throw UnknownCreatorClass("Creator record incomplete");
    return v;
}

/*! The unit of a stored id; "undefined" for an id the unit list lacks. */
ZBL::Unit unitOfId(std::int32_t id) {
    // Ids are positions in the unit list, valid from 0 to size - 1; the range is tested before the
    // id is cast to unsigned.
    if (id < 0 || id >= static_cast<std::int32_t>(ZBL::UnitList::instance().size()))
        return ZBL::Unit();
    return ZBL::Unit(static_cast<unsigned int>(id));
}

CreatorBase * createCalculatedCreator(std::istream & buffer, DimOutp * data, int arrayKind) {
    // Must come before the version is read, since a record of array kind 0 is taken to have no
    // body.
    if (arrayKind == 0)
        return new NoCreator<DimOutp>(data);
    if (readInt32(buffer) != CalculatedCreatorBase::BODY_VERSION)
        throw UnknownCreatorClass("xyVector creator not valid");
    std::string description;
    readSizedString(description, buffer, false);
    switch (arrayKind) {
        case 1: {
            // Two statements fix the order of the reads; as arguments of one call they could be
            // evaluated in either order.
            const ZBL::Unit x = unitOfId(readInt32(buffer));
            const ZBL::Unit y = unitOfId(readInt32(buffer));
            return new Creator2DFromxyVector(data, x, y, description);
        }
        case 2: {
            // Local vectors suffice, because the creator keeps copies.
            ZBL::UnitVector x, y;
            x.readBinary(buffer);
            y.readBinary(buffer);
            // The stored vectors carry no units: they are those of the data
            // set, whose header was read before its creator.
            if (data != nullptr && x.unit.id() == 0)
                x.unit = data->header().xUnit();
            if (data != nullptr && y.unit.id() == 0)
                y.unit = data->header().valueUnit();
            return new Creator2DFromArray(data, x, y, description);
        }
        default:
            return new NoCreator<DimOutp>(data);
    }
}

} // namespace

CreatorBase * createCreator(std::istream & buffer, DimOutp * data) {
    const int creatorKind = readKind(buffer);
    const int fileKind = readKind(buffer);
    const int dataKind = readKind(buffer);
    const int arrayKind = readKind(buffer);
    // A record of creator kind 0 ends after the four bytes; reading a fifth would take a byte of
    // whatever comes next in the stream.
    if (creatorKind != 0)
        readKind(buffer);       // the data set's kind, known from the data set
    switch (creatorKind) {
        case 0:
            return new NoCreator<DimOutp>(data);
        case 1:
            if (fileKind == 0)
                return new NoCreator<DimOutp>(data);
            // Any other file kind, negative ones included, leaves the switch and reaches the throw
            // below.
            if (fileKind >= 1 && fileKind <= 5)
                return readFileCreator(buffer, data, fileKind);
            break;
        case 2:
            return createCalculatedCreator(buffer, data, arrayKind);
        case 3:
            return createDataCreator(buffer, data, dataKind);
        default:
            break;
    }
    // Reached for creator kinds outside 0 to 3 and for file kinds outside 0 to 5.
    throw UnknownCreatorClass("Unknown creator class");
}

} // namespace morvena_data
