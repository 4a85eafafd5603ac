#ifndef POST_PROCESSOR_CHART_MODEL_COLORPALETTENLIST_H
#define POST_PROCESSOR_CHART_MODEL_COLORPALETTENLIST_H

#include <map>
#include <string>
#include <vector>

#include "base/Path.h"
#include "base/Unit.h"
#include "platform/TColor.h"
#include "post_processor/chart_model/ColorPalette.h"

/*! The built-in colour palettes of the post-processor (program resources
    under ":/palettes/") and the palette of every base unit. The name list
    resource holds the palette names separated by white space, each palette
    resource is a palette block, "Unit_ColorPalette" holds pairs of unit
    and palette names. Failures of a load are written as one line to
    "DllResourceError.txt" in the log folder. */
class ColorPalettenList {
public:
    /*! Loads from the name list \a resourceName; the log goes to the
        post-processor's resource log folder. */
    explicit ColorPalettenList(const std::string & resourceName);
    ColorPalettenList(const std::string & resourceName, const ZBL::Path & logFolder);

    bool Load(const std::string & resourceName);
    bool IsLoaded() const { return m_loaded; }
    const std::vector<std::string> & Names() const { return m_names; }

    /*! False without a palette of that name; otherwise \a palette gets the
        palette's length (entries there keep their up-to values) and its
        colours. */
    bool GetPalette(const std::string & name, ColorPalette & palette) const;
    /*! The palette name of the unit's base unit, empty when not listed. */
    std::string PaletteNameForUnit(const ZBL::Unit & unit) const;

private:
    bool fail(const std::string & line);

    std::map<std::string, std::vector<PLATFORM::TColor>>    m_palettes;
    std::map<std::string, std::string>                      m_unitPalettes;
    std::vector<std::string>                                m_names;
    bool                                                    m_loaded = false;
    ZBL::Path                                               m_logFolder;
};

#endif // POST_PROCESSOR_CHART_MODEL_COLORPALETTENLIST_H
