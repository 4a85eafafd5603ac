#ifndef POST_PROCESSOR_CHART_MODEL_KURVEXGLOBALS_H
#define POST_PROCESSOR_CHART_MODEL_KURVEXGLOBALS_H

#include <memory>
#include <string>

#include "base/Path.h"
#include "platform/gui/DrawingSurface.h"
#include "post_processor/chart_model/CChartFonts.h"
#include "post_processor/chart_model/OptionsStruct.h"

namespace PLATFORM { class SettingsStore; }

/*! The key of the post-processor's settings, "Software\ZBL\Kurvex". */
std::string kurvexRegistryKey();

namespace single {

/*! The post-processor's process-wide settings: version, the folders last
    used for data, chart and palette files, the screen's work area, the
    options and the default chart fonts, and the settings store they are
    kept in. Created on first use, destroyed at program end. GUI thread
    only. */
class KurvexGlobals {
public:
    static KurvexGlobals * instance();

    KurvexGlobals(const KurvexGlobals &) = delete;
    KurvexGlobals & operator=(const KurvexGlobals &) = delete;

    std::string version() const { return m_version; }

    ZBL::Path lastDataDirectory() const { return m_lastDataDirectory; }
    ZBL::Path lastChartDirectory() const { return m_lastChartDirectory; }
    ZBL::Path lastPaletteDirectory() const { return m_lastPaletteDirectory; }
    /*! Each remembers the folder that holds \a file; an empty path, or one
        without a parent, changes nothing. */
    void setLastDataDirectory(const ZBL::Path & file);
    void setLastChartDirectory(const ZBL::Path & file);
    void setLastPaletteDirectory(const ZBL::Path & file);
    ZBL::Path defaultFileDirectory() const { return m_defaultFileDirectory; }
    /*! Makes \a folder itself the last data folder and the last chart
        folder (the main window's folder from the settings). */
    void setLastFolders(const ZBL::Path & folder) {
        m_lastDataDirectory = folder;
        m_lastChartDirectory = folder;
    }
    ZBL::Path resourceLogDirectory() const { return m_resourceLogDirectory; }

    /*! The usable area of the primary screen when the settings were made
        (empty without a screen). */
    PLATFORM::SurfaceRect workArea() const { return m_workArea; }

    OptionsStruct & options() { return m_options; }
    CChartFonts & chartFonts() { return m_chartFonts; }

    /*! The settings store of kurvexRegistryKey() ("Kurvex.ini" in the
        user's configuration folder), opened on first use. */
    PLATFORM::SettingsStore & settingsStore();
    /*! Uses \a store (not owned) instead; null returns to the default one. */
    void setSettingsStore(PLATFORM::SettingsStore * store);

    /*! Reads the chart fonts and the options from the settings store. */
    void readSettings();
    /*! Writes them; throws ZBL::Exception when the store cannot be written. */
    void writeSettings();

private:
    KurvexGlobals();
    friend struct Guard;
    void rememberFolder(ZBL::Path & folder, const ZBL::Path & file);

    ZBL::Path               m_lastPaletteDirectory;
    ZBL::Path               m_resourceLogDirectory;
    ZBL::Path               m_defaultFileDirectory;
    std::string             m_version = "1.4.0";
    ZBL::Path               m_lastDataDirectory;
    ZBL::Path               m_lastChartDirectory;
    PLATFORM::SurfaceRect   m_workArea;
    OptionsStruct           m_options;
    CChartFonts             m_chartFonts;

    std::unique_ptr<PLATFORM::SettingsStore>    m_ownStore;
    PLATFORM::SettingsStore *                   m_store = nullptr;
};

} // namespace single

#endif // POST_PROCESSOR_CHART_MODEL_KURVEXGLOBALS_H
