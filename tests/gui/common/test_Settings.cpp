// The settings of Morvena5: defaults written and read back, the read pass
// that stops at the first missing or mistyped value, recent projects, view
// flags, notices, the command line, the editor command and the foils of the
// installation's foil database.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/common/MorConfig.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

using namespace MORVENA;
using PLATFORM::IniSettingsStore;
using test_support::TempFolder;

namespace {

// The stores are opened with the key spelled without its leading backslash, while the tests
// address values through this spelling with one. Both have to reach the same key, otherwise the
// tests would look past what MorConfig has written.
const char * const KEY = "\\Software\\ZBL\\Morvena 5.9";

/*! A settings folder, a user data folder and an installation folder of
    their own for each test. */
class Settings : public ::testing::Test {
protected:
    // XDG_DATA_HOME is redirected before any MorConfig exists, so the user data folder that the
    // configuration derives from it lies in the temporary folder and not in the home of whoever
    // runs the tests.
    Settings() {
        ::setenv("XDG_DATA_HOME", (tmp.path() / "data").string().c_str(), 1);
        // Only the installation folder is made here. The data folder is left to MorConfig, so a
        // test that finds the user folders as directories knows that the configuration created
        // them.
        std::filesystem::create_directories(install);
    }
    // Each call opens a new store on the same folder. The first test reads through a second store
    // while the first is still alive, so written values have to reach the file without waiting for
    // a destructor.
    std::unique_ptr<IniSettingsStore> store() const {
        return std::make_unique<IniSettingsStore>("Software\\ZBL\\Morvena 5.9", tmp.str());
    }
    /*! A key with every value of a full write, as a second program run
        would find it. */
    void writeFullKey() const {
        auto s = store();
        MorConfig c(s.get(), ZBL::Path(install.string()));
        // A failing ASSERT leaves only this helper, not the calling test, which then runs on with
        // whatever the key holds.
        ASSERT_TRUE(c.writeRegistry());
    }

    // Must stay declared before install: members are initialised in the order of declaration, and
    // install is built from tmp.path().
    TempFolder tmp{ "settings" };
    const std::filesystem::path install = tmp.path() / "install";
};

} // namespace

TEST_F(Settings, FirstStartWritesTheDefaultsAndReadsThemBack) {
    auto s = store();
    MorConfig c(s.get(), ZBL::Path(install.string()));
    // With nothing stored yet the read pass answers false; the same call at the end of the test
    // answers true once the defaults are on disk.
    EXPECT_FALSE(c.readRegistry());
    // A value put in by hand must not survive the loading: afterwards the member is empty, while
    // the key receives 5.9.6.
    c.lastVersionNumber = "5.9.0";
    PLATFORM::ScriptedMessageBoxes boxes;
    c.loadSettings(boxes);
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_EQ("", c.lastVersionNumber);
    // Five flags, each followed by a blank, the last one included.
    EXPECT_EQ("1 1 1 1 1 ", s->readString(KEY, "ViewVisibilities"));
    EXPECT_EQ("5.9.6", s->readString(KEY, "LastVersionNumber"));
    EXPECT_EQ(150, s->readInteger(KEY, "UNDO_Size"));
    // neither the verbosity level nor the user's climate folder is stored
    EXPECT_FALSE(s->valueExists(KEY, "VerbosityLevel"));
    EXPECT_FALSE(s->valueExists(KEY, "UserClimateDirectory"));
    EXPECT_EQ((install / "examples").string(), s->readString(KEY, "ExamplesDirectory"));
    EXPECT_EQ((install / "DB_material_data").string(), s->readString(KEY, "MaterialsDirectory"));
    // Ten names are written although no project has been opened yet, because the write fills one
    // value per slot of the list and not one per known project.
    EXPECT_EQ(std::vector<std::string>({ "File1", "File2", "File3", "File4", "File5", "File6", "File7", "File8",
                                         "File9", "File10" }),
              s->valueNames(std::string(KEY) + "\\MRU List"));
    EXPECT_EQ(std::vector<std::string>({ "HideInfo_RemoveAssignedClimate", "HideInfo_ChangeConstructionType", "" }),
              s->valueNames(std::string(KEY) + "\\InfoWins"));
    // the user folders exist in the program's folder "ZBL" of the user's
    // application-data folder
    EXPECT_EQ((tmp.path() / "data" / "ZBL").string(), c.userDataDir.str());
    EXPECT_EQ((tmp.path() / "data" / "ZBL" / "material_data").string(), c.userMaterialsDir().str());
    EXPECT_EQ((tmp.path() / "data" / "ZBL" / "climate_data").string(), c.userClimateDir().str());
    EXPECT_TRUE(c.userMaterialsDir().isDirectory());
    EXPECT_TRUE(c.userClimateDir().isDirectory());

    // the file itself, read by a fresh store, holds the same
    MorConfig again(store().get(), ZBL::Path(install.string()));
    auto fresh = store();
    MorConfig third(fresh.get(), ZBL::Path(install.string()));
    EXPECT_TRUE(third.readRegistry());
    EXPECT_EQ("5.9.6", third.lastVersionNumber);
}

