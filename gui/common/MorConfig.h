#ifndef GUI_MORCONFIG_H
#define GUI_MORCONFIG_H

#include <memory>
#include <string>
#include <vector>

#include "base/Path.h"
#include "gui/common/MorLayoutManager.h"
#include "materials/Foils.h"
#include "model/PathPlaceholders.h"
#include "platform/gui/ProcessLauncher.h"
#include "platform/gui/ScreenMetrics.h"

namespace PLATFORM {
class MessageBoxes;
class SettingsStore;
}

namespace MORVENA {

/*! The settings of Morvena5: the preferences kept in the settings file
    "Morvena 5.9.ini" (key "\Software\ZBL\Morvena 5.9" with the sub-keys
    "MRU List", "InfoWins" and "Layouts"), the database and user folders as
    named directories, the options and the project of the command line, the
    foils of the installation's foil database, the window layouts and the
    flags of the notices the user can switch off.

    The program uses the one instance(); tests construct their own over a
    settings store and a program folder of their choice. GUI thread only.
*/
class MorConfig {
public:
    /*! The version written as "LastVersionNumber". */
    static const char * const VERSION;
    /*! The most recent projects a stored "MRU_Size" may ask for: a larger
        number read from the settings file is taken as this one, so that the
        list read and written back (one value per entry) stays bounded. */
    static const int MAX_RECENT_PROJECTS = 100;

    /*! The process's configuration, made on first use (settings in the
        user's configuration folder, the running program's folder). */
    static MorConfig & instance();

    /*! A configuration over \a store (not owned; null: the user's settings
        file) for a program installed in \a programFolder (empty: the folder
        of the running program). Runs setDefaults(). */
    explicit MorConfig(PLATFORM::SettingsStore * store = nullptr, const ZBL::Path & programFolder = ZBL::Path());
    ~MorConfig();

    MorConfig(const MorConfig &) = delete;
    MorConfig & operator=(const MorConfig &) = delete;

    void setDefaults();
    /*! Reads the options and the project from the arguments after the
        program's name. */
    void parseCommandLine(const std::vector<std::string> & arguments);
    bool readRegistry();
    bool writeRegistry();
    /*! The loading at start: read; when that fails write the defaults and
        read again (then lastVersionNumber is emptied, so the new-version
        notice shows); when that fails too an error box tells the user that
        changes will be lost. */
    void loadSettings(PLATFORM::MessageBoxes & boxes);
    /*! The warnings of the last reading of the settings file: why it was
        not taken (it exists but is no file, cannot be read or holds no
        settings of the program: the file and what to do), or the lines of
        it that were skipped; none when it was read whole or missing. */
    std::vector<std::string> settingsWarnings() const;
    void readLayouts();
    void writeLayouts();

    /*! The rule that turns a registered open command into an editor command:
        cut from the character before the first "%1", remove every double
        quote, replace "%SystemRoot%" with \a systemRoot. */
    static std::string editorFromAssociation(const std::string & command, const std::string & systemRoot);
    /*! The program that opens files of the extension: the desktop's opener
        "xdg-open"; "" for an empty extension. */
    std::string defaultTextEditor(const std::string & extension) const;
    std::string systemTextEditor();
    const std::string & textEditor() const { return m_textEditor; }
    void setTextEditor(const std::string & editor) { m_textEditor = editor; }
    /*! A command text split into program and arguments: words separated by
        blanks, double quotes group a word with blanks. */
    static std::vector<std::string> splitCommand(const std::string & command);
    /*! How the text editor (the user's, else the system's) opens \a file:
        program, its arguments and the file as one more argument; no shell. */
    PLATFORM::ProcessRequest editorRequest(const ZBL::Path & file);

    ZBL::Path installDir() const;
    ZBL::Path materialsDir() const;
    ZBL::Path userMaterialsDir() const;
    ZBL::Path climateDir() const;
    ZBL::Path userClimateDir() const;
    ZBL::Path saltDir() const;
    ZBL::Path vocDir() const;
    ZBL::Path vocDatabaseFile() const;
    ZBL::Path examplesDir() const;
    const ZBL::Path & indoorClimateCalcExcel() const { return m_indoorClimateCalcExcel; }
    void setIndoorClimateCalcExcel(const ZBL::Path & path) { m_indoorClimateCalcExcel = path; }
    ZBL::Path placeholderPath(int index) const;
    void setPlaceholderPath(int index, const ZBL::Path & path);
    ZBL::Path replacePlaceholders(const ZBL::Path & path) const;
    const ZBL::Path::PlaceholderMap & placeholderMap() const { return placeholders.placeholders(); }
    PathPlaceholders & pathPlaceholders() { return placeholders; }
    int verbosityLevel() const { return m_verbosityLevel; }
    void setVerbosityLevel(int level) { m_verbosityLevel = level; }

    /*! The settings store in use. */
    PLATFORM::SettingsStore & store();

    int                         mruSize = 10;
    std::vector<ZBL::Path>      mruList;
    int                         undoSize = 150;
    ZBL::Path                   commandLineProject;
    ZBL::Path                   lastProject;
    std::string                 lastVersionNumber;
    bool                        options[2] = { true, false };  ///< 0: splash, 1: salt allowed
    bool                        helpOwnedByForm = true;
    bool                        showButtonCaptions = true;
    bool                        viewVisibilities[5] = { true, true, true, true, true };
    int                         automaticUpdateChecks = 0;
    double                      dateLastChecked = 0;
    std::string                 updateHost;         ///< the update server's host; none by default
    MorLayoutManager            layoutManager;
    bool                        infoWindowFlags[3] = { true, true, true };
    bool                        checkDataAtSolverStart = true;
    std::vector<MM::Foils>      constantFoils;
    std::vector<MM::Foils>      adaptiveFoilsOneFunction;
    std::vector<MM::Foils>      adaptiveFoilsTwoFunctions;
    std::string                 registryKey;
    std::string                 systemRoot;
    ZBL::Path                   userDataDir;
    PathPlaceholders            placeholders;

private:
    void loadFoils();
    void readValues(PLATFORM::SettingsStore & s);

    std::unique_ptr<PLATFORM::SettingsStore>    m_ownStore;
    PLATFORM::SettingsStore *                   m_store;
    PLATFORM::QtScreenMetrics                   m_screen;
    ZBL::Path                                   m_programFolder;
    ZBL::Path                                   m_commandLineInstallDir;
    ZBL::Path                                   m_indoorClimateCalcExcel;
    std::string                                 m_systemTextEditor;
    std::string                                 m_textEditor;
    int                                         m_verbosityLevel = 2;
};

} // namespace MORVENA

#endif // GUI_MORCONFIG_H
