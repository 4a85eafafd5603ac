/*
 * Moves four option values between MorOutputs and the texts of a dialog, driven by a table whose
 * rows tie a value to its texts, limits and message. texts fills the dialog, check tests what was
 * typed, and store writes it back. store does not test the limits, so check has to succeed first.
 * The thaw-begin rule is copied outside the table.
 */
#include "gui/outputs/OutputOptionsModel.h"

#include "base/Parameter.h"
#include "model/MorOutputs.h"
#include "platform/ValueText.h"

namespace MORVENA {

namespace {

struct Row {
    const char *                    keyword;
    std::string OutputOptionsModel::Texts::*  value;
    std::string OutputOptionsModel::Texts::*  unit;     // null: "---"
    ZBL::Parameter MorOutputs::*    parameter;
    double                          low;
    double                          high;
    const char *                    message;
};

// The limits apply to the value in its base unit, so 0..100 °C is written as 273.15..373.15 K. The
// order of the rows decides which message appears when several values are out of range.
const Row ROWS[] = {
    { "MAX_HYG_RELHUM", &OutputOptionsModel::Texts::maxHyg, &OutputOptionsModel::Texts::maxHygUnit,
      &MorOutputs::maxHygRelHum, 0, 1, "Maximum hygroscopic relative humidity must be between 0..100 % !" },
    { "EXP_REF_TEMPER", &OutputOptionsModel::Texts::offsetTemp, &OutputOptionsModel::Texts::offsetTempUnit,
      &MorOutputs::expRefTemper, 273.15, 373.15, "Temperature offset for expansion calculation must be between 0..100°C !" },
    { "EXP_REF_RELHUM", &OutputOptionsModel::Texts::offsetRH, &OutputOptionsModel::Texts::offsetRHUnit,
      &MorOutputs::expRefRelHum, 0, 1, "Relative humidity offset for expansion calculation must be between 0..100 % !" },
    { "FREEZE_BEGIN", &OutputOptionsModel::Texts::freezeBegin, nullptr, &MorOutputs::freezeBegin, 0, 1,
      "Freeze begin at volume rate must be between 0..1 !" },
};

std::string unitOf(const Row & row, const OutputOptionsModel::Texts & texts) {
    // Values without a unit text use the unit "---", so no unit is read for them.
    return row.unit == nullptr ? std::string("---") : texts.*(row.unit);
}

} // namespace

OutputOptionsModel::Texts OutputOptionsModel::texts(const MorOutputs & outputs) {
    Texts t;
    for (const Row & row : ROWS) {
        const ZBL::Parameter & p = outputs.*(row.parameter);
        t.*(row.value) = PLATFORM::generalFormat(p.get_IO_value());
        if (row.unit != nullptr)
            t.*(row.unit) = p.IO_unit.name();
    }
    t.thawBegin = outputs.thawBegin;
    return t;
}

bool OutputOptionsModel::check(const Texts & texts, std::string & message) {
    message.clear();
    for (const Row & row : ROWS) {
        double value = 0;
        if (!PLATFORM::textToFloat(texts.*(row.value), '.', value))
            return false;
        try {
            // Building the parameter converts the typed number to the base unit: 20 °C becomes
            // 293.15 K and lies within the limits. Both limits themselves are allowed.
            const ZBL::Parameter p(row.keyword, value, unitOf(row, texts));
            if (p.value < row.low || p.value > row.high) {
                message = row.message;
                return false;
            }
        }
        catch (...) {
            return false;
        }
    }
    return true;
}

void OutputOptionsModel::store(const Texts & texts, MorOutputs & outputs) {
    for (const Row & row : ROWS) {
        double value = 0;
        // A text that is no number leaves the stored value unchanged, and the remaining rows are
        // still processed.
        if (!PLATFORM::strToDouble(texts.*(row.value), value))
            continue;
        try {
            (outputs.*(row.parameter)).set(row.keyword, value, unitOf(row, texts));
        }
        catch (...) {
            // an unknown unit leaves the value as it was
        }
    }
    // The rule is stored even when some of the values above were skipped.
    outputs.thawBegin = texts.thawBegin;
}

} // namespace MORVENA