TEST_F(Settings, UnwritableSettingsAreReported) {
    std::filesystem::create_directories(tmp.path() / "locked");
    IniSettingsStore s("Software\\ZBL\\Morvena 5.9", (tmp.path() / "locked" / "missing" ).string());
    // Removed after the store is constructed, so the store holds a path whose parent folders no
    // longer exist when the defaults are to be written.
    std::filesystem::remove_all(tmp.path() / "locked");
    MorConfig c(&s, ZBL::Path(install.string()));
    PLATFORM::ScriptedMessageBoxes boxes;
    boxes.answer(PLATFORM::mrOk);
    c.loadSettings(boxes);
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Can't access the configuration settings (missing access rights). The program will continue with "
              "default values but any changes to the settings you make will be lost!",
              boxes.calls[0].text);
    // The failed write costs only the persistence: the defaults are in memory and the program can
    // run on with them.
    EXPECT_EQ(150, c.undoSize);
}

TEST_F(Settings, ReadPassStopsAtTheFirstMissingOrMistypedValue) {
    // Starting from a complete key makes the value deleted below the only gap, so the place where
    // the pass ends is known.
    writeFullKey();
    {
        auto s = store();
        s->writeInteger(KEY, "UNDO_Size", 40);
        s->writeString(KEY, "LastProject", "/p/wall.qpj");
        s->writeString(KEY, "MaterialsDirectory", "/db/materials");
        s->writeString(KEY, "ClimateDirectory", "");     // empty: keeps its default
        s->writeString(KEY, "ViewVisibilities", "0 0 0 0 0 ");
        s->writeBool(KEY, "ShowButtonCaptions", false);
        s->writeString(KEY, "TextEditor", "gedit");
        s->writeInteger(KEY, "AutomaticUpdateChecks", 2);
        // This gap divides the pass. The values expected to change below are read before it, while
        // ViewVisibilities comes after it and is not reached, so its five zeros have no effect.
        s->deleteValue(KEY, "CheckDataAtSolverStart");   // a key of an older version
        s->writeInteger(KEY, "VerbosityLevel", 4);     // not a stored value: never read
    }
    auto s = store();
    MorConfig c(s.get(), ZBL::Path(install.string()));
    // The pass reports success although it ends early; a true result does not mean that every
    // value was read.
    ASSERT_TRUE(c.readRegistry());
    EXPECT_EQ(40, c.undoSize);
    EXPECT_EQ(ZBL::Path("/p/wall.qpj"), c.lastProject);
    EXPECT_EQ(ZBL::Path("/db/materials"), c.materialsDir());
    // An empty stored folder does not replace the default, which lies below the installation
    // folder.
    EXPECT_EQ(ZBL::Path((install / "DB_climate_data").string()), c.climateDir());
    EXPECT_FALSE(c.showButtonCaptions);
    EXPECT_EQ("gedit", c.textEditor());
    EXPECT_EQ(2, c.automaticUpdateChecks);
    EXPECT_TRUE(c.checkDataAtSolverStart);
    for (bool v : c.viewVisibilities)
        EXPECT_TRUE(v);                 // parsed after the missing value: defaults
    EXPECT_EQ(2, c.verbosityLevel());   // after the missing value: default

    // a flag stored as text ends the pass there
    s->writeBool(KEY, "CheckDataAtSolverStart", false);
    // The text "2" is not converted to a number: a value of the wrong type ends the pass just as a
    // missing one does.
    s->writeString(KEY, "AutomaticUpdateChecks", "2");
    ASSERT_TRUE(c.readRegistry());
    EXPECT_EQ("gedit", c.textEditor());
    // The previous pass left 2 in this member, so 0 shows that readRegistry() returns to the
    // defaults before it reads.
    EXPECT_EQ(0, c.automaticUpdateChecks);
    EXPECT_TRUE(c.checkDataAtSolverStart);

    // with every value in place the flags are parsed
    s->writeInteger(KEY, "AutomaticUpdateChecks", 1);
    // Parsing goes from left to right and ends at the first entry that is no flag: 1 and 0 are
    // taken, x stops it, and the 0 behind x is not used. Flags three to five therefore keep their
    // default, true.
    s->writeString(KEY, "ViewVisibilities", "1 0 x 0");
    ASSERT_TRUE(c.readRegistry());
    EXPECT_FALSE(c.checkDataAtSolverStart);
    EXPECT_EQ(2, c.verbosityLevel());
    const bool expected[5] = { true, false, true, true, true };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(expected[i], c.viewVisibilities[i]) << i;
}

