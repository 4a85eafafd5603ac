#include "post_processor/analysis/dialogs/AbsoluteDataName.h"

#include "base/Exception.h"
#include "base/Path.h"
#include "post_processor/data/DimOutp.h"

std::string absoluteDataName(const DimOutp & data) {
    try {
        return ZBL::Path(data.fileName()).absolutePath().str();
    }
    catch (ZBL::Exception &) {
        return data.fileName();
    }
}
