/*
 * Holds one material while it is viewed or edited, turns it into the texts of a tree, form pages
 * and function tables, and writes the entered values back into it. startShowing() loads the
 * material and resets the change marks, and the reading methods then work from that one member. An
 * edit runs in two steps: frameChanged(3) announces it and blocks OK, one of the apply methods
 * checks and stores the input, and modified() records the result and releases OK. The apply
 * methods do not set the change marks themselves, so the caller has to do that. On closing,
 * answer() and closeQuery() evaluate those marks.
 */
#include "gui/materials/MaterialEditModel.h"

#include <cmath>
#include <sstream>

#include "base/CheckedMath.h"
#include "base/Exception.h"
#include "base/Message.h"
#include "base/StringUtils.h"
#include "gui/materials/MaterialEditQuestions.h"
#include "materials/KeywordList.h"
#include "materials/MaterialFunctors.h"
#include "platform/NumberText.h"
#include "platform/ValueText.h"

namespace MORVENA {

namespace {

// Indexed by ParameterRef::group, so the order storage, transport, mechanical has to match the
// group numbers given out by parameterOf() and the arrays chosen in parameter().
const char * const GROUP_ENUMS[3] = {"Material::ParaStorage", "Material::ParaTransport", "Material::ParaMechanical"};

/*! Identification entries: keyword text in the tree. */
const char * const IDENT_KEYWORDS[10] = {"NAME:Assignment", "NAME:English", "NAME:German", "PRODUCER",
                                         "PRODUCT_ID", "LABORATORY", "CATEGORY", "COMMENTS", "DATE", "COUNTRY"};

// The flag is a bit mask, not a bit number; callers that hold a tree index must shift first, as
// flagText() does.
bool has(const MM::Material & m, unsigned int flag) {
    return (m.m_identification.flags & flag) != 0;
}

// Strips line ends from the end only; blanks and line breaks inside the text stay. parameterText()
// uses it to turn written output into a single tree line.
std::string chop(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
        s.pop_back();
    return s;
}

} // namespace

// nameAssignment takes no part in the comparison, so two contents that differ only in that name
// count as equal here.
bool MaterialEditModel::IdentContent::differs(const IdentContent & o) const {
    return nameEnglish != o.nameEnglish || nameGerman != o.nameGerman || producer != o.producer ||
           productId != o.productId || laboratory != o.laboratory || comments != o.comments ||
           category1 != o.category1 || category2 != o.category2 || category3 != o.category3;
}

MaterialEditModel::MaterialEditModel() = default;

// --- showing ---

void MaterialEditModel::startShowing(const MaterialDescription & m, bool allowEdit) {
    // All change marks and both button states are reset together with the material, because
    // answer(), closeQuery() and modificationStates() would otherwise report edits of the material
    // shown before.
    material = m;
    editAllowed = allowEdit;
    dataChanged = colorChanged = nameChanged = false;
    okEnabled = false;
    modifyEnabled = false;
}

// Translates a page's notification code into button states and change marks. Codes 0 and 4 only
// switch both buttons off and keep marks already set, so an earlier colour or name change still
// counts. Unknown codes change nothing, and the result is 0 in every case.
int MaterialEditModel::frameChanged(int code) {
    switch (code) {
    case 0:
    case 4:
        modifyEnabled = false;
        okEnabled = false;
        break;
    case 1:
        okEnabled = true;
        colorChanged = true;
        break;
    case 2:
        okEnabled = true;
        nameChanged = true;
        break;
    // An edit of the data is pending but not yet stored: OK stays off until the change has been
    // applied and modified() turns it on again.
    case 3:
        modifyEnabled = true;
        okEnabled = false;
        dataChanged = true;
        break;
    default:
        break;
    }
    return 0;
}

// Only one code can be returned, so data wins over colour and colour over name: with both colour
// and name changed the answer is 1. modificationStates() gives the full set where the combination
// matters. Closing without OK yields 0 whatever was changed.
int MaterialEditModel::answer(bool closedWithOk) const {
    if (!closedWithOk)
        return 0;
    if (dataChanged)
        return 3;
    if (colorChanged)
        return 1;
    if (nameChanged)
        return 2;
    return 0;
}

std::set<int> MaterialEditModel::modificationStates() const {
    std::set<int> s;
    if (colorChanged)
        s.insert(COLOR_CHANGED);
    if (nameChanged)
        s.insert(NAME_CHANGED);
    if (dataChanged)
        s.insert(DATA_CHANGED);
    return s;
}

// Acts only when changed data of a file-based material is confirmed with OK while a project is
// open. A true result means the user was informed and the material has lost its file path; in
// every other case the material stays as it is. A colour or name change alone does not get this
// far, because dataChanged is required.
bool MaterialEditModel::closeQuery(bool closedWithOk, bool projectOpen, MaterialEditQuestions & questions) {
    if (!projectOpen || !closedWithOk || !dataChanged || !okEnabled || material.filePath().str().empty())
        return false;
    questions.information("Attention - modified DataBase-Material",
                          "The material data will be saved into your project file!");
    // An empty path is how a material stored in the project is recognised, see storageLabel().
    // Without this step the edited data would still be labelled as a link to the database file.
    material.setFilePath(ZBL::Path());
    return true;
}

std::string MaterialEditModel::caption(bool modifiedMark) const {
    return std::string(editAllowed ? "Edit material - [" : "View material - [") + material.name() +
           (modifiedMark ? "]*" : "]");
}

// Counterpart of frameChanged(3), with the button states reversed: the pending edit is now in the
// material, so OK is released and there is nothing left to apply.
void MaterialEditModel::modified() {
    dataChanged = true;
    okEnabled = true;
    modifyEnabled = false;
}

// --- tree ---

std::string MaterialEditModel::languageText(const ZBL::MultiLanguageString & s, const std::string & lang) {
    // The raw text is used only when it carries no language encoding. A plain name therefore
    // appears for every language asked for, while an encoded text that lacks the language gives an
    // empty result rather than showing its encoding.
    std::string t = s.string(lang, false);
    if (t.empty() && !isMultiLanguageText(s.encodedString()))
        t = s.encodedString();
    return t;
}

// Index numbers follow IDENT_KEYWORDS, so both have to change together. The two name entries have
// fixed languages, while most of the other texts follow the language member; an index outside 0 to
// 9 gives an empty text.
std::string MaterialEditModel::identText(int typeIndex) const {
    const MM::MaterialIdentification & id = material.m_identification;
    std::string value;
    switch (typeIndex) {
    case 0: value = material.name(); break;
    case 1: value = languageText(id.name, "en"); break;
    case 2: value = languageText(id.name, "de"); break;
    case 3: value = languageText(id.producer, language); break;
    case 4: value = languageText(id.productId, language); break;
    case 5: value = languageText(id.laboratory, language); break;
    case 6: value = id.category.name(language); break;
    case 7: value = languageText(id.comments, language); break;
    case 8: value = id.date; break;
    case 9: value = id.country; break;
    default: return std::string();
    }
    // The bare keyword stands for an empty value. tree() compares the text with the keyword to
    // find unset entries, so adding anything to the keyword here would make them look filled.
    const std::string kw = IDENT_KEYWORDS[typeIndex];
    return value.empty() ? kw : kw + " = " + value;
}

std::string MaterialEditModel::flagKeyword(int bit) {
    return MM::KeywordList::Keyword("MaterialIdentification::Flags", bit);
}

std::string MaterialEditModel::flagDescription(int bit) {
    return MM::KeywordList::Description("MaterialIdentification::Flags", bit);
}

// The tree index is the bit number: index 3 gives the mask 1 << 3 = 8, and this mask is what the
// keyword list and the flag test expect.
std::string MaterialEditModel::flagText(int typeIndex) const {
    const int bit = 1 << typeIndex;
    return flagKeyword(bit) + " = " + (has(material, bit) ? "true" : "false");
}

// Maps the 18 consecutive tree positions to a group and an index within it: 9 becomes transport
// index 2 and 16 becomes mechanical index 1. Position 14 is named explicitly instead of being
// computed from the range before it. For other numbers the default ParameterRef is returned;
// applyParameter() takes a negative index as "not found".
MaterialEditModel::ParameterRef MaterialEditModel::parameterOf(int typeIndex) {
    ParameterRef r;
    if (typeIndex >= 0 && typeIndex <= 6) {
        r.group = 0;
        r.index = typeIndex;
    }
    else if (typeIndex >= 7 && typeIndex <= 13) {
        r.group = 1;
        r.index = typeIndex - 7;
    }
    else if (typeIndex == 14) {
        r.group = 1;
        r.index = MM::Material::MP_LAMBDA_DESIGN;
    }
    else if (typeIndex >= 15 && typeIndex <= 17) {
        r.group = 2;
        r.index = typeIndex - 15;
    }
    return r;
}

// Neither the group nor the index is checked here or in the two methods below, so the reference
// must come from a tree position that parameterOf() knows.
std::string MaterialEditModel::parameterKeyword(const ParameterRef & ref) {
    return MM::KeywordList::Keyword(GROUP_ENUMS[ref.group], ref.index);
}

std::string MaterialEditModel::parameterUnit(const ParameterRef & ref) {
    return MM::KeywordList::Unit(GROUP_ENUMS[ref.group], ref.index);
}

std::string MaterialEditModel::parameterDescription(const ParameterRef & ref) {
    return MM::KeywordList::Description(GROUP_ENUMS[ref.group], ref.index);
}

// Any group other than 0 and 1 ends in the mechanical array and the index is used unchecked, which
// is why applyParameter() tests for a negative index before calling this.
ZBL::Parameter & MaterialEditModel::parameter(const ParameterRef & ref) {
    if (ref.group == 0)
        return material.m_paraStorage[ref.index];
    if (ref.group == 1)
        return material.m_paraTransport[ref.index];
    return material.m_paraMechanical[ref.index];
}

// An empty name marks a parameter as not set. It then yields the keyword alone, which tree()
// recognises as an entry without a value.
std::string MaterialEditModel::parameterText(int typeIndex) const {
    const ParameterRef ref = parameterOf(typeIndex);
    // The cast only reuses the non-const accessor; the result is bound to a const reference and
    // read.
    const ZBL::Parameter & p = const_cast<MaterialEditModel *>(this)->parameter(ref);
    if (p.name.empty())
        return parameterKeyword(ref);
    std::ostringstream os;
    p.write(os, 0, 10, true);
    return chop(os.str());
}

std::string MaterialEditModel::parameterValueText(const ParameterRef & ref) const {
    const ZBL::Parameter & p = const_cast<MaterialEditModel *>(this)->parameter(ref);
    return p.name.empty() ? std::string() : PLATFORM::FloatToStr(p.value);
}

// The position in this table is the row number used throughout the class: function(),
// functionEntry(), functionView() and the row tests in applyParameter() and applyFunction() depend
// on this order. The last two values of a row are the flag that puts the curve out of use (0 for
// none) and whether the tree shows a DEFAULT entry when the curve is empty.
const std::vector<MaterialEditModel::FunctionInfo> & MaterialEditModel::functions() {
    using MI = MM::MaterialIdentification;
    static const std::vector<FunctionInfo> table = {
        {"Thetal(pC)", " - Water retention curve", "Water retention curve of ", "log10(capillary pressure [Pa])",
         "water content [m3/m3]", "Use Theta_EFF to scale this function.", 0, false},
        {"pC(Thetal)", " - Rev. water retention curve", "Reverse water retention curve of ", "water content [m3/m3]",
         "log10(capillary pressure [Pa])", "Use Theta_EFF to scale this function.", 0, false},
        {"Thetal(RH)", " - Sorption isotherm", "Sorption isotherm of ", "relative humidity [%]",
         "water content [m3/m3]", "Use Theta_EFF to scale this function.", 0, false},
        {"Kl(Thetal)", " - Liquid water conductivity", "Liquid water conductivity of ", "water content [m3/m3]",
         "log10(liquid water conductivity Kl [s])", "Use Theta_EFF and AW to scale this function.", MI::WATER_TIGHT,
         false},
        {"Dl(Thetal)", " - Liquid water diffusivity", "Liquid water diffusivity of ", "water content [m3/m3]",
         "log10(liquid water diffusivity Dl [m2/s])", "Use Theta_EFF and AW to scale this function.",
         MI::WATER_TIGHT, false},
        {"Kv(Thetal)", " - Water vapor permeability", "Water vapor permeability of ", "water content [m3/m3]",
         "log10(water vapor permeability Kv [s])", "Use Theta_POR and MEW to scale this function.",
         MI::VAPOR_TIGHT, false},
        {"Mew(RH)", " - Moisture depending Mew value", "Mew value of ", "relative humidity [-]", "Mew [-])",
         "Use Theta_POR and MEW to scale this function.", MI::VAPOR_TIGHT, false},
        {"lambda(Thetal)", " - Thermal conductivity", "Thermal conductivity of ", "water content [m3/m3]",
         "thermal conductivity lambda [W/mK]", "Use LAMBDA to scale this function.", 0, true},
        {"lambda(T)", " - Thermal conductivity", "Thermal conductivity of ", "temperature [C]",
         "thermal conductivity lambda [W/mK]", "Use LAMBDA to scale this function.", 0, false},
        {"Kg(Thetal)", " - Air permeability", "Air permeability of ", "water content [m3/m3]",
         "air permeability Kg [s]", "Use KG to scale this function.", MI::AIR_TIGHT, true},
    };
    return table;
}

// Searches for the key anywhere in the node text, so the prefix and suffix added by
// functionEntry() do not matter: "DEFAULT lambda(Thetal) - Thermal conductivity" gives row 7. The
// result is -1 when no key occurs, and callers must test for it before using the row.
int MaterialEditModel::functionRowOf(const std::string & nodeText) {
    // The sorption isotherm is tested first, as the page's table lists it.
    static const int order[] = {2, 0, 1, 3, 4, 5, 6, 7, 8, 9};
    for (int row : order)
        if (nodeText.find(functions()[row].key) != std::string::npos)
            return row;
    return -1;
}

// Rows 3, 4 and 5 hold log10 values on their y axis, so code that needs the coefficient itself has
// to raise 10 to the stored value. Transport curves come from the first element of their arrays.
// Each number without its own case ends at the air permeability curve, so a row of -1 must be
// caught beforehand.
ZBL::LinearSpline & MaterialEditModel::function(int row) {
    switch (row) {
    case 0: return material.m_moistureStorage.functions[MM::MoistureStorage::F_THETA_L_PC_DE];
    case 1: return material.m_moistureStorage.functions[MM::MoistureStorage::F_PC_THETA_L_DE];
    case 2: return material.m_moistureStorage.functions[MM::MoistureStorage::F_THETA_L_RH];
    case 3: return material.m_moistureTransport[0].functions[MM::MoistureTransport::F_LGKL_THETA_L];
    case 4: return material.m_moistureTransport[0].functions[MM::MoistureTransport::F_LGDL_THETA_L];
    case 5: return material.m_moistureTransport[0].functions[MM::MoistureTransport::F_LGKV_THETA_L];
    case 6: return material.m_moistureTransport[0].functions[MM::MoistureTransport::F_MEW_RH];
    case 7: return material.m_thermalTransport[0].functions[MM::ThermalTransport::F_LAMBDA_THETA_L];
    case 8: return material.m_thermalTransport[0].functions[MM::ThermalTransport::F_LAMBDA_T];
    default: return material.m_airTransport[0].functions[MM::AirTransport::F_KG_THETA_L];
    }
}

const ZBL::LinearSpline & MaterialEditModel::function(int row) const {
    return const_cast<MaterialEditModel *>(this)->function(row);
}

// Distinguishes three states: a curve with points, an empty curve for which a default is
// announced, and a missing one. Image 2 marks only the last, and tree() uses it to leave such
// entries out.
MaterialEditModel::TreeEntry MaterialEditModel::functionEntry(int row) const {
    const FunctionInfo & f = functions()[row];
    TreeEntry e;
    e.kind = FUNCTION;
    e.typeIndex = row;
    e.keyword = f.key;
    if (!function(row).empty()) {
        e.text = std::string(f.key) + f.suffix;
        e.image = 1;
    }
    else if (f.defaultWhenAbsent) {
        e.text = std::string("DEFAULT ") + f.key + f.suffix;
        e.image = 1;
    }
    else {
        e.text = f.key;
        e.image = 2;
    }
    return e;
}

// With showAll false, entries without a value are dropped from three sections; flags are listed in
// both cases, since "false" is a value too. typeIndex keeps the original position, so an entry can
// still be resolved after others were left out.
std::vector<MaterialEditModel::TreeSection> MaterialEditModel::tree(bool showAll) const {
    std::vector<TreeSection> s(4);
    s[0].text = "Identification";
    s[1].text = "Flags";
    s[2].text = "Basic parameters";
    s[3].text = "Material functions";
    for (int i = 0; i < 10; ++i) {
        TreeEntry e;
        e.kind = IDENT;
        e.typeIndex = i;
        e.keyword = IDENT_KEYWORDS[i];
        e.text = identText(i);
        // identText() returns exactly the keyword when there is no value, so equality means "not
        // set".
        e.image = (e.text == e.keyword) ? 2 : 1;
        if (e.image == 1 || showAll)
            s[0].entries.push_back(e);
    }
    for (int i = 0; i < 7; ++i) {
        TreeEntry e;
        e.kind = FLAG;
        e.typeIndex = i;
        e.keyword = flagKeyword(1 << i);
        e.text = flagText(i);
        s[1].entries.push_back(e);
    }
    for (int i = 0; i < 18; ++i) {
        TreeEntry e;
        e.kind = PARAMETER;
        e.typeIndex = i;
        e.keyword = parameterKeyword(parameterOf(i));
        e.text = parameterText(i);
        e.image = (e.text == e.keyword) ? 2 : 1;
        if (e.image == 1 || showAll)
            s[2].entries.push_back(e);
    }
    for (int row = 0; row < static_cast<int>(functions().size()); ++row) {
        TreeEntry e = functionEntry(row);
        if (e.image == 1 || showAll)
            s[3].entries.push_back(e);
    }
    return s;
}

// A material without an identification name is skipped silently, with no line in the log. Only ZBL
// exceptions count as a failed test; others pass on to the caller, and the closing separator line
// is then not written.
void MaterialEditModel::testInitialise(const std::function<void(const std::string &)> & log) const {
    if (material.m_identification.name.encodedString().empty())
        return;
    log("*** Test-Initializing material ***");
    // The trial runs on a separate object, so the preparation does not act on the material being
    // edited.
    MM::Material copy = material.constMaterial();
    try {
        copy.prepareCalculation();
        log("*** Test-Initialization successful ***");
    }
    catch (ZBL::Exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, "TMorMatEditForm::ButtonTestInitClick", -1);
        log("*** Test-Initialization failed! ***");
    }
    log(std::string(54, '-'));
}