TEST_F(Settings, AStoredRecentProjectsSizeIsBoundedWhenReadAndWrittenBack) {
    // (stored MRU_Size, size taken, number of FileN values written back)
    const struct {
        std::int32_t stored;
        int taken;
        std::size_t written;
    } cases[] = {
        { 2000000000, MorConfig::MAX_RECENT_PROJECTS, MorConfig::MAX_RECENT_PROJECTS },
        { MorConfig::MAX_RECENT_PROJECTS + 1, MorConfig::MAX_RECENT_PROJECTS, MorConfig::MAX_RECENT_PROJECTS },
        { MorConfig::MAX_RECENT_PROJECTS, MorConfig::MAX_RECENT_PROJECTS, MorConfig::MAX_RECENT_PROJECTS },
        { 3, 3, 3 },
        { -5, -5, 0 },
    };
    const std::string mru = std::string(KEY) + "\\MRU List";
    // The upper bound is applied when the size is read, so 2000000000 is already cut to
    // MAX_RECENT_PROJECTS before the list is written. A negative size is kept as it is and simply
    // yields no names.
    for (const auto & c : cases) {
        SCOPED_TRACE(c.stored);
        // Rewrites the key for every case, so that no case starts with the size or the list left
        // by the one before.
        writeFullKey();
        auto s = store();
        s->writeInteger(KEY, "MRU_Size", c.stored);
        // Without the names of the full write, those counted at the end can only come from the
        // writeRegistry() call below.
        s->deleteKey(mru);
        MorConfig config(s.get(), ZBL::Path(install.string()));
        ASSERT_TRUE(config.readRegistry());
        ASSERT_EQ(c.taken, config.mruSize);
        ASSERT_TRUE(config.writeRegistry());
        EXPECT_EQ(c.written, s->valueNames(mru).size());
    }
}

