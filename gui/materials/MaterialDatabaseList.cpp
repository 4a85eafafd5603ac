#include "gui/materials/MaterialDatabaseList.h"

#include <algorithm>

#include "base/Exception.h"
#include "base/StringUtils.h"
#include "gui/materials/MaterialFileScan.h"
#include "materials/MaterialCategory.h"
#include "model/DatabaseFolderNotice.h"
#include "platform/NumberText.h"

namespace MORVENA {

namespace {

/*! A parameter in \a unit for sorting; 0 when it cannot be converted. */
double sortValue(const ZBL::Parameter & p, const char * unit) {
    try {
        return p.get_value(ZBL::Unit(unit));
    }
    catch (ZBL::Exception &) {
        return 0.0;
    }
}

bool has(const MM::Material & m, unsigned int flag) {
    return (m.m_identification.flags & flag) != 0;
}

} // namespace

MaterialDatabaseList::MaterialDatabaseList() = default;

std::string MaterialDatabaseList::categoryText(int id, const std::string & lang) {
    static const char * const german[] = {
        "Ungültig", "Anstriche", "Putze, Mörtel und Ausfachungen", "Mauersteine", "Natursteine",
        "Zementhaltige Baustoffe", "Dämmstoffe", "Bauplatten", "Holz", "Naturstoffe", "Erden und Böden",
        "Fassadenbekleidungen, Bodenbeläge und Eindeckungen", "Folien und Abdichtungsstoffe", "Sonstiges"};
    if (lang == "en")
        return MM::MaterialCategory::categoryName(id, "en");
    if (lang == "de")
        return (id >= 0 && id <= 13) ? german[id] : german[0];
    return "unknown";
}

std::string MaterialDatabaseList::nameOf(const MaterialDescription & m) const {
    return m.m_identification.name.string(language, true);
}

bool MaterialDatabaseList::scanDirectory(const std::string & folder, int placeholderIndex,
                                         std::vector<MaterialDescription> & list)
{
    return MaterialFileScan::scan(folder, [&](const std::string & path) {
        try {
            MaterialDescription d;
            d.setFilePath(ZBL::Path(path));
            if (!d.readMaterialFile(placeholders.placeholders(), language))
                return;
            bool ok = false;
            const ZBL::Path stored = placeholders.pathWithPlaceholder(ZBL::Path(path), placeholderIndex, &ok);
            if (ok)
                d.setFilePath(stored);
            list.push_back(d);
        }
        catch (ZBL::Exception &) {
            // an unreadable file is left out
        }
    });
}

void MaterialDatabaseList::readDatabases() {
    programMaterials.clear();
    userMaterials.clear();
    shown.clear();
    scanDirectory(placeholders.directory(PathPlaceholders::MATERIALS).str(), PathPlaceholders::MATERIALS,
                  programMaterials);
    scanDirectory(placeholders.directory(PathPlaceholders::USER_MATERIALS).str(), PathPlaceholders::USER_MATERIALS,
                  userMaterials);
}

void MaterialDatabaseList::databaseChanged() {
    shown.clear();
    programMaterials.clear();
    userMaterials.clear();
}

void MaterialDatabaseList::update() {
    shown.clear();
    if (programMaterials.empty())
        readDatabases();
    for (const MaterialDescription & m : programMaterials)
        if (showAlsoThermal || m.usableForHygrothermal())
            shown.push_back(Entry{&m, false});
    for (const MaterialDescription & m : userMaterials)
        if (showAlsoThermal || m.usableForHygrothermal())
            shown.push_back(Entry{&m, true});
    std::string category = categoryFilter;
    if (category == (de() ? "Alle" : "All"))
        category.clear();
    auto removed = [&](const Entry & e) {
        const MaterialDescription & m = *e.material;
        if (!nameFilter.empty() && ZBL::string_nocase_find(nameOf(m), nameFilter) < 0)
            return true;
        if (!category.empty() && categoryText(m.m_identification.category.ids[0], language) != category)
            return true;
        if (!showDeprecated && m.m_identification.useInstead != 0)
            return true;
        return false;
    };
    shown.erase(std::remove_if(shown.begin(), shown.end(), removed), shown.end());
    sort();
}

bool MaterialDatabaseList::before(const Entry & ea, const Entry & eb) const {
    const MaterialDescription & a = *ea.material;
    const MaterialDescription & b = *eb.material;
    auto byName = [&]() {
        const std::string na = nameOf(a);
        const std::string nb = nameOf(b);
        if (ZBL::string_nocase_equal(na, nb))
            return sortValue(a.m_paraStorage[MM::Material::MP_RHO], "kg/m3") <
                   sortValue(b.m_paraStorage[MM::Material::MP_RHO], "kg/m3");
        return ZBL::string_nocase_less(na, nb);
    };
    switch (sortColumn) {
    case 0:
        return static_cast<unsigned int>(a.m_id) < static_cast<unsigned int>(b.m_id);
    case 1:
        return byName();
    case 2: {
        const int ca = a.m_identification.category.ids[0];
        const int cb = b.m_identification.category.ids[0];
        if (ca == cb)
            return byName();
        return ZBL::string_nocase_less(categoryText(ca, language), categoryText(cb, language));
    }
    case 3:
        return sortValue(a.m_paraStorage[MM::Material::MP_RHO], "kg/m3") <
               sortValue(b.m_paraStorage[MM::Material::MP_RHO], "kg/m3");
    case 4:
        return sortValue(a.m_paraTransport[MM::Material::MP_LAMBDA], "W/mK") <
               sortValue(b.m_paraTransport[MM::Material::MP_LAMBDA], "W/mK");
    default:
        return false;
    }
}

void MaterialDatabaseList::sort() {
    // Descending swaps the arguments: a strict weak ordering in both
    // directions, and equal keys keep their scan order.
    std::stable_sort(shown.begin(), shown.end(), [this](const Entry & a, const Entry & b) {
        return ascending ? before(a, b) : before(b, a);
    });
}

bool MaterialDatabaseList::headerClick(int column) {
    if (column < 0 || column > 4)
        return false;
    if (column == sortColumn)
        ascending = !ascending;
    else
        sortColumn = column;
    sort();
    return true;
}

std::vector<std::string> MaterialDatabaseList::headerRow(int row) const {
    if (row == 0) {
        if (de())
            return {"Id", "Name", "Kategorie", "Dichte", "Lambda", "µ", "Theta_80", "Theta_POR", "AW",
                    "Produktname", "Produzent"};
        return {"Id", "Name", "Category", "Density", "Lambda", "µ", "Theta_80", "Theta_POR", "AW", "ProductID",
                "Producer"};
    }
    std::vector<std::string> r = {"", "", "", "", "", "---", "m³/m³", "m³/m³", "kg/m2s05", "", ""};
    const bool numeric = sortColumn == 0 || sortColumn == 3 || sortColumn == 4;
    if (sortColumn >= 0 && sortColumn <= 4)
        r[sortColumn] = numeric ? (ascending ? "0-9" : "9-0") : (ascending ? "a-z" : "z-a");
    return r;
}

std::vector<std::string> MaterialDatabaseList::rowTexts(std::size_t index) const {
    std::vector<std::string> r(11);
    if (index >= shown.size())
        return r;
    const MaterialDescription & m = *shown[index].material;
    const MM::MaterialIdentification & id = m.m_identification;
    r[0] = std::to_string(m.m_id);
    r[1] = nameOf(m);
    if (id.useInstead < 0)
        r[1] += de() ? " - entfernt" : " - removed";
    else if (id.useInstead > 0)
        r[1] += (de() ? " - ersetzt durch ID " : " - replaced by ID ") + std::to_string(id.useInstead);
    r[2] = categoryText(id.category.ids[0], language);
    try {
        r[3] = PLATFORM::FloatToStr(m.m_paraStorage[MM::Material::MP_RHO].get_value(ZBL::Unit("kg/m3")));
        r[4] = PLATFORM::FloatToStr(m.m_paraTransport[MM::Material::MP_LAMBDA].get_value(ZBL::Unit("W/mK")));
        r[5] = PLATFORM::FloatToStr(m.m_paraTransport[MM::Material::MP_MEW].get_IO_value());
        r[6] = PLATFORM::FloatToStr(m.m_paraStorage[MM::Material::MP_THETA_80].get_value(ZBL::Unit("m3/m3")));
        const ZBL::Parameter & por = m.m_paraStorage[MM::Material::MP_THETA_POR].name.empty()
                                         ? m.m_paraStorage[MM::Material::MP_THETA_EFF]
                                         : m.m_paraStorage[MM::Material::MP_THETA_POR];
        r[7] = PLATFORM::FloatToStr(por.get_value(ZBL::Unit("m3/m3")));
        r[8] = PLATFORM::FloatToStr(m.m_paraTransport[MM::Material::MP_AW].get_value(ZBL::Unit("kg/m2s05")));
    }
    catch (ZBL::Exception &) {
        // the remaining numeric cells stay empty
    }
    r[9] = id.productId.string(language, false);
    r[10] = id.producer.string(language, false);
    return r;
}

MaterialDatabaseList::RowColour MaterialDatabaseList::rowColour(std::size_t index) const {
    if (index >= shown.size())
        return BLACK;
    const MaterialDescription & m = *shown[index].material;
    if (m.m_moistureStorage.type() == MM::MoistureStorage::MST_NONE &&
        !has(m, MM::MaterialIdentification::VAPOR_TIGHT) && !has(m, MM::MaterialIdentification::AIR))
        return RED;
    if (m.m_identification.useInstead != 0)
        return GRAY;
    return shown[index].user ? GREEN : BLACK;
}

std::string MaterialDatabaseList::infoText(std::size_t index) const {
    if (index >= shown.size())
        return std::string();
    const MM::MaterialIdentification & id = shown[index].material->m_identification;
    std::string lab = id.laboratory.string(language, false);
    if (lab.empty())
        lab = de() ? "keine Daten" : "no Data";
    std::string text = std::string(de() ? "Datenquelle:" : "Data origin:") + " " + lab;
    const std::string comments = id.comments.string(language, false);
    if (!comments.empty())
        text += "\n\nNotes:\n" + comments;
    if (id.flags != 0) {
        text += "\n";
        if (id.flags & MM::MaterialIdentification::AIR)
            text += de() ? "Luft" : "Air";
        if (id.flags & MM::MaterialIdentification::WOOD)
            text += de() ? "Holz" : "Wood";
        if (id.flags & MM::MaterialIdentification::WOOD_BASED)
            text += de() ? "Holzwerkstoff" : "Wood based";
    }
    return text;
}

std::string MaterialDatabaseList::databaseNotice() const {
    return DatabaseFolderNotice::text("material", placeholders.directory(PathPlaceholders::MATERIALS),
                                      "readable material file (*.m6)", !programMaterials.empty());
}

std::string MaterialDatabaseList::caption() const {
    return (de() ? "Materialdatenbank - " : "Material Database - ") +
           placeholders.directory(PathPlaceholders::MATERIALS).str();
}

std::vector<std::string> MaterialDatabaseList::categoryItems() const {
    std::vector<std::string> items = {de() ? "Alle" : "All"};
    for (int i = 1; i <= 13; ++i)
        items.push_back(categoryText(i, language));
    return items;
}

} // namespace MORVENA