// --- general and identification pages ---

std::string MaterialEditModel::storageLabel(const ZBL::Path & path) {
    if (path.str().empty())
        return "Material data is stored in project file.";
    const std::string ph = path.placeholderName();
    if (ph == "MATERIALS_DIR")
        return "Link to material database file.";
    if (ph == "USER_MATERIALS_DIR")
        return "Link to user material database file.";
    if (ph == "PROJECT_DIR")
        return "Link to external material file relative to project path.";
    return "Link to external material file.";
}

// Returns false both when the name is unchanged and when setName() refuses it, without telling the
// user; applyGeneral() is the variant that shows the reason. On success it marks the name as
// changed itself, so no further frameChanged() call is needed.
bool MaterialEditModel::takeDisplayName(const std::string & text) {
    if (text == material.name())
        return false;
    try {
        material.setName(text);
    }
    catch (ZBL::Exception &) {
        return false;
    }
    frameChanged(2);
    return true;
}

// The assignment name is checked and set first: if it is empty or refused, the method returns
// before the English and German names are touched.
bool MaterialEditModel::applyGeneral(const std::string & name, const std::string & english,
                                     const std::string & german, MaterialEditQuestions & questions)
{
    if (name.empty()) {
        questions.error("Material name must be given!");
        return false;
    }
    if (name != material.name()) {
        try {
            material.setName(name);
        }
        catch (ZBL::Exception & ex) {
            questions.error(ex.what());
            return false;
        }
    }
    // Only a text that differs from the displayed one is written. languageText() may show a plain
    // name for both languages, and writing back an untouched field would turn that fallback into
    // an entry of its own.
    if (english != languageText(material.m_identification.name, "en"))
        material.m_identification.name.setString(english, "en");
    if (german != languageText(material.m_identification.name, "de"))
        material.m_identification.name.setString(german, "de");
    return true;
}

