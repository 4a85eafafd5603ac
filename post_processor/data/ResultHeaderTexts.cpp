/*
 * Turns the description of a read result into header text for a data set: unit names are resolved
 * through the shared unit list, titles combine quantity and unit, and the numeric time and space
 * types become mode words. Nothing is kept between calls except the constant word tables.
 */
#include "post_processor/data/ResultHeaderTexts.h"

#include "base/StringUtils.h"
#include "base/UnitList.h"
#include "post_processor/data/DimHeader.h"
#include "results/DataIO.h"

namespace result_header_texts {

ZBL::Unit unitOrUndefined(const std::string & name) {
    const ZBL::UnitData * data = ZBL::UnitList::instance().find(name);
    return data != nullptr ? ZBL::Unit(data->id) : ZBL::Unit();
}

std::string quantityTitle(const DATAIO::DataIO & result, const ZBL::Unit & unit) {
    return ZBL::trim_copy(result.quantity, " \t\r\n") + " in [" + unit.name() + "]";
}

void setCommonParameters(DimHeader & header, const DATAIO::DataIO & result, const std::string & project) {
    static const char * const TIME_MODES[] = { "NONE", "MEAN", "INTEGRAL" };
    static const char * const INTG_MODES[] = { "SINGLE", "MEAN", "INTEGRAL" };
    // The types become plain integers so that their range can be tested before they index the
    // tables. A space type of 1 gives "MEAN", while 3 or -1 falls back to "SINGLE".
    const int timeType = static_cast<int>(result.timeType);
    const int spaceType = static_cast<int>(result.spaceType);
    header.setParameter(DimHeader::FILE_TYPE, "Morvena 6 Output file", false);
    header.setParameter(DimHeader::PROJECT, project, false);
    header.setParameter(DimHeader::CUT_MODE, "AREA", false);
    header.setParameter(DimHeader::TIME_MODE, timeType >= 0 && timeType <= 2 ? TIME_MODES[timeType] : "NONE", false);
    header.setParameter(DimHeader::INTG_MODE, spaceType >= 0 && spaceType <= 2 ? INTG_MODES[spaceType] : "SINGLE",
                        false);
    header.setParameter(DimHeader::DATA_TYPE, "SCALAR", false);
}

std::string rangeText(double first, double last) {
    return ZBL::val2string<double>(first) + " m -  " + ZBL::val2string<double>(last) + " m";
}

} // namespace result_header_texts
