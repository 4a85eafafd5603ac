/*
 * Rebuilds data creators and calculation models from their binary records. createDataCreator
 * chooses the body layout by data kind, reads the fields in stored order and constructs the
 * creator from them, with parents given as ids. Small readers turn a short read into an exception,
 * so the layouts need no checks of their own. Models come from createModel, which reports failure
 * as null instead, and createDataCreator turns that null into an exception again.
 */
#include "post_processor/data/DataCreatorFactory.h"

#include <cstdint>
#include <exception>
#include <istream>
#include <memory>

#include "base/Parameter.h"
#include "post_processor/data/BinaryBuffer.h"
#include "post_processor/data/CalcOne2DSmooth.h"
#include "post_processor/data/CalcTwo2DToAbsoluteAirMoisture.h"
#include "post_processor/data/CalcTwo2DToDewPointTemperature.h"
#include "post_processor/data/CalcTwo2DToDifference.h"
#include "post_processor/data/CalcTwo2DToSum.h"
#include "post_processor/data/CalcTwo2DToVaporPressure.h"
#include "post_processor/data/CalcTwo2DToViitanenMouldIndex.h"
#include "post_processor/data/CalcTwo2DToViitanenWoodDegradation.h"
#include "post_processor/data/CreatorFactory.h"
#include "post_processor/data/DataCreator2DCalcFromDim2D.h"
#include "post_processor/data/DataCreator2DFrom2Dim2D.h"
#include "post_processor/data/DataCreator2DFromDim3D.h"
#include "post_processor/data/DataCreator2DFromMultipleDim2D.h"
#include "post_processor/data/DataCreator2DFromOne2D.h"
#include "post_processor/data/DataCreator2DFromTwo2D.h"
#include "post_processor/data/DataCreator3DCutFromDim3D.h"
#include "post_processor/data/DataCreatorCutFromDim4D.h"
#include "post_processor/data/JoinTwo2DData.h"
#include "post_processor/data/NoCreator.h"

