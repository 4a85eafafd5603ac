/*
 * Turns the sampled curves of one material into one output file per checked function.
 * setMaterial() comes first: it samples the curves that the material's tightness flags allow and
 * notes their keys as enabled. create() then derives the folders from the project file and calls
 * writeFunctionFile() for each checked key, which registers the curve in dataManager and writes it
 * from there. One key string selects the curve, its units and the file name. A failed function is
 * recorded in the Result and the loop goes on.
 */
#include "gui/materials/MaterialFunctionsExport.h"

#include "base/Exception.h"
#include "base/Message.h"
#include "base/Unit.h"
#include "base/UnitVector.h"
#include "model/MaterialDescription.h"
#include "post_processor/data/Dim2DOutp.h"

namespace MORVENA {

namespace {

const char * const FUNCTION_ID = "Tfrm_materialFunctionsKurvex::btn_createClick";

void report(const std::string & text) {
    ZBL::message(text, ZBL::MSG_ERROR, FUNCTION_ID, -1);
}

} // namespace

// Each key must be spelled as in setMaterial() and in the curve map, since it is looked up by
// plain string comparison.
const std::vector<MaterialFunctionsExport::ExportKey> & MaterialFunctionsExport::exportOrder() {
    static const std::vector<ExportKey> order = {
        {"Thetal(pC)", "Cannot create ThetaL_pC function.\n"},
        {"pC(Thetal)", "Cannot create pC_Thetal function.\n"},
        {"Dpc(Thetal)", "Cannot create DpC_Thetal function.\n"},
        {"Thetal(RH)", "Cannot create Thetal_RH function.\n"},
        {"RH(Thetal)", "Cannot create RH_Thetal function.\n"},
        {"Kl(Thetal)", "Cannot create Kl_Thetal function.\n"},
        {"Psi(Thetal)", "Cannot create Psi_Thetal function.\n"},
        {"Dl(Thetal)", "Cannot create Dl_Thetal function.\n"},
        {"Kv(Thetal)", "Cannot create Kv_Thetal function.\n"},
        {"Dv(Thetal)", "Cannot create Dv_Thetal function.\n"},
        {"lambda(Thetal)", "Cannot create Lambda_Thetal function.\n"},
        {"lambda(T)", "Cannot create Lambda_T function.\n"},
        {"Kg(Thetal)", "Cannot create Kg_Thetal function.\n"},
        {"Mew(RH)", "Cannot create Mew_RH function.\n"},
        {"Kl(pC)", "Cannot create Kl_pC function.\n"},
    };
    return order;
}

// The old material, enabled keys and curves are dropped before anything can fail, so a false
// return leaves no curves of the previous material behind. A vapour-tight material that is not
// air-tight, for example, ends with four keys: the three enabled for every material and, if its
// curve can be sampled, Kg(Thetal).
bool MaterialFunctionsExport::setMaterial(MaterialDescription * material) {
    m_material = nullptr;
    m_enabled.clear();
    curves.clear();
    if (material == nullptr)
        return false;
    try {
        material->prepareCalculation();
    }
    catch (ZBL::Exception &) {
        return false;
    }
    m_material = material;
    const MM::Material & m = *material;
    const unsigned int flags = m.m_identification.flags;
    MaterialFunctionCurves::thermalCurves(m, curves);
    m_enabled.insert({"lambda(Thetal)", "lambda(T)", "Mew(RH)"});
    // A failing air curve costs only Kg(Thetal): the key is inserted after the sampling, so an
    // exception skips it and the other groups still follow.
    if ((flags & MM::MaterialIdentification::AIR_TIGHT) == 0) {
        try {
            MaterialFunctionCurves::airCurve(m, curves);
            m_enabled.insert("Kg(Thetal)");
        }
        catch (...) {
        }
    }
    if ((flags & MM::MaterialIdentification::VAPOR_TIGHT) == 0) {
        MaterialFunctionCurves::storageCurves(m, curves);
        // Scaling works on the storage curves just sampled, so it has to follow storageCurves().
        MaterialFunctionCurves::scaleStorageCurves(m, curves);
        MaterialFunctionCurves::vapourCurves(m, curves);
        m_enabled.insert({"Thetal(pC)", "pC(Thetal)", "Thetal(RH)", "RH(Thetal)", "Kv(Thetal)", "Dv(Thetal)",
                          "Dpc(Thetal)"});
        // This flag is asked only inside the vapour branch, so a vapour-tight material gets no
        // liquid functions even when it is not marked water-tight.
        if ((flags & MM::MaterialIdentification::WATER_TIGHT) == 0) {
            MaterialFunctionCurves::liquidCurves(m, curves);
            MaterialFunctionCurves::dlCurve(m, curves);
            m_enabled.insert({"Kl(Thetal)", "Dl(Thetal)", "Kl(pC)", "Psi(Thetal)"});
        }
    }
    return true;
}

// Works byte by byte, then trims: "Brick (old) 20%" first becomes "Brick__old__20_" and is
// returned as "Brick__old__20". A name made up only of replaced characters or underscores gives an
// empty string.
std::string MaterialFunctionsExport::safeFolderName(const std::string & name) {
    std::string s = name;
    for (char & ch : s) {
        // Through unsigned char a byte above 127 becomes 128 to 255 instead of a negative value. A
        // two-byte UTF-8 letter gives two underscores.
        const unsigned int c = static_cast<unsigned char>(ch);
        const bool keep = c == 0 || c == 20 || (c >= 48 && c <= 57) || (c >= 65 && c <= 90) || c == 95 ||
                          (c >= 97 && c <= 122);
        if (!keep)
            ch = '_';
    }
    const std::string strip = "\t _";
    const std::size_t first = s.find_first_not_of(strip);
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = s.find_last_not_of(strip);
    return s.substr(first, last - first + 1);
}

bool MaterialFunctionsExport::writeFunctionFile(const std::string & key, const ZBL::Path & materialFolder,
                                                const std::string & projectName, std::string & errorText)
{
    const MaterialFunctionCurves::Curve & curve = curves[key];
    // create() does not ask enabled(), so a checked key without samples is caught here, before a
    // data set is added.
    if (curve.x.empty()) {
        errorText = "x-data empty.";
        return false;
    }
    const MaterialFunctionCurves::KeyInfo * info = MaterialFunctionCurves::keyInfo(key);
    if (info == nullptr) {
        errorText = "Unknown function '" + key + "'.";
        return false;
    }
    const ZBL::Unit xUnit(info->xUnit);
    const ZBL::Unit yUnit(info->yUnit);
    const ZBL::UnitVector x(curve.x.begin(), curve.x.end(), xUnit);
    const ZBL::UnitVector y(curve.y.begin(), curve.y.end(), yUnit);
    std::string managerText;
    const int id = dataManager.addFromArrays(x, y, key, managerText);
    if (id < 0) {
        errorText = "Cannot create data set.\n" + managerText;
        return false;
    }
    // The material folder is made on demand, by the first curve that gets this far. The second
    // test decides, not the return value of makePath().
    if (!materialFolder.isDirectory())
        materialFolder.makePath();
    if (!materialFolder.isDirectory()) {
        errorText = "Output director not valid:\n'" + materialFolder.str() + "'";
        return false;
    }
    Dim2DOutp * data = dataManager.data2D(id);
    if (data == nullptr) {
        errorText = "Cannot get data from data manager.";
        return false;
    }
    const std::string dataName = projectName + "__" + (m_material != nullptr ? m_material->name() : std::string());
    data->setName(dataName);
    data->setSourceText(dataName);
    DimHeader & h = data->header();
    h.setParameter(1, "Morvena 5 Output file", false);
    h.setParameter(2, projectName, false);
    h.setParameter(3, "D1X", false);
    h.setParameter(4, "2D", false);
    h.setParameter(5, "SCALAR", false);
    h.setParameter(6, "AREA", false);
    h.setParameter(7, "NONE", false);
    h.setParameter(8, "NONE", false);
    h.setParameter(9, "SINGLE", false);
    h.setParameter(10, std::string("x in [") + info->xUnit + "]", false);
    h.setParameter(11, std::string("y in [") + info->yUnit + "]", false);
    std::string writeText;
    if (!dataManager.writeData(id, materialFolder / (key + ".out"), writeText, 2)) {
        errorText = writeText;
        return false;
    }
    return true;
}

MaterialFunctionsExport::Result MaterialFunctionsExport::create(const ZBL::Path & projectFile,
                                                                const std::set<std::string> & checked)
{
    Result result;
    // Stays true on every early return and is cleared only once the export folder exists.
    result.stopped = true;
    if (m_material == nullptr || !projectFile.isValid()) {
        report("No valid material or project");
        return result;
    }
    std::string projectName;
    ZBL::Path projectFolder;
    try {
        projectName = projectFile.filename().withoutExtension().str();
        projectFolder = projectFile.absolutePath().parentPath();
    }
    catch (ZBL::Exception & ex) {
        // Going on would write below the working directory.
        report(std::string("Error while setting output path") + ex.what());
        return result;
    }
    ZBL::Path exportFolder = projectFolder / projectName;
    exportFolder.addExtension("materials");
    if (!exportFolder.makePath() && !exportFolder.isDirectory()) {
        report("Cannot create path: " + exportFolder.str());
        return result;
    }
    result.stopped = false;
    const ZBL::Path materialFolder = exportFolder / safeFolderName(m_material->name());
    result.materialFolder = materialFolder.str();
    // Files and messages follow exportOrder(), not the sorting of the set, and a checked key
    // missing from that list is passed over.
    for (const ExportKey & k : exportOrder()) {
        if (checked.count(k.key) == 0)
            continue;
        std::string errorText;
        if (writeFunctionFile(k.key, materialFolder, projectName, errorText))
            ++result.written;
        else {
            // Joins the fixed start, which ends in a line break, and the reason, as in "Cannot
            // create Kl_pC function." followed by "x-data empty."
            result.failures.push_back(k.failure + errorText);
            report(result.failures.back());
        }
    }
    return result;
}

// Does not look at stopped, so it suits only a Result whose folder was set. With 5 checked and 2
// failures the text adds "3 of 5 files written. Failed:" and one entry per failure.
std::string MaterialFunctionsExport::resultText(const Result & result, std::size_t checkedCount) {
    std::string text = "Data files for material functions were created in directory:\n" + result.materialFolder;
    if (!result.failures.empty()) {
        text += "\n\n" + std::to_string(result.written) + " of " + std::to_string(checkedCount) +
                " files written. Failed:";
        for (const std::string & f : result.failures)
            text += "\n" + f;
    }
    return text;
}

} // namespace MORVENA