// Reads through the same languageText() calls that applyIdent() compares with, so handing the
// content back unchanged writes nothing. Producer, product, laboratory and comments belong to the
// current language; changing it between reading and applying would compare texts of different
// languages.
MaterialEditModel::IdentContent MaterialEditModel::identContent() const {
    const MM::MaterialIdentification & id = material.m_identification;
    IdentContent c;
    c.nameAssignment = material.name();
    c.nameEnglish = languageText(id.name, "en");
    c.nameGerman = languageText(id.name, "de");
    c.producer = languageText(id.producer, language);
    c.productId = languageText(id.productId, language);
    c.laboratory = languageText(id.laboratory, language);
    c.comments = languageText(id.comments, language);
    c.category1 = id.category.ids[0];
    c.category2 = id.category.ids[1];
    c.category3 = id.category.ids[2];
    return c;
}

// Stops at the first level that is not positive, so a third id without a second is dropped: 3, 2,
// 0 gives "3, 2" and 3, 0, 5 gives just "3".
std::string MaterialEditModel::categoryText(int c1, int c2, int c3) {
    std::string t = std::to_string(c1);
    if (c2 > 0) {
        t += ", " + std::to_string(c2);
        if (c3 > 0)
            t += ", " + std::to_string(c3);
    }
    return t;
}

