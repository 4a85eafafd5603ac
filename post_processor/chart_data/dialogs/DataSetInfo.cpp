/*
 * Turns one data set into display texts: a table of ranges, counts and labels per quantity, plus a
 * description of where the data came from. describe fills the first two rows for any kind, then
 * adds what the output type offers, and last asks the creator for its origin. Cells and fields
 * that do not apply keep their initial state, so a partly known data set still gives a usable
 * result. The texts are copies, though describe may make the creator look up its parents on the
 * way.
 */
#include "post_processor/chart_data/dialogs/DataSetInfo.h"

#include "base/Exception.h"
#include "base/Path.h"
#include "platform/ValueText.h"
#include "post_processor/data/ApproxiOutp.h"
#include "post_processor/data/CalculatedCreatorBase.h"
#include "post_processor/data/DataCreatorBase.h"
#include "post_processor/data/DataManager.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Dim4DOutp.h"
#include "post_processor/data/DimHeader.h"
#include "post_processor/data/DimOutp.h"
#include "post_processor/data/DimValue.h"
#include "post_processor/data/FileCreatorBase.h"
#include "post_processor/data/Regression.h"

std::string DataSetInfo::valueText(const DimValue & value) {
    // An invalid value becomes an empty text, so a missing limit shows as a blank cell and not as
    // a number.
    return value.isValid() ? PLATFORM::formatValue(value.value(), true) : std::string();
}

namespace {

std::string countText(std::uint32_t n) {
    return std::to_string(n);
}

} // namespace

DataSetInfo DataSetInfo::describe(DimOutp & data, const kx_lib::DataManager & store) {
    DataSetInfo info;
    info.name = data.name();

    // the first quantity and the second (values of a time series, second
    // coordinate of a profile or field)
    info.cells[RowX][ColMaximum] = valueText(data.maxX());
    info.cells[RowX][ColMinimum] = valueText(data.minX());
    info.cells[RowY][ColMaximum] = valueText(data.maxValue());
    info.cells[RowY][ColMinimum] = valueText(data.minValue());

    const DimHeader & header = data.header();
    switch (header.outputType()) {
    // Time series and approximations share this branch because both hold one list of points: x and
    // y have the same count, and there is no third quantity.
    case 1:
    case 5:
        info.outputType = header.outputType() == 1 ? "2D Output" : "Approximation Output";
        if (header.outputType() == 5) {
            const ApproxiOutp * approximation = dynamic_cast<const ApproxiOutp *>(&data);
            // The model name follows after two spaces. Should the object not be an ApproxiOutp,
            // kind 0 is passed on instead of reading through a null pointer.
            info.outputType += "  " + approximationModelName(approximation ? approximation->modelKind() : 0);
        }
        info.cells[RowX][ColNumber] = countText(data.size());
        info.cells[RowY][ColNumber] = countText(data.size());
        info.cells[RowX][ColLabel] = header.value(DimHeader::X_TITLE);
        info.cells[RowY][ColLabel] = header.value(DimHeader::Y_TITLE);
        break;
    case 2:
        info.outputType = "3D Output";
        // For a profile the two coordinates have counts of their own and the values move to RowZ,
        // whose limits are those of the current selection. If the cast fails, these cells are left
        // alone but the labels below are still filled, since they come from the header.
        if (Dim3DOutp * profile = dynamic_cast<Dim3DOutp *>(&data)) {
            info.cells[RowX][ColNumber] = countText(profile->xCount());
            info.cells[RowY][ColNumber] = countText(profile->yCount());
            info.cells[RowZ][ColMaximum] = valueText(profile->selectedMaxValue());
            info.cells[RowZ][ColMinimum] = valueText(profile->selectedMinValue());
        }
        info.cells[RowX][ColLabel] = header.value(DimHeader::X_TITLE);
        info.cells[RowY][ColLabel] = header.value(DimHeader::Y_TITLE);
        info.cells[RowZ][ColLabel] = header.value(DimHeader::Z_TITLE);
        break;
    case 3:
        info.outputType = "4D Output";
        // A field adds the time row. Its value limits are the global ones, unlike the selected
        // ones of a profile.
        if (const Dim4DOutp * field = dynamic_cast<const Dim4DOutp *>(&data)) {
            info.cells[RowX][ColNumber] = countText(field->xCount());
            info.cells[RowY][ColNumber] = countText(field->yCount());
            info.cells[RowT][ColNumber] = countText(field->timeCount());
            info.cells[RowZ][ColMaximum] = valueText(field->globalMaxValue());
            info.cells[RowZ][ColMinimum] = valueText(field->globalMinValue());
            info.cells[RowT][ColMaximum] = valueText(field->maxTime());
            info.cells[RowT][ColMinimum] = valueText(field->minTime());
        }
        info.cells[RowX][ColLabel] = header.value(DimHeader::X_TITLE);
        info.cells[RowY][ColLabel] = header.value(DimHeader::Y_TITLE);
        info.cells[RowZ][ColLabel] = header.value(DimHeader::Z_TITLE);
        info.cells[RowT][ColLabel] = header.value(DimHeader::T_TITLE);
        break;
    // An unknown type gets no type text, counts or labels, yet the limits set above remain and the
    // creator is still described.
    default:
        break;
    }

    morvena_data::CreatorBase * creator = data.creator();
    // Data without a creator end here with the table filled and the origin left as it was
    // initialised.
    if (creator == nullptr)
        return info;
    const int kind = creator->creatorKind();
    if (kind == 1) {
        // In each of the three branches the page and its texts are set only after the cast
        // succeeds, so a kind number that does not match the object never selects a page without
        // content.
        if (const auto * file = dynamic_cast<const morvena_data::FileCreatorBase *>(creator)) {
            info.creatorPage = FilePage;
            info.creatorType = morvena_data::creatorKindText(1);
            info.fileKind = morvena_data::fileKindText(file->fileKind());
            try {
                // Shown as an absolute path where possible; a name that cannot be resolved is
                // shown as stored, so the user still sees it.
                info.fileName = ZBL::Path(file->fileName()).absolutePath().str();
            } catch (const ZBL::Exception &) {
                info.fileName = file->fileName();
            }
        }
    } else if (kind == 2) {
        if (const auto * calculated = dynamic_cast<const morvena_data::CalculatedCreatorBase *>(creator)) {
            info.creatorPage = CalculatedPage;
            info.creatorType = morvena_data::creatorKindText(2);
            info.calculatedKind = morvena_data::arrayKindText(calculated->arrayKind());
        }
    } else if (kind == 3) {
        if (auto * derived = dynamic_cast<morvena_data::DataCreatorBase *>(creator)) {
            info.creatorPage = DataPage;
            info.creatorType = morvena_data::creatorKindText(3);
            info.dataKind = morvena_data::dataKindText(derived->dataKind());
            // The parents are looked up among the store's data sets only while the list is empty,
            // so a list found earlier is used again. A creator whose search finds nothing is
            // searched again on the next call.
            if (derived->parents().empty())
                derived->findParents(store.dataSets());
            for (const DimOutp * parent : derived->parents())
                if (parent != nullptr)
                    info.parents.push_back(parent->name());
        }
    }
    return info;
}
