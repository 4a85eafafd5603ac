/*
 * Overwrites single parameters of an existing header, one call each, so entries that are not named
 * here are left as the caller had them.
 */
#include "post_processor/data/DerivedHeader.h"

#include "post_processor/data/DimHeader.h"

void setDerivedHeader(DimHeader & header, const DimHeader & source, const std::string & xTitle,
                      const std::string & yTitle, const std::string & fileType)
{
    header.setParameter(DimHeader::PRESENTATION, "2D", false);
    header.setParameter(DimHeader::X_TITLE, xTitle, false);
    header.setParameter(DimHeader::Y_TITLE, yTitle, false);
    header.setParameter(DimHeader::CUT_MODE, "AREA", false);
    header.setParameter(DimHeader::FILE_TYPE, fileType, false);
    // Copied by index from source, so a further inherited parameter needs only another entry here.
    for (int p : {DimHeader::PROJECT, DimHeader::TIME_MODE, DimHeader::TIME_FORMAT, DimHeader::INTG_MODE,
                  DimHeader::DATA_TYPE})
        header.setParameter(p, source.value(p), false);
}