bool MaterialEditModel::applyIdent(const IdentContent & c) {
    MM::MaterialIdentification & id = material.m_identification;
    if (c.nameAssignment != material.name())
        material.setName(c.nameAssignment);
    if (c.nameEnglish != languageText(id.name, "en"))
        id.name.setString(c.nameEnglish, "en");
    if (c.nameGerman != languageText(id.name, "de"))
        id.name.setString(c.nameGerman, "de");
    if (c.producer != languageText(id.producer, language))
        id.producer.setString(c.producer, language);
    if (c.productId != languageText(id.productId, language))
        id.productId.setString(c.productId, language);
    if (c.laboratory != languageText(id.laboratory, language))
        id.laboratory.setString(c.laboratory, language);
    // The three ids form one path and are set together as text, even if only one of them differs.
    if (c.category1 != id.category.ids[0] || c.category2 != id.category.ids[1] || c.category3 != id.category.ids[2])
        id.category.set(categoryText(c.category1, c.category2, c.category3));
    if (c.comments != languageText(id.comments, language))
        id.comments.setString(c.comments, language);
    return true;
}

// --- flags page ---

bool MaterialEditModel::applyFlag(int bit, bool state) {
    // Takes a mask as flagKeyword() does, not a tree index. True means the flag now has the wanted
    // state, also when it had it before; only a mask of 0 or below is refused.
    if (bit <= 0)
        return false;
    if (state != has(material, bit)) {
        if (state)
            material.m_identification.flags |= bit;
        else
            material.m_identification.flags &= ~static_cast<unsigned int>(bit);
    }
    return true;
}

