/*
 * Computes what the materials grid shows and which commands it offers from the project alone, so
 * the functions are static and keep no state. Rows and colours meet through the material name:
 * rows() writes it into the name cell, and cellColours() gets that text back and searches the
 * project for it. NO_MATERIALS takes the place of a name when the list is empty and is recognised
 * by comparing text. materialTable() is separate and formats the basic parameters as text, with
 * names from englishName().
 */
#include "gui/materials/MaterialGridModel.h"

#include <algorithm>
#include <locale>
#include <map>
#include <sstream>

#include "gui/common/DefaultOutputFileName.h"
#include "model/MorMaterials.h"
#include "model/MorProject.h"
#include "platform/gui/GuiHelpers.h"

namespace MORVENA {

const char * const MaterialGridModel::NO_MATERIALS = "No materials yet";
const char * const MaterialGridModel::TABLE_HEADER =
    "Name;Density;Lambda;HeatCapacity;My;Theta80;ThetaEff;ThetaPor;Aw;Kleff\n";

namespace {

const PLATFORM::TColor BLACK = 0x000000, WHITE = 0xFFFFFF;

} // namespace

std::size_t MaterialGridModel::count(const MorProject * project) {
    return project == nullptr ? 0 : project->materials.size();
}

std::vector<MaterialGridModel::Row> MaterialGridModel::rows(const MorProject * project) {
    std::vector<Row> result{ Row{ "No", "Material" } };
    const std::size_t n = count(project);
    if (n == 0) {
        result.push_back(Row{ "", NO_MATERIALS });
        return result;
    }
    for (std::size_t i = 0; i < n; ++i)
        result.push_back(Row{ std::to_string(i + 1), project->materials[i].name() });
    return result;
}

MaterialGridModel::CellColours MaterialGridModel::cellColours(const MorProject * project, int col, int row,
                                                              const std::string & name, bool selected) {
    if (col == 0 && row > 0) {
        if (project == nullptr || name == NO_MATERIALS)
            return { WHITE, BLACK };
        // With duplicate names the first match gives the colour, even for the number cell of a
        // later one.
        const auto it = std::find_if(project->materials.begin(), project->materials.end(), FindMaterialByName(name));
        return { it == project->materials.end() ? WHITE : PLATFORM::toTColor(it->color()), BLACK };
    }
    return ConditionGridModel::listCellColours(row, selected, name == NO_MATERIALS);
}

// copy needs at least one material; insert is set even when project is null.
MaterialGridModel::ActionStates MaterialGridModel::actionStates(const MorProject * project) {
    ActionStates s;
    s.copy = count(project) > 0;
    s.insert = true;
    return s;
}

MaterialGridModel::StorageStates MaterialGridModel::storageStates(const MaterialDescription * selected) {
    StorageStates s;
    if (selected == nullptr)
        return s;
    const bool reference = !selected->filePath().str().empty();
    s.textEdit = s.import = reference;
    s.exportMenu = !reference;
    return s;
}

std::string MaterialGridModel::copyName(const MorProject & project, const std::string & name) {
    std::vector<std::string> taken;
    for (const MaterialDescription & m : project.materials)
        taken.push_back(m.name());
    return makeUniqueName(name, taken);
}

// Tries the English text, then the bare string if it is not in multi-language form, then the first
// non-empty text in key order. With only a "de" and a "fr" text the German one is returned,
// because std::map sorts its keys.
std::string MaterialGridModel::englishName(const MaterialDescription & material) {
    const ZBL::MultiLanguageString & name = material.m_identification.name;
    const std::string english = name.string("en", false);
    if (!english.empty() || !isMultiLanguageText(name.encodedString()))
        return english.empty() ? name.encodedString() : english;
    std::map<std::string, std::string> texts;
    ZBL::MultiLanguageString::parse(name.encodedString(), texts);
    for (const auto & t : texts)
        if (!t.second.empty())
            return t.second;
    return std::string();
}

std::string MaterialGridModel::materialTable(const std::vector<MaterialDescription> & materials) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << TABLE_HEADER;
    // The fixed unit of each column, so that a table of several materials
    // has one unit per column whatever units the files were written in.
    const auto value = [&out](const ZBL::Parameter & p, const char * unit) {
        // Each call writes its own leading ';', so the name needs none after it and the last field
        // leaves none at the line end.
        out << ';';
        // An empty name marks a parameter the material does not have.
        if (p.name.empty())
            out << "No";
        else
            out << p.get_value(ZBL::Unit(unit));
    };
    for (const MaterialDescription & m : materials) {
        std::string name = englishName(m);
        // A name like Block 6" wide becomes "Block 6"" wide", so a quote or a ';' inside it does
        // not break the field.
        std::string quoted = "\"";
        for (char ch : name)
            quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
        out << quoted << '"';
        // The calls must keep the column order of TABLE_HEADER; a swap would put values under the
        // wrong heading without any error.
        value(m.m_paraStorage[MM::Material::MP_RHO], "kg/m3");
        value(m.m_paraTransport[MM::Material::MP_LAMBDA], "W/mK");
        value(m.m_paraStorage[MM::Material::MP_CE], "J/kgK");
        value(m.m_paraTransport[MM::Material::MP_MEW], "-");
        value(m.m_paraStorage[MM::Material::MP_THETA_80], "m3/m3");
        value(m.m_paraStorage[MM::Material::MP_THETA_EFF], "m3/m3");
        value(m.m_paraStorage[MM::Material::MP_THETA_POR], "m3/m3");
        value(m.m_paraTransport[MM::Material::MP_AW], "kg/m2s05");
        value(m.m_paraTransport[MM::Material::MP_KLEFF], "s");
        out << '\n';
    }
    return out.str();
}

} // namespace MORVENA
