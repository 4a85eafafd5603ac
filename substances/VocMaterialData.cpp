/*
 * Fills one record for a VOC in a material from an entry text by walking through its five lines in
 * order; the position alone tells which value a line holds. Reading stops at the first factor that
 * cannot be converted, with the names already stored.
 */
#include "substances/VocMaterialData.h"

#include <sstream>

#include "base/StringUtils.h"

#include "substances/DatabaseTables.h"

namespace POLLUTANT_LIB {

void VocMaterialData::clear() {
    vocName.clear();
    materialName.clear();
    muFactor = -1e-100;
    partCoeff = -1e-100;
}


bool VocMaterialData::read(const std::string & entry, std::string & errmsg) {
    std::istringstream in(entry);
    bool exhausted = false;
    std::string line;

    SUBSTANCES::next_entry_line(in, line, exhausted);     // the entity line
    SUBSTANCES::next_entry_line(in, line, exhausted);
    // Blanks or a carriage return left at the ends would spoil the exact comparison with
    // VocData::name.
    vocName = ZBL::trim_copy(line, " \t\r");
    SUBSTANCES::next_entry_line(in, line, exhausted);
    materialName = ZBL::trim_copy(line, " \t\r");
    SUBSTANCES::next_entry_line(in, line, exhausted);
    if (!SUBSTANCES::first_number(line, muFactor)) {
        errmsg += "[VocMatData::read]  Error reading diffusion resistance correction factor in VOC-Material-Data entry: \n  "
                + entry + "\n";
        return false;
    }
    SUBSTANCES::next_entry_line(in, line, exhausted);
    if (!SUBSTANCES::first_number(line, partCoeff)) {
        errmsg += "[VocMatData::read]  Error reading partition coefficient in VOC-Material-Data entry: \n  "
                + entry + "\n";
        return false;
    }
    // One flag serves all five line reads and is tested once, after the last.
    if (exhausted) {
        errmsg += "[VocMatData::read]  Missing data in VOC-Material-Data entry: \n  " + entry + "\n";
        return false;
    }
    return true;
}

} // namespace POLLUTANT_LIB