// --- parameter page ---

bool MaterialEditModel::scaleMaterialFunction(const std::string & functionText, const std::string & parameterText,
                                              ZBL::LinearSpline & f, bool scaleX, bool useFirst, double v,
                                              MaterialEditQuestions & questions)
{
    // Multiplies one axis of the curve by v / r, where r is its first or last value, so that this
    // reference point lands on v. With y = 0.2, 0.3, 0.5, useFirst and v = 0.4 the factor is 2 and
    // y becomes 0.4, 0.6, 1.0. False means the curve was left alone: it was empty, the user
    // declined, or the reference was 0.
    if (f.empty())
        return false;
    if (!questions.confirm("Scale " + functionText + " to new " + parameterText + " value?"))
        return false;
    std::vector<double> x = f.x();
    std::vector<double> y = f.y();
    std::vector<double> & target = scaleX ? x : y;
    // Taken by value, because the loop below overwrites the element it comes from; a reference
    // would change the factor after that element.
    const double r = useFirst ? target.front() : target.back();
    if (r == 0) {
        questions.error("The function " + functionText + " cannot be scaled: its reference value is 0.");
        return false;
    }
    for (double & t : target)
        t *= v / r;
    // Both axes are worked on as local vectors and handed over in one call, so the curve is not
    // changed point by point.
    f.setValues(x, y);
    return true;
}

// Derives the value from the first point of the Kv curve, whose y is a logarithm: y = -10 gives
// kv0 = 1e-10 and a result of about 1.95. The MEW branch of applyParameter() solves the same
// equation for Kv, so the constants in both places must stay equal.
std::string MaterialEditModel::calculateMew(MaterialEditQuestions & questions) const {
    const ZBL::LinearSpline & kv = function(5);
    if (kv.empty()) {
        questions.error("Material function Kv(Thetal) not defined!");
        return std::string();
    }
    const double kv0 = ZBL::f_pow10(kv.y().front());
    // Written as a negation so that NaN is rejected along with 0 and negative values, before the
    // division below.
    if (!(kv0 > 0)) {
        questions.error("Invalid Kv(Thetal=0)! Must be > 0!");
        return std::string();
    }
    return PLATFORM::FloatToStr(2.662e-5 / (kv0 * 461.89 * 296.15));
}

