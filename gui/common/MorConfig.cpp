#include "gui/common/MorConfig.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <sstream>

#include "base/DllHandler.h"
#include "base/Exception.h"
#include "base/FileReader.h"
#include "base/Message.h"
#include "base/StringUtils.h"
#include "model/DataDirectories.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/SettingsStore.h"

namespace MORVENA {

const char * const MorConfig::VERSION = "5.9.6";

namespace {

const char * const FUNC_SET_DEFAULTS = "[MorConfig::setDefaults()]";
const char * const INFO_WINDOW_VALUES[3] = { "HideInfo_RemoveAssignedClimate", "HideInfo_ChangeConstructionType", "" };

/*! The directories stored as texts, in the order of the settings file. */
struct DirectoryValue {
    const char *                            name;
    PathPlaceholders::data_directories_t    index;
};
const DirectoryValue DIRECTORY_VALUES[] = {
    { "MaterialsDirectory", PathPlaceholders::MATERIALS },
    { "UserMaterialsDirectory", PathPlaceholders::USER_MATERIALS },
    { "ClimateDirectory", PathPlaceholders::CLIMATE },
    { "SaltDirectory", PathPlaceholders::SALT },
    { "VOCDirectory", PathPlaceholders::VOC },
};

/*! A text value; a missing one reads as empty (another type throws). */
std::string readText(const PLATFORM::SettingsStore & s, const std::string & key, const std::string & name) {
    if (!s.valueExists(key, name))
        return std::string();
    return s.readString(key, name);
}

double readDate(const PLATFORM::SettingsStore & s, const std::string & key, const std::string & name) {
    const std::vector<std::uint8_t> bytes = s.readBinary(key, name);
    if (bytes.size() != sizeof(double))
        throw ZBL::Exception("Invalid data type for '" + name + "'.", "[MorConfig::readRegistry]");
    double d = 0;
    std::memcpy(&d, bytes.data(), sizeof(d));
    return d;
}

std::vector<std::uint8_t> dateBytes(double d) {
    std::vector<std::uint8_t> bytes(sizeof(double));
    std::memcpy(bytes.data(), &d, sizeof(d));
    return bytes;
}

} // namespace


MorConfig & MorConfig::instance() {
    static MorConfig config;
    return config;
}

MorConfig::MorConfig(PLATFORM::SettingsStore * store, const ZBL::Path & programFolder) :
    m_store(store),
    m_programFolder(programFolder.isValid() ? programFolder : ZBL::DllHandler::installationDirectory())
{
    layoutManager.setScreenMetrics(&m_screen);
    setDefaults();
    options[0] = true;
    options[1] = false;
    registryKey = std::string("\\Software\\") + "ZBL" + "\\" + "Morvena 5.9";
}

MorConfig::~MorConfig() = default;

PLATFORM::SettingsStore & MorConfig::store() {
    if (m_store == nullptr) {
        m_ownStore.reset(new PLATFORM::IniSettingsStore("Software\\ZBL\\Morvena 5.9"));
        m_store = m_ownStore.get();
    }
    return *m_store;
}

void MorConfig::setDefaults() {
    mruSize = 10;
    undoSize = 150;
    helpOwnedByForm = true;
    lastProject.clear();
    showButtonCaptions = true;
    m_textEditor.clear();
    automaticUpdateChecks = 0;
    m_verbosityLevel = 2;
    for (bool & v : viewVisibilities)
        v = true;

    const char * root = std::getenv("SYSTEMROOT");
    systemRoot = root != nullptr && std::strlen(root) < 500 ? root : "";
    try {
        m_systemTextEditor = defaultTextEditor(".txt");
    }
    catch (...) {
        m_systemTextEditor.clear();
    }
    // The user's folder of the program below the application-data folder;
    // the project model's defaults name the same folders (one function each).
    userDataDir = userDataDirectory().isValid() ? programUserDataDirectory() : ZBL::Path();

    placeholders.setPlaceholder(PathPlaceholders::PROJECT, ZBL::Path());
    const ZBL::Path install = m_commandLineInstallDir.isValid() ? m_commandLineInstallDir : m_programFolder;
    placeholders.setPlaceholder(PathPlaceholders::INSTALL, install);
    placeholders.setPlaceholder(PathPlaceholders::MATERIALS, install / "DB_material_data");
    placeholders.setPlaceholder(PathPlaceholders::CLIMATE, install / "DB_climate_data");
    placeholders.setPlaceholder(PathPlaceholders::VOC, install / "DB_VOC_data");
    placeholders.setPlaceholder(PathPlaceholders::SALT, install / "DB_salt_data");
    if (userDataDir.isValid()) {
        placeholders.setPlaceholder(PathPlaceholders::USER_MATERIALS, defaultUserMaterialsDirectory());
        placeholders.setPlaceholder(PathPlaceholders::USER_CLIMATE, defaultUserClimateDirectory());
        for (const auto index : { PathPlaceholders::USER_MATERIALS, PathPlaceholders::USER_CLIMATE }) {
            const ZBL::Path dir = placeholders.directory(index);
            if (!dir.isDirectory())
                dir.makePath();
        }
    }
    else {
        placeholders.setPlaceholder(PathPlaceholders::USER_MATERIALS, ZBL::Path());
        placeholders.setPlaceholder(PathPlaceholders::USER_CLIMATE, ZBL::Path());
    }
    m_indoorClimateCalcExcel = install / "IndoorClimateCalculation_ENG.xlsm";
    checkDataAtSolverStart = true;

    constantFoils.clear();
    adaptiveFoilsOneFunction.clear();
    adaptiveFoilsTwoFunctions.clear();
    loadFoils();
}

void MorConfig::loadFoils() {
    const ZBL::Path folder = installDir() / "DB_foils_data";
    std::vector<ZBL::Path> files;
    if (PLATFORM::listDirectory(folder, files, "f6", 1) != 0)
        return;
    for (const ZBL::Path & name : files) {
        const ZBL::Path path = (folder / name).absolutePath();
        if (!path.isFile()) {
            ZBL::message("Cannor read foil data file:\n'" + path.str() + "'", ZBL::MSG_WARNING, FUNC_SET_DEFAULTS, 0);
            continue;
        }
        try {
            std::vector<std::string> lines;
            if (ZBL::FileReader::readAll(path, lines, std::vector<std::string>()) < 0)
                continue;
            MM::Foils foil;
            foil.read(lines);
            if (!(foil.sdValue > 0))
                continue;
            if (foil.isConstant())
                constantFoils.push_back(foil);
            else if (foil.isBidirectional())
                adaptiveFoilsTwoFunctions.push_back(foil);
            else
                adaptiveFoilsOneFunction.push_back(foil);
        }
        catch (const std::exception & e) {
            ZBL::message(std::string("Error while reading foil data file:\n") + e.what(), ZBL::MSG_WARNING,
                         FUNC_SET_DEFAULTS, 0);
        }
    }
}

void MorConfig::parseCommandLine(const std::vector<std::string> & arguments) {
    std::size_t i = 0;
    for (; i < arguments.size() && !arguments[i].empty() && arguments[i][0] == '-'; ++i) {
        const std::string & a = arguments[i];
        if (a == "--no-splash") {
            options[0] = false;
        }
        else if (a == "--allow-salt") {
            options[1] = true;
        }
        else if (a.compare(0, 5, "--dir") == 0) {
            const std::string::size_type eq = a.find('=');
            m_commandLineInstallDir = ZBL::Path(eq == std::string::npos ? a : a.substr(eq + 1));
            placeholders.setPlaceholder(PathPlaceholders::INSTALL, m_commandLineInstallDir);
        }
    }
    std::string project;
    for (; i < arguments.size() && (arguments[i].empty() || arguments[i][0] != '-'); ++i)
        project += " " + arguments[i];
    ZBL::trim(project, " \t\r");
    commandLineProject = ZBL::Path(project);
}

void MorConfig::readValues(PLATFORM::SettingsStore & s) {
    const std::string & k = registryKey;
    // a count from the file is bounded: every entry is read and written back
    mruSize = std::min(s.readInteger(k, "MRU_Size"), static_cast<std::int32_t>(MAX_RECENT_PROJECTS));
    undoSize = s.readInteger(k, "UNDO_Size");
    lastProject = ZBL::Path(readText(s, k, "LastProject"));
    lastVersionNumber = readText(s, k, "LastVersionNumber");
    for (const DirectoryValue & d : DIRECTORY_VALUES) {
        const std::string dir = readText(s, k, d.name);
        if (!dir.empty())
            placeholders.setPlaceholder(d.index, ZBL::Path(dir));
    }
    const std::string excel = readText(s, k, "IndoorClimateCalcExcel");
    if (!excel.empty())
        m_indoorClimateCalcExcel = ZBL::Path(excel);
    const std::string visibilities = readText(s, k, "ViewVisibilities");
    showButtonCaptions = s.readBool(k, "ShowButtonCaptions");
    m_textEditor = readText(s, k, "TextEditor");
    automaticUpdateChecks = s.readInteger(k, "AutomaticUpdateChecks");
    dateLastChecked = readDate(s, k, "DateLastChecked");
    updateHost = readText(s, k, "UpdateHost");
    checkDataAtSolverStart = s.readBool(k, "CheckDataAtSolverStart");

    // the view flags are parsed once every value before them was read
    std::istringstream in(visibilities);
    std::string word;
    for (bool & v : viewVisibilities) {
        if (!(in >> word) || (word != "0" && word != "1"))
            break;
        v = word == "1";
    }
    // The verbosity level and the user's climate folder are not stored: a
    // change in Preferences lasts until the program ends.
}

bool MorConfig::readRegistry() {
    setDefaults();
    // The settings file is opened anew for each read, as it is now (also
    // when the user's configuration folder changed since the last read).
    if (m_store == nullptr || m_store == m_ownStore.get()) {
        m_ownStore.reset();
        m_store = nullptr;
    }
    PLATFORM::SettingsStore * sp = nullptr;
    try {
        sp = &store();
        // a settings file without any value is a key that was never written
        if (!sp->keyExists(registryKey) || (sp->valueNames(registryKey).empty() && sp->subKeys(registryKey).empty()))
            return false;
    }
    catch (...) {
        return false;
    }
    PLATFORM::SettingsStore & s = *sp;
    try {
        readValues(s);
    }
    catch (...) {
        // the first missing or mistyped value ends the pass; it and the
        // values after it keep their defaults
    }

    const std::string mruKey = registryKey + "\\MRU List";
    if (s.keyExists(mruKey)) {
        try {
            mruList.clear();
            for (int n = 1; n <= mruSize; ++n) {
                const std::string file = readText(s, mruKey, "File" + std::to_string(n));
                if (file.empty())
                    break;
                mruList.push_back(ZBL::Path(file));
            }
        }
        catch (...) {
        }
    }

    const std::string infoKey = registryKey + "\\InfoWins";
    if (s.keyExists(infoKey)) {
        for (int i = 0; i < 3; ++i) {
            infoWindowFlags[i] = true;
            try {
                infoWindowFlags[i] = s.readBool(infoKey, INFO_WINDOW_VALUES[i]);
            }
            catch (...) {
                infoWindowFlags[i] = true;
            }
        }
    }
    return true;
}

bool MorConfig::writeRegistry() {
    const std::string & k = registryKey;
    PLATFORM::SettingsStore * sp = nullptr;
    try {
        sp = &store();
        sp->createKey(k);
        PLATFORM::SettingsStore & s = *sp;
        s.writeInteger(k, "MRU_Size", mruSize);
        s.writeInteger(k, "UNDO_Size", undoSize);
        s.writeString(k, "LastProject", lastProject.str());
        s.writeString(k, "LastVersionNumber", VERSION);
        for (const DirectoryValue & d : DIRECTORY_VALUES)
            s.writeString(k, d.name, placeholders.directory(d.index).str());
        s.writeString(k, "ExamplesDirectory", examplesDir().str());
        s.writeString(k, "IndoorClimateCalcExcel", m_indoorClimateCalcExcel.str());
        std::string visibilities;
        for (bool v : viewVisibilities)
            visibilities += v ? "1 " : "0 ";
        s.writeString(k, "ViewVisibilities", visibilities);
        s.writeBool(k, "ShowButtonCaptions", showButtonCaptions);
        s.writeString(k, "TextEditor", m_textEditor);
        s.writeInteger(k, "AutomaticUpdateChecks", automaticUpdateChecks);
        s.writeBinary(k, "DateLastChecked", dateBytes(dateLastChecked));
        s.writeBool(k, "CheckDataAtSolverStart", checkDataAtSolverStart);
    }
    catch (...) {
        return false;
    }
    PLATFORM::SettingsStore & s = *sp;
    try {
        const std::string mruKey = k + "\\MRU List";
        s.createKey(mruKey);
        for (int n = 1; n <= mruSize; ++n)
            s.writeString(mruKey, "File" + std::to_string(n),
                          static_cast<std::size_t>(n) <= mruList.size() ? mruList[n - 1].str() : std::string());
    }
    catch (...) {
    }
    const std::string infoKey = k + "\\InfoWins";
    for (int i = 0; i < 3; ++i) {
        try {
            s.writeBool(infoKey, INFO_WINDOW_VALUES[i], infoWindowFlags[i]);
        }
        catch (...) {
        }
    }
    return true;
}

void MorConfig::loadSettings(PLATFORM::MessageBoxes & boxes) {
    if (readRegistry())
        return;
    // settings that cannot be written are as unusable as unreadable ones
    setDefaults();
    if (writeRegistry() && readRegistry()) {
        lastVersionNumber.clear();
        return;
    }
    boxes.messageDlg("Can't access the configuration settings (missing access rights). The program will continue "
                     "with default values but any changes to the settings you make will be lost!",
                     PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
}

std::vector<std::string> MorConfig::settingsWarnings() const {
    const auto * file = dynamic_cast<const PLATFORM::IniSettingsStore *>(m_store);
    return file != nullptr ? file->loadWarnings() : std::vector<std::string>();
}

void MorConfig::readLayouts() {
    PLATFORM::SettingsStore & s = store();
    const std::string key = registryKey + "\\Layouts";
    if (!s.keyExists(key))
        return;
    layoutManager.readFromRegistry(s, key);
}

void MorConfig::writeLayouts() {
    try {
        PLATFORM::SettingsStore & s = store();
        const std::string key = registryKey + "\\Layouts";
        s.createKey(key);
        layoutManager.writeToRegistry(s, key);
    }
    catch (...) {
        // the key cannot be created: nothing is written
    }
}

std::string MorConfig::editorFromAssociation(const std::string & command, const std::string & root) {
    std::string text = command;
    const std::string::size_type p = text.find("%1");
    if (p != std::string::npos)
        text.erase(p > 0 ? p - 1 : 0);
    std::string unquoted;
    for (char c : text)
        if (c != '"')
            unquoted += c;
    return ZBL::replace_string(unquoted, "%SystemRoot%", root);
}

std::string MorConfig::defaultTextEditor(const std::string & extension) const {
    if (extension.empty())
        return std::string();
    return "xdg-open";
}

std::string MorConfig::systemTextEditor() {
    if (m_systemTextEditor.empty())
        m_systemTextEditor = defaultTextEditor(".txt");
    return m_systemTextEditor;
}

std::vector<std::string> MorConfig::splitCommand(const std::string & command) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (char c : command) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        }
        else if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        }
        else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