TEST_F(Settings, RecentProjectsNoticesDateAndExtraValues) {
    writeFullKey();
    auto s = store();
    // Five projects are stored but the size is 3, so File4 and File5 are not taken into the list.
    s->writeInteger(KEY, "MRU_Size", 3);
    const std::string mru = std::string(KEY) + "\\MRU List";
    for (int n = 1; n <= 5; ++n)
        s->writeString(mru, "File" + std::to_string(n), "/p/" + std::to_string(n) + ".qpj");
    s->writeBool(std::string(KEY) + "\\InfoWins", "", false);
    // Text in place of a flag. The notices are read one by one, unlike the main values: the first
    // keeps its default, true, and the third is still read as false.
    s->writeString(std::string(KEY) + "\\InfoWins", "HideInfo_RemoveAssignedClimate", "broken");
    MorConfig c(s.get(), ZBL::Path(install.string()));
    ASSERT_TRUE(c.readRegistry());
    EXPECT_EQ(std::vector<ZBL::Path>({ ZBL::Path("/p/1.qpj"), ZBL::Path("/p/2.qpj"), ZBL::Path("/p/3.qpj") }),
              c.mruList);
    EXPECT_TRUE(c.infoWindowFlags[0]);
    EXPECT_TRUE(c.infoWindowFlags[1]);
    EXPECT_FALSE(c.infoWindowFlags[2]);

    // Two projects remain while the size stays 3. The write fills the third slot with an empty
    // string, and the next read skips it, which gives two entries again.
    c.mruList.pop_back();
    c.dateLastChecked = 45123.75;
    c.setVerbosityLevel(3);
    c.setPlaceholderPath(PathPlaceholders::USER_CLIMATE, ZBL::Path("/my/climate"));
    // The write does not have to remove old names here; with the subkey gone, File4 and File5
    // cannot be left over from the setup.
    s->deleteKey(mru);
    ASSERT_TRUE(c.writeRegistry());
    EXPECT_EQ(std::vector<std::string>({ "File1", "File2", "File3" }), s->valueNames(mru));
    EXPECT_EQ("", s->readString(mru, "File3"));

    MorConfig d(s.get(), ZBL::Path(install.string()));
    ASSERT_TRUE(d.readRegistry());
    EXPECT_EQ(2u, d.mruList.size());
    // 45123.75 has an exact binary form, so the exact comparison can hold after the value has gone
    // through the store.
    EXPECT_EQ(45123.75, d.dateLastChecked);
    // a level and a user climate folder set in Preferences last until the end of the run
    EXPECT_EQ(3, c.verbosityLevel());
    EXPECT_EQ(ZBL::Path("/my/climate"), c.userClimateDir());
    EXPECT_EQ(2, d.verbosityLevel());
    EXPECT_EQ((tmp.path() / "data" / "ZBL" / "climate_data").string(), d.userClimateDir().str());
    EXPECT_FALSE(s->valueExists(KEY, "VerbosityLevel"));
    EXPECT_FALSE(s->valueExists(KEY, "UserClimateDirectory"));
    EXPECT_FALSE(d.infoWindowFlags[2]);
}

TEST_F(Settings, CommandLine) {
    auto s = store();
    MorConfig c(s.get(), ZBL::Path(install.string()));
    EXPECT_TRUE(c.options[0]);
    EXPECT_FALSE(c.options[1]);
    c.parseCommandLine({});
    EXPECT_FALSE(c.commandLineProject.isValid());
    EXPECT_TRUE(c.options[0]);

    // A path with a blank that was not quoted arrives as two arguments. Successive arguments that
    // are no options are joined with one blank, giving /data/My Projects/wall.qpj.
    c.parseCommandLine({ "--no-splash", "/data/My", "Projects/wall.qpj" });
    EXPECT_EQ(ZBL::Path("/data/My Projects/wall.qpj"), c.commandLineProject);
    EXPECT_FALSE(c.options[0]);
    // An option after the path ends the joining: neither -x nor the word behind it becomes part of
    // the project name.
    c.parseCommandLine({ "/data/My Projects/wall.qpj", "-x", "ignored" });
    EXPECT_EQ(ZBL::Path("/data/My Projects/wall.qpj"), c.commandLineProject);

    MorConfig d(s.get(), ZBL::Path(install.string()));
    // The unknown option is passed over without ending the parse, since p.qpj behind it is still
    // taken as the project.
    d.parseCommandLine({ "--allow-salt", "--dir=/opt/m", "-unknown", "p.qpj" });
    EXPECT_TRUE(d.options[1]);
    EXPECT_EQ(ZBL::Path("/opt/m"), d.installDir());
    // A new installation folder is carried on into the folders derived from it, not just into
    // installDir().
    EXPECT_EQ(ZBL::Path("/opt/m/examples"), d.placeholderPath(PathPlaceholders::EXAMPLES));
    EXPECT_EQ(ZBL::Path("p.qpj"), d.commandLineProject);
    // the folder of the command line outlives the loading of the settings
    d.readRegistry();
    EXPECT_EQ(ZBL::Path("/opt/m"), d.installDir());
    EXPECT_EQ(ZBL::Path("/opt/m/DB_salt_data"), d.saltDir());
    EXPECT_EQ(ZBL::Path("/opt/m/DB_VOC_data/voc_data.vdb"), d.vocDatabaseFile());
}