// Works in a fixed order: find the parameter, handle deletion, check number and unit, offer to
// scale the dependent curves, then store the value. The branches need the old stored values for
// their ratios, so storing must come last. Their results are not evaluated: declining a scaling
// question keeps that curve, but the new parameter value is still stored.
bool MaterialEditModel::applyParameter(const std::string & keyword, const std::string & valueText,
                                       bool deleteParameter, MaterialEditQuestions & questions)
{
    // Find the parameter of the keyword.
    ParameterRef ref;
    for (int t = 0; t < 18 && ref.index < 0; ++t) {
        const ParameterRef r = parameterOf(t);
        if (parameterKeyword(r) == keyword)
            ref = r;
    }
    // Deletion comes before the number is parsed, so the value text may be anything. The curves
    // are not rescaled.
    if (deleteParameter) {
        if (ref.index < 0)
            return false;
        parameter(ref).clear();
        return true;
    }
    double v = 0;
    if (!PLATFORM::strToDouble(valueText, v)) {
        questions.error("Invalid parameter!");
        return false;
    }
    // These three keywords can be deleted above but not set here; the refusal comes without a
    // message.
    if (ref.index < 0 || keyword == "SD" || keyword == "LAMBDA_DESIGN" || keyword == "BETA_THETA_L2")
        return false;
    // The unit must exist before anything is scaled.
    ZBL::Unit unit;
    try {
        unit = ZBL::Unit(parameterUnit(ref));
    }
    catch (ZBL::Exception & ex) {
        questions.error(ex.what());
        return false;
    }
    // The new value is a divisor in the MEW branch further down, so 0 has to be stopped before any
    // change is made.
    if (keyword == "MEW" && v == 0) {
        questions.error("Invalid MEW value (MEW = 0)!");
        return false;
    }
    auto set = [&](ZBL::Parameter & p, const std::string & name, double value, const ZBL::Unit & u) {
        p.name = name;
        p.IO_unit = u;
        p.value = value;
    };
    auto pname = [&](const ZBL::Parameter & p) { return p.name; };
    ZBL::Parameter * tr = material.m_paraTransport;
    ZBL::Parameter * st = material.m_paraStorage;
    const ZBL::Parameter & target = parameter(ref);
    if (keyword == "LAMBDA") {
        scaleMaterialFunction("Thermal conductivity lambda(Thetal)", pname(target), function(7), false, true, v,
                              questions);
        scaleMaterialFunction("Thermal conductivity lambda(T)", pname(target), function(8), false, true, v,
                              questions);
    }
    else if (keyword == "THETA_POR") {
        // Here the x axis is stretched, with the last water content as reference: if it was 0.4
        // and the new value is 0.5, every x is multiplied by 1.25 and the y values stay.
        scaleMaterialFunction("Vapor conductivity Kv(Thetal)", pname(target), function(5), true, false, v, questions);
        scaleMaterialFunction("Air permeability Kg(Thetal)", pname(target), function(9), true, false, v, questions);
    }
    else if (keyword == "THETA_EFF") {
        // Water content lies on the y axis of rows 0 and 2 but on the x axis of rows 1, 3 and 4,
        // hence the changing scaleX argument. The retention curve takes its first y as reference
        // because water content falls with rising capillary pressure; the others take the last
        // value.
        scaleMaterialFunction("Moisture retention curve Thetal(pC)", pname(target), function(0), false, true, v,
                              questions);
        scaleMaterialFunction("Rev. moisture retention curve pC(Thetal)", pname(target), function(1), true, false, v,
                              questions);
        scaleMaterialFunction("Sorption isotherm Thetal(RH)", pname(target), function(2), false, false, v, questions);
        scaleMaterialFunction("Liquid water conductivity Kl(Thetal)", pname(target), function(3), true, false, v,
                              questions);
        scaleMaterialFunction("Liquid water diffusivity Dl(Thetal)", pname(target), function(4), true, false, v,
                              questions);
    }
    else if (keyword == "AW") {
        // Kl and Dl at the last point grow with the square of AW. Going from 0.1 to 0.2 with a
        // last y of -9 gives kleff = 1e-9 * 0.04 / 0.01 = 4e-9, that is about -8.4 as the new
        // logarithm. This needs the previous AW; if it is not set or is 0, no ratio exists and
        // curves, KLEFF and DLEFF stay unchanged.
        const ZBL::Parameter & aw = tr[MM::Material::MP_AW];
        if (!aw.name.empty() && aw.value != 0) {
            const double aw2 = aw.value * aw.value;
            if (!function(3).empty()) {
                const double kleff = ZBL::f_pow10(function(3).y().back()) * v * v / aw2;
                scaleMaterialFunction("Liquid water conductivity Kl(Thetal)", pname(target), function(3), false,
                                      false, ZBL::f_log10(kleff), questions);
                set(tr[MM::Material::MP_KLEFF], "KLEFF", kleff, ZBL::Unit("s"));
            }
            if (!function(4).empty()) {
                const double dleff = ZBL::f_pow10(function(4).y().back()) * v * v / aw2;
                scaleMaterialFunction("Liquid water diffusivity Dl(Thetal)", pname(target), function(4), false,
                                      false, ZBL::f_log10(dleff), questions);
                set(tr[MM::Material::MP_DLEFF], "DLEFF", dleff, ZBL::Unit("m2/s"));
            }
        }
    }
    else if (keyword == "MEW") {
        // The inverse of calculateMew(): the entered value is turned into the Kv at the first
        // point and passed on as a logarithm, as the curve stores it.
        if (!function(5).empty())
            scaleMaterialFunction("Vapor permeability Kv(Thetal)", pname(target), function(5), false, true,
                                  ZBL::f_log10(2.662e-5 / (v * 461.89 * 296.15)), questions);
    }
    else if (keyword == "KG") {
        scaleMaterialFunction("Air permeability Kg(Thetal)", pname(target), function(9), false, false, v, questions);
    }
    else if (keyword == "KLEFF" || keyword == "DLEFF") {
        // The reverse of the AW branch: AW follows the square root of the ratio, so raising KLEFF
        // from 1e-9 to 4e-9 doubles an AW of 0.1 to 0.2. Both AW and the old coefficient must be
        // set, otherwise neither AW nor the curve is touched. eff refers to the value still
        // stored, which is replaced only after the branches.
        const bool kl = keyword == "KLEFF";
        ZBL::Parameter & aw = tr[MM::Material::MP_AW];
        const ZBL::Parameter & eff = tr[kl ? MM::Material::MP_KLEFF : MM::Material::MP_DLEFF];
        if (!aw.name.empty() && !eff.name.empty()) {
            if (eff.value == 0)
                questions.error("Parameter AW not adjusted: the stored " + keyword + " is 0.");
            else {
                aw.value = std::sqrt(aw.value * aw.value * v / eff.value);
                ZBL::message("Parameter AW has been modified as well!", ZBL::MSG_PROGRESS, nullptr, -1);
            }
            if (!function(kl ? 3 : 4).empty())
                scaleMaterialFunction(kl ? "Liquid water conductivity Kl(Thetal)" : "Liquid water diffusivity Dl(Thetal)",
                                      pname(target), function(kl ? 3 : 4), false, false, ZBL::f_log10(v), questions);
        }
    }
    set(parameter(ref), keyword, v, unit);
    // THETA_80 is the water content at a relative humidity of 0.8 and follows from the new
    // saturation value. It is therefore computed after THETA_EFF has been stored and the material
    // prepared; the preparation below then runs again with THETA_80 included.
    if (keyword == "THETA_EFF") {
        material.prepareCalculation();
        set(st[MM::Material::MP_THETA_80], "THETA_80", MM::ThetalFromRH(material).value(0.8), ZBL::Unit("m3/m3"));
    }
    material.prepareCalculation();
    return true;
}