PLATFORM::ProcessRequest MorConfig::editorRequest(const ZBL::Path & file) {
    const std::vector<std::string> words = splitCommand(!m_textEditor.empty() ? m_textEditor : systemTextEditor());
    PLATFORM::ProcessRequest request;
    if (!words.empty()) {
        request.program = words.front();
        request.arguments.assign(words.begin() + 1, words.end());
    }
    request.arguments.push_back(file.str());
    return request;
}

ZBL::Path MorConfig::installDir() const { return placeholders.directory(PathPlaceholders::INSTALL); }
ZBL::Path MorConfig::materialsDir() const { return placeholders.directory(PathPlaceholders::MATERIALS); }
ZBL::Path MorConfig::userMaterialsDir() const { return placeholders.directory(PathPlaceholders::USER_MATERIALS); }
ZBL::Path MorConfig::climateDir() const { return placeholders.directory(PathPlaceholders::CLIMATE); }
ZBL::Path MorConfig::userClimateDir() const { return placeholders.directory(PathPlaceholders::USER_CLIMATE); }
ZBL::Path MorConfig::saltDir() const { return placeholders.directory(PathPlaceholders::SALT); }
ZBL::Path MorConfig::vocDir() const { return placeholders.directory(PathPlaceholders::VOC); }
ZBL::Path MorConfig::vocDatabaseFile() const { return vocDir() / "voc_data.vdb"; }
ZBL::Path MorConfig::examplesDir() const { return installDir() / "examples"; }

ZBL::Path MorConfig::placeholderPath(int index) const {
    return placeholders.directory(index);
}

void MorConfig::setPlaceholderPath(int index, const ZBL::Path & path) {
    placeholders.setPlaceholder(static_cast<PathPlaceholders::data_directories_t>(index), path);
}

ZBL::Path MorConfig::replacePlaceholders(const ZBL::Path & path) const {
    return placeholders.resolve(path);
}

} // namespace MORVENA