namespace morvena_data {

namespace {

const char * const INCOMPLETE = "Creator record incomplete";

// The value is only returned after a successful read, so callers can use it without a check; the
// same holds for the byte and double readers below.
std::int32_t readInt32(std::istream & in) {
    std::int32_t v;
    if (!binary_buffer::readInt32(in, v))
        throw UnknownCreatorClass(INCOMPLETE);
    return v;
}

unsigned char readByte(std::istream & in) {
    unsigned char v;
    if (!binary_buffer::readByte(in, v))
        throw UnknownCreatorClass(INCOMPLETE);
    return v;
}

double readDouble(std::istream & in) {
    double v;
    if (!binary_buffer::readDouble(in, v))
        throw UnknownCreatorClass(INCOMPLETE);
    return v;
}

/*! A count of \a itemSize-byte items that the buffer can hold. */
std::int32_t readCount(std::istream & in, std::int64_t itemSize) {
    // The count is checked before anyone allocates or loops with it, so a damaged record cannot
    // ask for more entries than the buffer has bytes for.
    const std::int32_t n = readInt32(in);
    if (!binary_buffer::countFits(in, n, itemSize))
        throw UnknownCreatorClass(INCOMPLETE);
    return n;
}

/*! The parent ids of a data creator, given the count \a n: the first two
    are kept (-1 when missing), further ids are read and dropped. */
void readParentIds(std::istream & in, std::int32_t n, int & first, int & second) {
    // With n = 3 and the ids 7, 9, 11 the result is first 7 and second 9, while 11 is read only to
    // move the stream on to the next field. With n = 0 both stay -1.
    first = second = -1;
    if (!binary_buffer::countFits(in, n, 4))
        throw UnknownCreatorClass(INCOMPLETE);
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t id = readInt32(in);
        if (i == 0)
            first = id;
        else if (i == 1)
            second = id;
    }
}

void readParentList(std::istream & in, int & first, int & second) {
    readParentIds(in, readInt32(in), first, second);
}

/*! An operator code of the calculated series; a code outside the
    enumeration (a damaged record) is refused. */
Calculate::Operator toOperator(std::int32_t code) {
    // The range check has to come before the cast, since the later code works with the enumeration
    // and not with the raw number.
    if (code < Calculate::Plus || code > Calculate::None)
        throw UnknownCreatorClass("Unknown creator class");
    return static_cast<Calculate::Operator>(code);
}

std::vector<unsigned> readIndices(std::istream & in) {
    // Each index takes 4 bytes in the record, so a count of 5 needs 20 bytes left in the buffer.
    const std::int32_t n = readCount(in, 4);
    std::vector<unsigned> indices;
    indices.reserve(n);
    for (std::int32_t i = 0; i < n; ++i)
        indices.push_back(static_cast<unsigned>(readInt32(in)));
    return indices;
}

CreatorBase * createTwoSeriesCreator(std::istream & in, DimOutp * data) {
    // The first number has two meanings. If it is not negative, it is the parent count itself and
    // the record has no times. If it is negative, it holds the version shifted by 5000 and the
    // count follows: -4999 gives version 1, then count, ids and three times.
    const std::int32_t w = readInt32(in);
    const int version = w < 0 ? w + 5000 : 0;
    const std::int32_t count = w < 0 ? readInt32(in) : w;
    int id1, id2;
    readParentIds(in, count, id1, id2);
    ZBL::Parameter begin, end, step;
    // Without stored times the three parameters stay default-constructed and are still handed to
    // the creator below.
    if (version > 0) {
        begin.readBinary(in);
        end.readBinary(in);
        step.readBinary(in);
    }
    // The creator is made only after the last read, so a read that throws leaves no half-built
    // object behind.
    DataCreator2DFrom2Dim2D * creator = new DataCreator2DFrom2Dim2D(id1, id2, data);
    creator->setBeginTime(begin, false);
    creator->setEndTime(end, false);
    creator->setTimeStep(step, false);
    return creator;
}

/*! Reads version and type, makes the model of that type with \a make
    (null for an unknown type) and reads its body. */
template <typename Model>
Model * createModel(std::istream & in, Model * (*make)(int type)) {
    std::int32_t version, type;
    if (!binary_buffer::readInt32(in, version) || !binary_buffer::readInt32(in, type))
        return nullptr;
    // The unique_ptr deletes the model if its body does not read; release() at the end hands a
    // complete one to the caller.
    std::unique_ptr<Model> model(make(type));
    if (!model)
        return nullptr;
    try {
        model->deserialize(in, version);
    }
    catch (const std::exception &) {
        // A read error becomes null like an unknown type, so the caller sees one kind of failure.
        // The stream then stands somewhere inside the body and is of no use for further records.
        return nullptr;
    }
    return model.release();
}

// Null for other types makes createModel stop before it reads a body whose layout is not known.
CalcOne2DModelBase * makeOneInputModel(int type) {
    return type == CalcOne2DSmooth::TYPE ? new CalcOne2DSmooth() : nullptr;
}

CalcTwo2DModelBase * makeTwoInputModel(int type) {
    switch (type) {
        case JoinTwo2DData::TYPE:                       return new JoinTwo2DData();
        case CalcTwo2DToViitanenMouldIndex::TYPE:       return new CalcTwo2DToViitanenMouldIndex();
        case CalcTwo2DToViitanenWoodDegradation::TYPE:  return new CalcTwo2DToViitanenWoodDegradation();
        case CalcTwo2DToVaporPressure::TYPE:            return new CalcTwo2DToVaporPressure();
        case CalcTwo2DToAbsoluteAirMoisture::TYPE:      return new CalcTwo2DToAbsoluteAirMoisture();
        case CalcTwo2DToSum::TYPE:                      return new CalcTwo2DToSum();
        case CalcTwo2DToDifference::TYPE:               return new CalcTwo2DToDifference();
        case CalcTwo2DToDewPointTemperature::TYPE:      return new CalcTwo2DToDewPointTemperature();
        default:                                        return nullptr;
    }
}

} // namespace