// --- function table page ---

MaterialEditModel::FunctionView MaterialEditModel::functionView(const std::string & nodeText) const {
    // A negative row tells the caller that the node text names no function; the remaining fields
    // then keep their defaults.
    FunctionView v;
    v.row = functionRowOf(nodeText);
    if (v.row < 0)
        return v;
    const FunctionInfo & f = functions()[v.row];
    v.comment = f.comment;
    // A flag that rules the curve out replaces the usual comment by a warning. For water and
    // vapour tightness the table is still filled below, while an air-tight material hides it and
    // ends here without titles or cells.
    if (f.disablingFlag != 0 && has(material, f.disablingFlag)) {
        const char * start = f.disablingFlag == MM::MaterialIdentification::WATER_TIGHT
                                 ? "Material is marked as water tight and "
                                 : f.disablingFlag == MM::MaterialIdentification::VAPOR_TIGHT
                                       ? "Material is marked as vapor tight and "
                                       : "Material is marked as air-tight and ";
        v.comment = std::string(start) + f.key + " will not be used.";
        v.warning = true;
        if (f.disablingFlag == MM::MaterialIdentification::AIR_TIGHT) {
            v.showTable = false;
            return v;
        }
    }
    v.chartTitle = std::string(f.chartTitle) + material.name();
    v.xTitle = f.xTitle;
    v.yTitle = f.yTitle;
    const ZBL::LinearSpline & s = function(v.row);
    if (s.empty()) {
        // Only lambda(Thetal) gets computed values when its curve is empty; other empty curves
        // return with titles but no cells.
        if (v.row == 7) {
            // generated from the thermal model, read only
            v.editable = false;
            const ZBL::Parameter & por = material.m_paraStorage[MM::Material::MP_THETA_POR];
            const double thetaPor = por.name.empty() ? 0.0 : por.value;
            try {
                for (int i = 0; i < 10; ++i) {
                    // Ten evenly spaced water contents from 0 to the porosity: with THETA_POR =
                    // 0.45 the step is 0.05. If THETA_POR is not set, all ten lie at 0.
                    const double x = i * (1.0 / 9) * thetaPor;
                    const double y = material.m_thermalTransport[0].lambda(x, 296.15, 0);
                    v.cells.emplace_back(PLATFORM::FloatToStrF(x, PLATFORM::ffGeneral, 3, 0),
                                         std::isnan(y) ? std::string("1.#QNAN")
                                                       : PLATFORM::FloatToStrF(y, PLATFORM::ffGeneral, 3, 0));
                    v.chartPoints.emplace_back(x, y);
                }
            }
            catch (ZBL::Exception &) {
            }
        }
        return v;
    }
    // The sorption isotherm is stored with humidity as a fraction and shown in percent;
    // applyFunction() divides by 100 again, so both places must agree. Points from 98 % upwards
    // appear in the table but not in the chart: 0.975 is drawn at 97.5, while 0.98 is only listed.
    const bool rh = v.row == 2;
    for (std::size_t i = 0; i < s.x().size(); ++i) {
        const double x = rh ? s.x()[i] * 100 : s.x()[i];
        v.cells.emplace_back(PLATFORM::FloatToStr(x), PLATFORM::FloatToStr(s.y()[i]));
        if (!rh || x < 98)
            v.chartPoints.emplace_back(x, s.y()[i]);
    }
    if (v.row == 3 || v.row == 4) {
        v.formula = true;
        v.parameterCaption = v.row == 3 ? "KLEFF in s" : "DLEFF in m2/s";
        // The field shows the coefficient itself, not its logarithm.
        v.parameterText = PLATFORM::FloatToStr(std::pow(10.0, s.y().back()));
    }
    return v;
}