TEST_F(Settings, EditorCommand) {
    // The quotes and the trailing %1 are dropped and %SystemRoot% is replaced by the folder given
    // as second argument. Passing that folder in lets the test run on any platform.
    EXPECT_EQ("C:\\Windows\\system32\\NOTEPAD.EXE",
              MorConfig::editorFromAssociation("\"%SystemRoot%\\system32\\NOTEPAD.EXE\" %1", "C:\\Windows"));
    EXPECT_EQ("edit.exe /x", MorConfig::editorFromAssociation("edit.exe /x", "C:\\Windows"));
    // Quotes hold a part with blanks together, several blanks separate only once, and an empty
    // pair of quotes still counts as an argument.
    EXPECT_EQ(std::vector<std::string>({ "/opt/My Editor/ed", "--new", "" }),
              MorConfig::splitCommand("\"/opt/My Editor/ed\"  --new \"\""));

    auto s = store();
    MorConfig c(s.get(), ZBL::Path(install.string()));
    EXPECT_EQ("xdg-open", c.systemTextEditor());
    EXPECT_EQ("", c.defaultTextEditor(""));
    // The file name is handed over as one argument of its own. Its quotes, blanks and $(x) must
    // arrive unchanged, which would fail if a command line were put together as text.
    PLATFORM::ProcessRequest r = c.editorRequest(ZBL::Path("/p/a \"b\" $(x).txt"));
    EXPECT_EQ("xdg-open", r.program);
    EXPECT_EQ(std::vector<std::string>{ "/p/a \"b\" $(x).txt" }, r.arguments);
    // An editor setting may carry options: its first part becomes the program, the others come
    // ahead of the file name.
    c.setTextEditor("kate -n");
    r = c.editorRequest(ZBL::Path("/p/log.txt"));
    EXPECT_EQ("kate", r.program);
    EXPECT_EQ(std::vector<std::string>({ "-n", "/p/log.txt" }), r.arguments);
}

TEST_F(Settings, FoilDatabase) {
    const std::filesystem::path foils = install / "DB_foils_data";
    std::filesystem::create_directories(foils);
    TempFolder dummy;
    auto write = [&](const std::string & name, const std::string & text) {
        test_support::writeFile((foils / name).string(), text);
    };
    // An sd-value of 0 gives neither a foil nor a warning: the counts below leave room only for c,
    // d and e, and the single warning belongs to b.
    write("a.f6", "NAME = EN: Zero\nSD_VALUE = 0\n");
    write("b.f6", "NAME = EN: Broken\nSD_VALUE = abc\n");
    write("c.f6", "NAME = EN: Constant\nSD_VALUE = 100\n");
    // The number of functions decides the list: this foil has sd+ and sd- and goes to the
    // two-function foils, the next has sd+ alone and goes to the one-function foils.
    write("d.f6", "SD_VALUE = 2\nFUNCTION = sd+(rh)\n0 1\n20 2\nFUNCTION = sd-(rh)\n0 1\n30 3\n");
    write("e.f6", "SD_VALUE = 2\nFUNCTION = sd+(rh)\n0 1\n20 2\n");
    write("f.F6", "SD_VALUE = 7\n");                  // not listed: the extension differs
    test_support::MessageCapture rec;
    auto s = store();
    // The constructor already reads the foil database through setDefaults(), so the files and the
    // message capture have to be in place before this line.
    MorConfig c(s.get(), ZBL::Path(install.string()));
    ASSERT_EQ(1u, rec.warnings().size()) << rec.all();
    EXPECT_EQ(0u, rec.warnings()[0].find("Error while reading foil data file:\n"));
    EXPECT_EQ("[MorConfig::setDefaults()]", rec.entries[0].functionId);
    ASSERT_EQ(1u, c.constantFoils.size());
    EXPECT_EQ(100, c.constantFoils[0].sdValue);
    EXPECT_EQ(1u, c.adaptiveFoilsTwoFunctions.size());
    EXPECT_EQ(1u, c.adaptiveFoilsOneFunction.size());

    // a listed name that is no file
    std::filesystem::create_directory(foils / "g.f6");
    // With the broken file gone, a warning from the next read could only come from the folder
    // g.f6.
    std::filesystem::remove(foils / "b.f6");
    test_support::MessageCapture rec2;
    // Reads the database a second time. The count of one constant foil shows that the lists are
    // rebuilt and not appended to.
    c.setDefaults();
    EXPECT_TRUE(rec2.warnings().empty()) << rec2.all();       // folders are not listed
    EXPECT_EQ(1u, c.constantFoils.size());
}
