/*
 * Reads a VOC database into the library and answers the dialog's questions from it: names,
 * materials, coefficients and records. read() has to come first, because it fills both the library
 * and the two name lists whose positions serve as indices into the library's coefficient matrix.
 * VocChartModel keeps no state; it turns one VOC record into chart points, and these into an axis
 * limit and clipboard text.
 */
#include "gui/simulation/PollutantOptionsModel.h"

#include <algorithm>
#include <iomanip>
#include <locale>
#include <sstream>

#include "platform/ValueText.h"

namespace MORVENA {

const char * const PollutantOptionsModel::NO_VOC = "<none available/update DB first>";

namespace {

// The classic locale keeps the decimal point whatever the user's regional settings are. Without a
// fixed format, trailing zeros are dropped, so 0.5 stays "0.5".
std::string significant(double value, int digits) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::setprecision(digits) << value;
    return out.str();
}

// Text that is already wide enough is returned uncut; the test also keeps the unsigned subtraction
// from wrapping around.
std::string leftAligned(const std::string & text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

void addOnce(std::vector<std::string> & list, const std::string & name) {
    if (std::find(list.begin(), list.end(), name) == list.end())
        list.push_back(name);
}

} // namespace

PollutantOptionsModel::ReadResult PollutantOptionsModel::read(const std::string & file) {
    ReadResult r;
    // The placeholder stays the only entry on both early returns and for a database without VOC
    // data.
    r.vocs.push_back(NO_VOC);
    if (file.empty())
        return r;
    std::string error;
    if (!library.readDatabase(ZBL::Path(file), error)) {
        r.consoleText = error;
        r.status = "Error reading pollutant/VOC lib!";
        return r;
    }
    r.ok = true;
    r.status = "VOC-Database successfully read, it contains " + std::to_string(library.m_vocData.size())
               + " VOC data sets and " + std::to_string(library.m_vocMaterialData.size())
               + " VOC-Material data sets)";
    if (!library.m_vocData.empty()) {
        r.vocs.clear();
        for (const POLLUTANT_LIB::VocData & v : library.m_vocData)
            r.vocs.push_back(v.name);
    }
    // Cleared only after the file was read, so a failed read leaves the old names in place.
    vocNames.clear();
    materialNames.clear();
    // These names come from the VOC-material records, while the shown list comes from the VOC
    // records. A VOC without material data is therefore listed, but coefficients() returns false
    // for it.
    for (const POLLUTANT_LIB::VocMaterialData & m : library.m_vocMaterialData) {
        addOnce(vocNames, m.vocName);
        addOnce(materialNames, m.materialName);
    }
    error.clear();
    bool initialised = false;
    // init() can report failure by returning false or by throwing; both end in the same branch
    // below, with the text in error.
    try {
        initialised = library.init(vocNames, materialNames, false, error);
    }
    catch (std::exception & ex) {
        error = ex.what();
    }
    if (!initialised) {
        r.ok = false;
        r.consoleText = error;
        r.status = "Error initializing pollutant/VOC lib!";
    }
    return r;
}

std::vector<std::string> PollutantOptionsModel::materialsOf(const std::string & voc) const {
    std::vector<std::string> materials;
    for (const POLLUTANT_LIB::VocMaterialData & m : library.m_vocMaterialData)
        if (m.vocName == voc)
            materials.push_back(m.materialName);
    return materials;
}

bool PollutantOptionsModel::coefficients(const std::string & voc, const std::string & material,
                                         std::string & muFactor, std::string & partCoeff) const {
    // The position in each list is the matrix index, since init() received the same lists in the
    // same order. Reordering either list without another init() would pair names with the wrong
    // coefficients.
    const auto v = std::find(vocNames.begin(), vocNames.end(), voc);
    const auto m = std::find(materialNames.begin(), materialNames.end(), material);
    if (v == vocNames.end() || m == materialNames.end())
        return false;
    try {
        const unsigned int vi = static_cast<unsigned int>(v - vocNames.begin());
        const unsigned int mi = static_cast<unsigned int>(m - materialNames.begin());
        muFactor = significant(library.muFactor(vi, mi), 15);
        partCoeff = significant(library.partC(vi, mi), 15);
    }
    catch (std::exception &) {
        return false;
    }
    return true;
}

// The result points into library.m_vocData, so do not keep it across another read().
const POLLUTANT_LIB::VocData * PollutantOptionsModel::vocData(const std::string & voc) const {
    for (const POLLUTANT_LIB::VocData & v : library.m_vocData)
        if (v.name == voc)
            return &v;
    return nullptr;
}

std::string PollutantOptionsModel::vocNameToStore(const std::string & listText, const std::string & previous) {
    return listText == NO_VOC ? previous : listText;
}

std::vector<VocChartPoint> VocChartModel::points(const POLLUTANT_LIB::VocData & voc) {
    std::vector<VocChartPoint> result;
    const std::vector<double> & x = voc.rhosatSpline.x();
    const std::vector<double> & y = voc.rhosatSpline.y();
    if (x.empty() || x.size() != y.size())
        return result;
    for (std::size_t i = 0; i < x.size(); ++i)
        result.push_back({ x[i] - 273.15, y[i] });
    return result;
}

// The search starts at 0, so no points give 0 and negative values have no effect; a largest y of
// 20 gives 21.
double VocChartModel::axisMaximum(const std::vector<VocChartPoint> & points) {
    double m = 0;
    for (const VocChartPoint & p : points)
        m = std::max(m, p.y);
    return 1.05 * m;
}

std::string VocChartModel::dairLabel(const POLLUTANT_LIB::VocData & voc) {
    if (voc.dairSpline.empty() || voc.dairSpline.y().empty())
        return std::string();
    return PLATFORM::generalFormat(voc.dairSpline.y().front());
}

std::string VocChartModel::clipboardText(const std::vector<VocChartPoint> & points, const std::string & xTitle,
                                         const std::string & yTitle) {
    std::string text = leftAligned(xTitle, 20) + " \t" + leftAligned(yTitle, 20) + "\n";
    // A negative number with 14 digits and a two-digit exponent, such as -1.2345678901234e-05,
    // just fills the 20 characters.
    for (const VocChartPoint & p : points)
        text += leftAligned(significant(p.x, 14), 20) + " \t" + leftAligned(significant(p.y, 14), 20) + "\n";
    return text;
}

} // namespace MORVENA