// Stops at the first cell that is no number and reports its zero-based row; x and y then hold just
// the rows before it. badRow is not written on success, so the caller has to preset it. The order
// of the x values is not examined here.
bool MaterialEditModel::readTable(const std::vector<std::pair<std::string, std::string>> & cells,
                                  std::vector<double> & x, std::vector<double> & y, int & badRow)
{
    x.clear();
    y.clear();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        double a = 0, b = 0;
        if (!PLATFORM::textToFloat(cells[i].first, '.', a) || !PLATFORM::textToFloat(cells[i].second, '.', b)) {
            badRow = static_cast<int>(i);
            return false;
        }
        x.push_back(a);
        y.push_back(b);
    }
    return true;
}

// Marks both rows of each neighbouring pair whose x values do not strictly increase: for 0, 0.2,
// 0.1, 0.3 these are rows 1 and 2, counted from 0. An unreadable x marks its own row and its
// neighbours. The second column is not looked at.
std::vector<bool> MaterialEditModel::markedRows(const std::vector<std::pair<std::string, std::string>> & cells) {
    const std::size_t n = cells.size();
    std::vector<double> x(n, 0.0);
    std::vector<bool> ok(n, false);
    for (std::size_t i = 0; i < n; ++i)
        ok[i] = PLATFORM::textToFloat(cells[i].first, '.', x[i]);
    std::vector<bool> marked(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (!ok[i] || !ok[i - 1] || !(x[i] > x[i - 1])))
            marked[i] = true;
        if (i + 1 < n && (!ok[i] || !ok[i + 1] || !(x[i] < x[i + 1])))
            marked[i] = true;
        // A single row has no neighbour, so neither test above can catch an unreadable number in
        // it.
        if (n == 1 && !ok[i])
            marked[i] = true;
    }
    return marked;
}

bool MaterialEditModel::applyFunction(const std::string & nodeText,
                                      const std::vector<std::pair<std::string, std::string>> & cells, bool rescale,
                                      const std::string & parameterText, MaterialEditQuestions & questions,
                                      int & badRow)
{
    // Stays -1 unless a table cell is at fault, which lets the caller tell that error from the
    // others.
    badRow = -1;
    const int row = functionRowOf(nodeText);
    if (row < 0)
        return false;
    // For Kl and Dl a rescale takes only the saturation value from the parameter field and ignores
    // the cells. For the other functions the rescale request has no effect and the table is read
    // as usual. True is returned even if the user declines the scaling.
    if (rescale && (row == 3 || row == 4)) {
        double v = 0;
        if (!PLATFORM::strToDouble(parameterText, v)) {
            questions.captionedError("Convert error", "'" + parameterText + "' is not a valid floating point value");
            return false;
        }
        // The logarithm below needs a positive number; the negated test also turns away NaN.
        if (!(v > 0)) {
            questions.error("'" + parameterText + "' is no valid saturation value: it must be above 0.");
            return false;
        }
        scaleMaterialFunction(row == 3 ? "Liquid water conductivity Kl(Ol)" : "Liquid water diffusivity Dl(Ol)",
                              "saturation ", function(row), false, false, std::log10(v), questions);
        return true;
    }
    std::vector<double> x, y;
    if (!readTable(cells, x, y, badRow)) {
        questions.error("Invalid number in data grid!");
        return false;
    }
    // Back from the percent shown by functionView() to the stored fraction: 80 becomes 0.8.
    if (row == 2)
        for (double & v : x)
            v /= 100;
    // Reached only after every cell has been read, so an invalid entry leaves the stored curve as
    // it was.
    function(row).setValues(x, y);
    return true;
}

} // namespace MORVENA
