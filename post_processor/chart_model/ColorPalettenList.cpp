/*
 * Loads named colour palettes and a unit-to-palette table from Qt resources and answers lookups
 * from maps in memory. The constructor runs Load() once and keeps its result for IsLoaded().
 * Load() reads the name list, then the palette of each listed name, then the unit table, and
 * leaves through fail() at the first thing it cannot read. PaletteNameForUnit() gives a name that
 * GetPalette() turns into colours.
 */
#include "post_processor/chart_model/ColorPalettenList.h"

#include <sstream>

#include <QFile>
#include <QtGlobal>

#include "base/SafeFileWriter.h"
#include "post_processor/chart_model/KurvexGlobals.h"

// The resources live in this static library; initialising them here keeps
// them linked into every program that uses the palettes.
static void initPaletteResources() {
    // The macro declares an external function, so it must be expanded outside any namespace; this
    // helper therefore stands before the anonymous one.
    Q_INIT_RESOURCE(palettes);
}

namespace {

/*! The bytes of resource \a name; false when there is none. */
bool resource(const std::string & name, std::string & bytes) {
    QFile file(QString::fromStdString(":/palettes/" + name));
    // An empty name would address the palettes folder itself, so it counts as no resource.
    if (name.empty() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    bytes.assign(data.constData(), static_cast<std::size_t>(data.size()));
    return true;
}

} // namespace

ColorPalettenList::ColorPalettenList(const std::string & resourceName)
    : ColorPalettenList(resourceName, single::KurvexGlobals::instance()->resourceLogDirectory()) {}

ColorPalettenList::ColorPalettenList(const std::string & resourceName, const ZBL::Path & logFolder)
    : m_logFolder(logFolder) {
    // Runs in the body because a failing Load() already needs m_logFolder, which is declared last
    // and so initialised last.
    m_loaded = Load(resourceName);
}

bool ColorPalettenList::fail(const std::string & line) {
    // the log is a help for the support; a log that cannot be written
    // changes nothing of the result
    try {
        ZBL::SafeFileWriter writer((m_logFolder / "DllResourceError.txt").str(), false);
        if (writer.open() && writer.write(line + "\n"))
            writer.commit();
    }
    catch (...) {
    }
    // The constant false lets Load() log a failure and leave in one statement.
    return false;
}

bool ColorPalettenList::Load(const std::string & resourceName) {
    initPaletteResources();
    std::string list;
    if (!resource(resourceName, list) || list.empty())
        return fail("Resource " + resourceName + " not found.");
    m_names.clear();
    std::istringstream words(list);
    for (std::string name; words >> name;)
        m_names.push_back(name);

    for (const std::string & name : m_names) {
        std::string bytes;
        ColorPalette palette;
        bool read = resource(name, bytes);
        if (read) {
            // An exception from a damaged block is turned into the same result as an absent
            // resource, so it does not leave the constructor.
            try {
                std::istringstream in(bytes, std::ios::binary);
                readPaletteBlock(palette, in);
            }
            catch (const std::exception &) {
                read = false;
            }
        }
        if (!read)
            return fail("Error in name list of " + resourceName);
        // Only the colours are kept; the up-to values of the block are dropped here, which is why
        // GetPalette() cannot supply them.
        std::vector<PLATFORM::TColor> colours;
        for (const PaletteEntry & e : palette)
            colours.push_back(e.color);
        m_palettes[name] = colours;
    }

    std::string units;
    if (!resource("Unit_ColorPalette", units))
        return fail("Error in unit list of " + resourceName);
    m_unitPalettes.clear();
    std::istringstream pairs(units);
    // A last unit without a palette name is ignored, and a unit listed twice gets the later
    // palette.
    for (std::string unit, palette; pairs >> unit >> palette;)
        m_unitPalettes[unit] = palette;
    return true;
}

bool ColorPalettenList::GetPalette(const std::string & name, ColorPalette & palette) const {
    const auto it = m_palettes.find(name);
    if (it == m_palettes.end())
        return false;
    palette.resize(it->second.size());
    for (std::size_t i = 0; i < palette.size(); ++i)
        palette[i].color = it->second[i];
    return true;
}

std::string ColorPalettenList::PaletteNameForUnit(const ZBL::Unit & unit) const {
    const auto it = m_unitPalettes.find(unit.baseUnit().name());
    return it == m_unitPalettes.end() ? std::string() : it->second;
}