CalcOne2DModelBase * createOneInputModel(std::istream & buffer) {
    return createModel<CalcOne2DModelBase>(buffer, makeOneInputModel);
}

CalcTwo2DModelBase * createTwoInputModel(std::istream & buffer) {
    return createModel<CalcTwo2DModelBase>(buffer, makeTwoInputModel);
}

CreatorBase * createDataCreator(std::istream & in, DimOutp * data, int dataKind) {
    // Both ids are unset until readParentList fills them, so a case has to call it before using
    // them. Cases with a single parent pass on id1 only.
    int id1, id2;
    switch (dataKind) {
        case 0:
            return new NoCreator<DimOutp>(data);
        case 1:
            throw UnknownCreatorClass("CutFrom2D DataCreator not implemented");
        case 2: {
            readParentList(in, id1, id2);
            // Each field is read in its own statement because C++ does not fix the order in which
            // constructor arguments are evaluated; reads placed in the argument list could swap
            // fields.
            const int cutKind = readByte(in);
            const std::int32_t position = readInt32(in);
            return new DataCreator2DFromDim3D(id1, data, cutKind, static_cast<unsigned>(position));
        }
        case 3: {
            readParentList(in, id1, id2);
            const int cutKind = readByte(in);
            const std::int32_t index1 = readInt32(in);
            const std::int32_t index2 = readInt32(in);
            return new DataCreatorCutFromDim4D(id1, data, cutKind, index1, index2);
        }
        case 4:
            return createTwoSeriesCreator(in, data);
        case 5: {
            // The value is not used, but it has to be read to bring the stream to the parent list.
            readInt32(in);      // body version
            readParentList(in, id1, id2);
            CalcTwo2DModelBase * model = createTwoInputModel(in);
            if (model == nullptr)
                throw UnknownCreatorClass("Error while creating calculation model.");
            return new DataCreator2DFromTwo2D(id1, id2, data, model);
        }
        case 6: {
            // An entry is two int32 values, parent id and operator, hence 8 bytes: a count of 3
            // needs 24 bytes. This kind has no separate parent list, as the ids are part of the
            // entries.
            const std::int32_t m = readCount(in, 8);
            std::vector<DataCreator2DFromMultipleDim2D::Operation> operations;
            for (std::int32_t i = 0; i < m; ++i) {
                const std::int32_t id = readInt32(in);
                const std::int32_t op = readInt32(in);
                operations.emplace_back(id, toOperator(op));
            }
            return new DataCreator2DFromMultipleDim2D(operations, data);
        }
        case 7: {
            readParentList(in, id1, id2);
            // The operator is one byte here but an int32 in kind 6; both pass the same range
            // check.
            const Calculate::Operator op = toOperator(readByte(in));
            const double operand = readDouble(in);
            const bool onValues = readByte(in) != 0;
            return new DataCreator2DCalcFromDim2D(id1, data, op, operand, onValues);
        }
        case 8: {
            readParentList(in, id1, id2);
            // The x indices are stored before the y indices, each list with its own count. Both
            // vectors end with this case, so the pointers passed on are valid only during the
            // constructor call.
            const std::vector<unsigned> xIndices = readIndices(in);
            const std::vector<unsigned> yIndices = readIndices(in);
            return new DataCreator3DCutFromDim3D(id1, data, &xIndices, &yIndices);
        }
        case 10: {
            readInt32(in);      // body version
            readParentList(in, id1, id2);
            CalcOne2DModelBase * model = createOneInputModel(in);
            if (model == nullptr)
                throw UnknownCreatorClass("Error while creating calculation model.");
            return new DataCreator2DFromOne2D(id1, data, model);
        }
        default:
            throw UnknownCreatorClass("Unknown creator class");
    }
}

} // namespace morvena_data
