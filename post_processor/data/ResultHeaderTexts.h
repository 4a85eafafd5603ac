#ifndef POST_PROCESSOR_DATA_RESULTHEADERTEXTS_H
#define POST_PROCESSOR_DATA_RESULTHEADERTEXTS_H

#include <string>

#include "base/Unit.h"

namespace DATAIO { class DataIO; }
class DimHeader;

/*! The header texts that the data sets built from version-6 results share. */
namespace result_header_texts {

/*! The unit named \a name; "undefined" when the unit list lacks it. */
ZBL::Unit unitOrUndefined(const std::string & name);
/*! The result's quantity with blanks, tabs and line ends stripped from
    both ends, then " in [", the unit's name, "]". */
std::string quantityTitle(const DATAIO::DataIO & result, const ZBL::Unit & unit);
/*! The parameters every fill from a result sets alike: FileType "Morvena 6
    Output file", Project \a project, CutMode "AREA", TimeMode and IntgMode
    by the result's time and space types ("NONE"/"SINGLE" for unknown ones),
    DataType "SCALAR". */
void setCommonParameters(DimHeader & header, const DATAIO::DataIO & result, const std::string & project);
/*! "<first> m -  <last> m" with the numbers in the base library's text. */
std::string rangeText(double first, double last);

} // namespace result_header_texts

#endif // POST_PROCESSOR_DATA_RESULTHEADERTEXTS_H
