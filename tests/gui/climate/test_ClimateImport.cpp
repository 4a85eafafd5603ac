// The climate tools: the location tree and the quantities of a location's
// files, the conditions an import creates, their assignments and the merge,
// the import dialog offscreen on a new one-dimensional project, and the
// conversion of old climate files and the adding of foreign climate files.

#include <algorithm>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "climate/ClimateFiles.h"
#include "gui/climate/ClimateAddRules.h"
#include "gui/climate/ClimateFolderConverter.h"
#include "gui/climate/ClimateImport.h"
#include "gui/common/MorConfig.h"
#include "gui/common/SimServices.h"
#include "gui/climate/TMorClimateAddForm.h"
#include "gui/climate/TMorClimateConvertForm.h"
#include "gui/climate/TMorClimateImportForm.h"
#include "model/AssignmentRanges.h"
#include "model/MorProject.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "tests/support/GuiTestApplication.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

using namespace MORVENA;
namespace fs = std::filesystem;

namespace {

// Checks the climate tools from the outside, calling the rule functions of import, conversion and
// adding directly and driving their dialogs through their widgets. Scratch files go below a
// temporary folder, while the shipped synthetic example location serves as a known good input. The
// fixtures put recording message boxes, settings and a scripted modal runner into global services
// and take them out again on destruction. An import runs in a fixed order throughout: map a
// location's files to quantities, create the conditions, create the assignments, then merge both
// into the project. Merging is the step that changes the project.
const fs::path EXAMPLES = fs::path(MORVENA_SOURCE_DIR) / "examples";
const fs::path SYNTHETIC = EXAMPLES / "climate" / "Synthetic_Temperate";

/*! Message boxes that record every box and answer from a queue (OK when
    it is empty). */
class AnsweringBoxes : public PLATFORM::MessageBoxes {
public:
    // The text is recorded before an answer is taken, so a question that stops an action still
    // counts in texts. Answers are used up in the order the boxes appear, so a test has to queue
    // them in the order of the questions; plain notices shown in between would take one as well.
    int show(const PLATFORM::MessageBoxRequest & request) override {
        texts.push_back(request.text);
        if (answers.empty())
            return PLATFORM::mrOk;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    std::vector<std::string>    texts;
    std::deque<int>             answers;
};

// The default content names TEMPER in its first line, so a file made without further arguments
// counts as temperature data. Parent folders are created on the way, which lets a test lay out a
// whole tree by naming its files.
void touch(const fs::path & file, const std::string & content = "TEMPER   C\n\n0 0:00:00 1\n") {
    fs::create_directories(file.parent_path());
    test_support::writeFile(file.string(), content);
}

// Four plain numbers in a vector let EXPECT_EQ compare two rectangles at once and print both when
// they differ.
std::vector<int> corners(const ZBL::rectangle<int> & r) { return { r.left, r.top, r.right, r.bottom }; }

// Takes one level of the tree in its given order and leaves the children out, so that each level
// is compared by itself.
std::vector<std::string> texts(const std::vector<ClimateTreeNode> & nodes) {
    std::vector<std::string> t;
    for (const ClimateTreeNode & n : nodes)
        t.push_back(n.text);
    return t;
}

/*! Placeholders with the examples' climate folder as climate database. */
PathPlaceholders examplePlaceholders(const fs::path & userDir = fs::path()) {
    PathPlaceholders p;
    p.setPlaceholder(PathPlaceholders::CLIMATE, ZBL::Path((EXAMPLES / "climate").string()));
    // An empty folder leaves the user placeholder unset instead of setting it to an empty path, so
    // tests without a user database have the climate placeholder alone.
    if (!userDir.empty())
        p.setPlaceholder(PathPlaceholders::USER_CLIMATE, ZBL::Path(userDir.string()));
    return p;
}

/*! An empty project of one row of \a nx columns (or one column of \a ny rows). */
std::unique_ptr<MorProject> newProject(std::size_t nx, std::size_t ny) {
    auto p = std::make_unique<MorProject>();
    // The number of steps is what makes the number of columns and rows: newProject(5, 1) gives
    // five columns of 0.01 and one row, the one-dimensional case in which assignments can be
    // created.
    p->disc.xSteps.values.assign(nx, 0.01);
    p->disc.ySteps.values.assign(ny, 0.01);
    return p;
}

class ImportTest : public ::testing::Test {
protected:
    // The service receives the address of a member, so the destructor must take it out again;
    // otherwise the next message box would go to a destroyed object. The members are already
    // constructed when this body runs, although they are declared further down.
    ImportTest() { PLATFORM::GuiServices::setMessageBoxes(&boxes); }
    ~ImportTest() override { PLATFORM::GuiServices::setMessageBoxes(nullptr); }

    // Sets just the location and its folder. The other inputs keep their defaults, which the tests
    // below rely on: 20 C and 50 % inside, and heat conduction and vapor diffusion switched on for
    // both inside and outside. A changed default in ClimateImportInputs shows up as different
    // counts in those tests.
    ClimateImportInputs synthetic() const {
        ClimateImportInputs in;
        in.locationName = "Synthetic_Temperate";
        in.folder = ZBL::Path(SYNTHETIC.string());
        return in;
    }

    test_support::MessageCapture    messages;
    test_support::TempFolder        tmp;
    AnsweringBoxes                  boxes;
};

} // namespace

// --- tree and files ---------------------------------------------------------------------------------

TEST(ClimateImportTree, DisplayNames) {
    // The cases pin a rule of positions, not of words: with a hyphen as the fourth character, the
    // first five characters are dropped. "DE - Essen" has it there and gives "Essen". "AB-Essen"
    // has it third and "ABCD-Essen" fifth, so both stay whole. "ABC-E" and "XYZ-" have nothing
    // left after the cut and give an empty name, not an error.
    const std::pair<const char *, const char *> cases[] = {
        { "DE - Essen", "Essen" }, { "AB-Essen", "AB-Essen" }, { "ABCD-Essen", "ABCD-Essen" },
        { "ABC-E", "" },           { "Essen", "Essen" },       { "XYZ-", "" },
    };
    for (const auto & c : cases)
        EXPECT_EQ(c.second, ClimateImport::displayName(c.first)) << c.first;
}

TEST_F(ImportTest, TreeShowsOnlyFoldersLeadingToClimateData) {
    const fs::path db = tmp.path() / "db";
    touch(db / "DE" / "DE - Essen" / "t.ccd");
    // An old file in upper-case spelling is enough to make its folder a location, so both the
    // extension and its case are covered here.
    touch(db / "DE" / "DE - Bonn" / "old.CLI");
    fs::create_directories(db / "DE" / "Empty" / "Deeper");
    touch(db / "FR" / "notes.txt");
    touch(db / ".hidden" / "t.ccd");
    touch(db / "root.ccd");     // the root itself is no location of the tree
    // the listing of a location stops at its first climate file
    touch(db / "IT" / "Roma" / "a.ccd");
    // In byte order capital letters come before small ones, so Roma is listed as "Late", "a.ccd",
    // "b". The scan enters Late, then meets a.ccd, which makes Roma a location and ends its
    // listing before b. Renaming one of these entries changes what the test proves.
    touch(db / "IT" / "Roma" / "b" / "t.ccd");
    touch(db / "IT" / "Roma" / "Late" / "t.ccd");
    // The link target lies outside the database and does hold climate data. Linked would therefore
    // appear among the top nodes if the scan followed directory links.
    fs::create_directories(tmp.path() / "elsewhere");
    touch(tmp.path() / "elsewhere" / "Far" / "t.ccd");
    fs::create_directory_symlink(tmp.path() / "elsewhere", db / "Linked");

    const std::vector<ClimateTreeNode> nodes = ClimateImport::scan(ZBL::Path(db.string()), false);
    ASSERT_EQ((std::vector<std::string>{ "DE", "IT" }), texts(nodes));
    // DE holds no climate file itself and is there to group its children, so it carries no
    // location. The location is what tells a place that can be chosen from a mere branch.
    EXPECT_TRUE(nodes[0].location.str().empty());
    ASSERT_EQ((std::vector<std::string>{ "Bonn", "Essen" }), texts(nodes[0].children));
    // The node shows the shortened name, but its location keeps the full folder name with the
    // prefix, since files are later looked up by that path.
    EXPECT_EQ((db / "DE" / "DE - Essen").string(), nodes[0].children[1].location.str());
    EXPECT_FALSE(nodes[0].children[1].user);
    // "Late" sorts before "a.ccd", "b" after it and is not visited
    ASSERT_EQ((std::vector<std::string>{ "Roma" }), texts(nodes[1].children));
    EXPECT_EQ((std::vector<std::string>{ "Late" }), texts(nodes[1].children[0].children));

    // only the user climate directory: its nodes are the blue ones
    const std::vector<ClimateTreeNode> user = ClimateImport::tree(ZBL::Path(), ZBL::Path(db.string()));
    ASSERT_EQ(2u, user.size());
    EXPECT_TRUE(user[0].user && user[0].children[1].user);
    EXPECT_TRUE(ClimateImport::tree(ZBL::Path(), ZBL::Path()).empty());
}

TEST_F(ImportTest, QuantitiesOfALocationsFiles) {
    const fs::path loc = tmp.path() / "loc";
    touch(loc / "a_temp.ccd", "# comment\nTEMPER   C\n");
    touch(loc / "b_temp.ccd", "TEMPER   K\n");     // listed last: wins
    // Blank lines of several kinds, with spaces, tabs or a carriage return, must be skipped before
    // the quantity is read, and the lower-case keyword must still be recognised.
    touch(loc / "hum.ccd", "\n   \t\n\r\nrelhum %\n0 0:00:00 1\n");
    touch(loc / "foo.ccd", "FOO C\n");
    // Each of the next three lines tests a filter on the file name: an old .cli file is ignored
    // here, an upper-case .CCD extension is accepted, and a hidden file is ignored although its
    // content is valid.
    touch(loc / "rain.cli", "HORRAIN   l/m2s\n");
    touch(loc / "sky.CCD", "SKYTEMP\n");
    touch(loc / ".shadow.ccd", "VAPPRESS Pa\n");

    const ClimateFileMap files = ClimateImport::conditionClimateMap(ZBL::Path(loc.string()));
    ASSERT_EQ(3u, files.size());
    EXPECT_EQ((loc / "b_temp.ccd").string(), files.at(MorClimateCond::TEMPER).str());
    EXPECT_EQ((loc / "hum.ccd").string(), files.at(MorClimateCond::RELHUM).str());
    EXPECT_EQ((loc / "sky.CCD").string(), files.at(MorClimateCond::SKYTEMP).str());
    const std::vector<test_support::MessageCapture::Entry> warnings = messages.ofType(ZBL::MSG_WARNING);
    // An unknown quantity costs a warning and that one file; the remaining files are still mapped.
    // The single entry also shows that the skipped .cli and hidden files raise no warning.
    ASSERT_EQ(1u, warnings.size());
    EXPECT_EQ(0u, warnings[0].text.find("Error while check climate data '" + (loc / "foo.ccd").string() + "'\n"));
    EXPECT_EQ("[TMorClimateImportForm::conditionClimateMap]", warnings[0].functionId);
    EXPECT_EQ(3, warnings[0].level);

    // The five flags stand for heat conduction, vapor diffusion, short wave radiation, long wave
    // radiation and rain, in the order of the dialog's list. Here temperature, humidity and sky
    // temperature exist, so the first, second and fourth are offered; radiation and rain data are
    // lacking.
    EXPECT_EQ((std::vector<bool>{ true, true, false, true, false }), ClimateImport::outsideOffered(files));
    // A folder with nothing but old files gives an empty map. The dialog depends on this to refuse
    // such a location, even though the tree shows it.
    touch(tmp.path() / "cli" / "old.cli");
    EXPECT_TRUE(ClimateImport::conditionClimateMap(ZBL::Path((tmp.path() / "cli").string())).empty());
}

// --- conditions -----------------------------------------------------------------------------------------

TEST_F(ImportTest, SyntheticLocationGivesInsideAndOutsideConditions) {
    auto project = newProject(5, 1);
    const ClimateFileMap files = ClimateImport::conditionClimateMap(ZBL::Path(SYNTHETIC.string()));
    ClimateImportResult r;
    ASSERT_TRUE(ClimateImport::createConditions(synthetic(), files, *project, examplePlaceholders(), r));
    EXPECT_TRUE(boxes.texts.empty());

    // The inside conditions come before the outside ones, and the checks below use fixed
    // positions: 0 and 1 inside, 2 and 3 outside. The inside ones are constants, the outside ones
    // read from files.
    ASSERT_EQ(4u, r.climateConditions.size());
    EXPECT_EQ("Inside: Temperature", r.climateConditions[0].name);
    EXPECT_EQ("Inside: Relative humidity", r.climateConditions[1].name);
    // Values are held in base units while the unit for display stays what was typed: 20 C is
    // stored as 20 + 273.15 = 293.15 with unit C, and 50 % as 0.5.
    EXPECT_DOUBLE_EQ(293.15, r.climateConditions[0].para[MorClimateCond::CP_CONSTVALUE].value);
    EXPECT_EQ("C", r.climateConditions[0].para[MorClimateCond::CP_CONSTVALUE].IO_unit.name());
    EXPECT_DOUBLE_EQ(0.5, r.climateConditions[1].para[MorClimateCond::CP_CONSTVALUE].value);
    const MorClimateCond & t = r.climateConditions[2];
    EXPECT_EQ("Synthetic_Temperate: Temperature", t.name);
    EXPECT_EQ(MorClimateCond::DATLINEAR, t.kind);
    // The path is stored with the placeholder in place of the database folder, so it still
    // resolves when that folder is set to another place.
    EXPECT_EQ("$(CLIMATE_DIR)/Synthetic_Temperate/outdoor_temperature.ccd", t.filename.str());
    EXPECT_EQ("Synthetic_Temperate: Relative humidity", r.climateConditions[3].name);

    ASSERT_EQ(4u, r.boundaryConditions.size());
    const MorBoundaryCond & inHeat = r.boundaryConditions[0];
    EXPECT_EQ("Inside: Heat conduction", inHeat.name);
    // A boundary condition refers to its climatic condition by name, in a slot chosen by the
    // quantity. Whoever changes how one name is built has to change the other, or the link points
    // to nothing.
    EXPECT_EQ("Inside: Temperature", inHeat.climateCondNames[MorClimateCond::TEMPER]);
    EXPECT_DOUBLE_EQ(8, inHeat.para[MorBoundaryCond::EXCOEFF].value);
    const MorBoundaryCond & outVap = r.boundaryConditions[3];
    EXPECT_EQ("Synthetic_Temperate: Vapor diffusion", outVap.name);
    EXPECT_EQ(MorBoundaryCond::VAPDIFF, outVap.type);
    EXPECT_EQ("Synthetic_Temperate: Relative humidity", outVap.climateCondNames[MorClimateCond::RELHUM]);
    EXPECT_DOUBLE_EQ(2e-6, outVap.para[MorBoundaryCond::EXCOEFF].value);

    // the description's position: 50 N, 10 E, time zone 1
    ASSERT_EQ(1u, r.walls.size());
    const MorWallData & w = r.walls[0];
    EXPECT_EQ("Wall (vertical, facing west) Synthetic Temperate", w.name);
    EXPECT_NEAR(50, w.para[MorWallData::LATITUDE].get_IO_value(), 1e-9);
    EXPECT_NEAR(10, w.para[MorWallData::LONGITUDE].get_IO_value(), 1e-9);
    EXPECT_NEAR(1, w.para[MorWallData::TIMEZONE].get_IO_value(), 1e-9);
    // The angles match the name of the wall: 270 degrees is west and 90 degrees of inclination is
    // vertical. They are read in display units, so the conversion from the stored value calls for
    // a tolerance.
    EXPECT_NEAR(270, w.para[MorWallData::ORIENTATION].get_IO_value(), 1e-9);
    EXPECT_NEAR(90, w.para[MorWallData::INCLINATION].get_IO_value(), 1e-9);

    EXPECT_EQ("Imported climate data for 'Synthetic_Temperate'.\nCreated:\n\n  4 climatic conditions,\n"
              "  4 boundary conditions, and\n  1 wall definitions.\n",
              ClimateImport::summary("Synthetic_Temperate", r, false));
    // Both summaries share their beginning, so cutting the longer one at the length of the shorter
    // leaves just the sentence that assigning adds.
    EXPECT_EQ("\nThe boundary conditions were also assigned to the respective sides of the construction!",
              ClimateImport::summary("X", r, true).substr(ClimateImport::summary("X", r, false).size()));
}

TEST_F(ImportTest, WithoutDescriptionTheWallStandsInEssen) {
    const fs::path loc = tmp.path() / "user" / "Copy";
    fs::create_directories(loc);
    // Two data files are copied and the description is left behind on purpose, so the import has
    // data but no position to read and must fall back.
    for (const char * f : { "outdoor_temperature.ccd", "outdoor_relhum.ccd" })
        fs::copy_file(SYNTHETIC / f, loc / f);
    auto project = newProject(5, 1);
    ClimateImportInputs in = synthetic();
    in.folder = ZBL::Path(loc.string());
    in.locationName = "Copy";
    // Tells the import that the folder belongs to the user's climate directory. The stored path
    // then starts with the user placeholder, as the last check of this test expects.
    in.inClimateDatabase = false;
    ClimateImportResult r;
    ASSERT_TRUE(ClimateImport::createConditions(in, ClimateImport::conditionClimateMap(in.folder), *project,
                                                examplePlaceholders(tmp.path() / "user"), r));
    const MorWallData & w = r.walls.at(0);
    EXPECT_EQ("Wall (vertical, facing west) Essen", w.name);
    EXPECT_NEAR(51.4, w.para[MorWallData::LATITUDE].get_IO_value(), 1e-9);
    // The fallback sets a latitude but no longitude or time zone. An empty parameter name is the
    // sign of a value that was not set, as opposed to one that is zero.
    EXPECT_TRUE(w.para[MorWallData::LONGITUDE].name.empty());
    EXPECT_TRUE(w.para[MorWallData::TIMEZONE].name.empty());
    EXPECT_EQ("$(USER_CLIMATE_DIR)/Copy/outdoor_temperature.ccd", r.climateConditions.at(2).filename.str());
}

TEST_F(ImportTest, InsideValuesNeedTheirUnits) {
    auto project = newProject(5, 1);
    const ClimateFileMap files = ClimateImport::conditionClimateMap(ZBL::Path(SYNTHETIC.string()));
    // A null message marks input that must be accepted. Any other row names the one text that has
    // to appear, so each row checks both the result and the reason given.
    struct Case { const char * temperature; const char * humidity; const char * message; };
    // A missing unit, a wrong unit and a missing number share one message, whereas an unknown unit
    // such as "Kelvinish" has its own. "nan" and "inf" parse as numbers and carry a fitting unit,
    // so they must be refused separately. "0.5 ---" is the unitless way to write 50 %.
    const Case cases[] = {
        { "20 K", "50 %", nullptr },
        { "20 %", "50 %", "Need a temperature unit (C or K)!" },
        { "20", "50 %", "Need a temperature unit (C or K)!" },
        { "abc", "50 %", "Need a temperature unit (C or K)!" },
        { "nan C", "50 %", "Need a temperature unit (C or K)!" },
        { "inf K", "50 %", "Need a temperature unit (C or K)!" },
        { "20 C", "nan %", "Need a relative humidity (% or unitless)!" },
        { "20 C", "-inf ---", "Need a relative humidity (% or unitless)!" },
        { "20 Kelvinish", "50 %", "Invalid temperature input!" },
        { "20 C", "0.5 ---", nullptr },
        { "20 C", "50 C", "Need a relative humidity (% or unitless)!" },
    };
    for (const Case & c : cases) {
        boxes.texts.clear();
        ClimateImportInputs in = synthetic();
        in.insideTemperature = c.temperature;
        in.insideHumidity = c.humidity;
        in.inside[0] = in.inside[1] = false;   // checked also without interior conditions
        ClimateImportResult r;
        // Tells the caller that the inside values are at fault and not, for example, missing
        // climate data. It starts as false in every round, so a value left over from the previous
        // case cannot hide an error.
        bool insideInvalid = false;
        const bool ok = ClimateImport::createConditions(in, files, *project, examplePlaceholders(), r, &insideInvalid);
        EXPECT_EQ(c.message == nullptr, ok) << c.temperature << " / " << c.humidity;
        EXPECT_EQ(c.message != nullptr, insideInvalid);
        if (c.message != nullptr)
            EXPECT_EQ(std::vector<std::string>{ c.message }, boxes.texts) << c.temperature;
    }
}

TEST_F(ImportTest, OutsideConditionsNeedTheirClimateData) {
    auto project = newProject(5, 1);
    const fs::path loc = tmp.path() / "sky";
    // The four files are chosen to set up two situations: sky emission and sky temperature are
    // both present, so one has to win, and direct radiation is present without its diffuse
    // counterpart.
    touch(loc / "a.ccd", "TEMPER C\n");
    touch(loc / "b.ccd", "SKYEMISS W/m2\n");
    touch(loc / "c.ccd", "SKYTEMP C\n");
    touch(loc / "d.ccd", "DIRRAD W/m2\n");
    ClimateImportInputs in = synthetic();
    in.folder = ZBL::Path(loc.string());
    in.locationName = "Sky";
    in.inside[0] = in.inside[1] = false;
    in.outside[1] = false;
    in.outside[3] = true;
    ClimateImportResult r;
    ClimateFileMap files = ClimateImport::conditionClimateMap(in.folder);
    ASSERT_TRUE(ClimateImport::createConditions(in, files, *project, PathPlaceholders(), r));
    const MorBoundaryCond & lw = r.boundaryConditions.at(1);
    EXPECT_EQ(MorBoundaryCond::BOLTZMAN, lw.kind);
    // With both sky quantities at hand the long wave condition links the sky temperature and
    // leaves the emission slot empty. The emission is then used by nothing, so it must not turn up
    // among the created conditions.
    EXPECT_EQ("Sky: Sky temperature", lw.climateCondNames[MorClimateCond::SKYTEMP]);
    EXPECT_TRUE(lw.climateCondNames[MorClimateCond::SKYEMISS].empty());
    // The wall is linked by name, as the climate is. The condition needs it for the orientation
    // and position that the wall data hold.
    EXPECT_EQ(r.walls[0].name, lw.idNames[MorBoundaryCond::ID_WALLDATA]);
    // the type filter drops the unused emission and direct radiation
    std::vector<std::string> names;
    for (const MorClimateCond & c : r.climateConditions)
        names.push_back(c.name);
    EXPECT_EQ((std::vector<std::string>{ "Sky: Temperature", "Sky: Sky temperature" }), names);

    // short wave radiation without diffuse radiation
    in.outside[2] = true;
    // The function checks for the data itself and does not count on the dialog having disabled the
    // entry. The message names both the lacking quantity and the boundary condition that needs it.
    EXPECT_FALSE(ClimateImport::createConditions(in, files, *project, PathPlaceholders(), r));
    EXPECT_EQ((std::vector<std::string>{ "A climate data file for the climatic condition 'Diffuse sun radiation "
                                         "(short wave component)' is needed to create boundary condition 'Sky: Short "
                                         "wave radiation'." }),
              boxes.texts);
}

TEST_F(ImportTest, InteriorConditionsKeepTheirClimate) {
    auto project = newProject(5, 1);
    ClimateImportInputs in = synthetic();
    // With the outside switched off, the location's files are still mapped and passed in, yet none
    // of them may reach the result. The step that drops unused climatic conditions must at the
    // same time spare the two inside constants.
    in.outside[0] = in.outside[1] = false;
    ClimateImportResult r;
    ASSERT_TRUE(ClimateImport::createConditions(in, ClimateImport::conditionClimateMap(in.folder), *project,
                                                examplePlaceholders(), r));
    ASSERT_EQ(2u, r.climateConditions.size());
    EXPECT_EQ("Inside: Temperature", r.climateConditions[0].name);
    EXPECT_EQ("Inside: Relative humidity", r.climateConditions[1].name);
    EXPECT_EQ(2u, r.boundaryConditions.size());
}

TEST(ClimateImportAssignments, SidesOfOneRowAndOneColumn) {
    std::vector<MorBoundaryCond> bcs(2);
    bcs[0].name = "Inside: Heat conduction";
    bcs[0].type = MorBoundaryCond::HEATCOND;
    bcs[1].name = "Essen: Vapor diffusion";
    bcs[1].type = MorBoundaryCond::VAPDIFF;
    struct Case { std::size_t nx, ny; bool left; int inLoc; ZBL::rectangle<int> inRange; int outLoc;
                  ZBL::rectangle<int> outRange; };
    // Ranges are zero-based and include both ends, written as left, top, right, bottom. Five
    // columns therefore end at 5 - 1 = 4 and four rows at 3. In a single column the left choice
    // means the top: the inside condition goes to row 0 and the outside one to row 3.
    const Case cases[] = {
        { 5, 1, true, MorSelection::LEFT, { 0, 0, 0, 0 }, MorSelection::RIGHT, { 4, 0, 4, 0 } },
        { 5, 1, false, MorSelection::RIGHT, { 4, 0, 4, 0 }, MorSelection::LEFT, { 0, 0, 0, 0 } },
        { 1, 4, true, MorSelection::TOP, { 0, 0, 0, 0 }, MorSelection::BOTTOM, { 0, 3, 0, 3 } },
        { 1, 4, false, MorSelection::BOTTOM, { 0, 3, 0, 3 }, MorSelection::TOP, { 0, 0, 0, 0 } },
    };
    for (const Case & c : cases) {
        const std::vector<MorSelection> s = ClimateImport::createAssignments(bcs, c.nx, c.ny, c.left);
        ASSERT_EQ(2u, s.size());
        EXPECT_EQ(MorSelection::BOUNDARYCOND, s[0].type);
        EXPECT_EQ("HEATCOND", s[0].conditionType);
        EXPECT_EQ("VAPDIFF", s[1].conditionType);
        // The location is a set of sides, so the count is checked as well: testing the expected
        // side alone would miss a second one set by mistake.
        EXPECT_EQ(1u, s[0].location.count());
        EXPECT_TRUE(s[0].location.test(static_cast<std::size_t>(c.inLoc))) << c.nx << " " << c.left;
        EXPECT_TRUE(s[1].location.test(static_cast<std::size_t>(c.outLoc))) << c.nx << " " << c.left;
        EXPECT_EQ(corners(c.inRange), corners(s[0].range));
        EXPECT_EQ(corners(c.outRange), corners(s[1].range));
    }
}

TEST_F(ImportTest, SecondImportReplacesInPlace) {
    auto project = newProject(5, 1);
    // A condition the import does not know, placed in front, shows whether merging keeps foreign
    // entries and their order. The total then is 1 + 4 = 5 after the first import, and must still
    // be 5 after the second.
    MorClimateCond first;
    first.name = "Kept first";
    first.type = MorClimateCond::TEMPER;
    first.kind = MorClimateCond::CONSTANT;
    project->conditions.climateConditions.push_back(first);
    const ClimateFileMap files = ClimateImport::conditionClimateMap(ZBL::Path(SYNTHETIC.string()));
    ClimateImportResult r;
    ASSERT_TRUE(ClimateImport::createConditions(synthetic(), files, *project, examplePlaceholders(), r));
    std::vector<MorSelection> a = ClimateImport::createAssignments(r.boundaryConditions, 5, 1, true);
    ClimateImport::merge(*project, r, &a);
    ASSERT_EQ(5u, project->conditions.climateConditions.size());
    ASSERT_EQ(4u, project->assignments.size());

    // the second time: three questions; No to the walls stops it
    boxes.answers = { PLATFORM::mrYes, PLATFORM::mrNo };
    EXPECT_FALSE(ClimateImport::createConditions(synthetic(), files, *project, examplePlaceholders(), r));
    ASSERT_EQ(2u, boxes.texts.size());
    EXPECT_EQ("One or more climatic conditions exist already in your project. Overwrite those conditions?",
              boxes.texts[0]);
    EXPECT_EQ("One or more wall definitions exist already in your project. Overwrite those wall definitions?",
              boxes.texts[1]);

    boxes.texts.clear();
    boxes.answers = { PLATFORM::mrYes, PLATFORM::mrYes, PLATFORM::mrYes };
    ASSERT_TRUE(ClimateImport::createConditions(synthetic(), files, *project, examplePlaceholders(), r));
    EXPECT_EQ(3u, boxes.texts.size());
    project->conditions.climateConditions[1].name = "Inside: Temperature";   // unchanged by name
    // Now the inside is put on the other side. If merging appended instead of replacing, the
    // project would hold eight assignments with the old left ones in front; four assignments with
    // the first on the right prove the replacement.
    a = ClimateImport::createAssignments(r.boundaryConditions, 5, 1, false);
    ClimateImport::merge(*project, r, &a);
    EXPECT_EQ(5u, project->conditions.climateConditions.size());
    EXPECT_EQ("Kept first", project->conditions.climateConditions[0].name);
    EXPECT_EQ(1u, project->conditions.walls.size());
    EXPECT_EQ(4u, project->conditions.boundaryConditions.size());
    ASSERT_EQ(4u, project->assignments.size());
    EXPECT_EQ("Inside: Heat conduction", project->assignments[0].name);
    EXPECT_TRUE(project->assignments[0].location.test(MorSelection::RIGHT));   // replaced, not added
}

// --- the dialog offscreen -----------------------------------------------------------------------------

namespace {

class ImportDialogTest : public ImportTest {
protected:
    // The temporary folder belongs to the base class and is therefore ready when store and config
    // are built from it. The settings go to a file there and not to the user's own.
    ImportDialogTest() : store("\\Software\\ZBL\\Morvena 5.9", tmp.path().string()),
                         config(&store, ZBL::Path(tmp.path().string())) {
        SimServices::setRunner(&runner);
        SimServices::setConfig(&config);
        config.setPlaceholderPath(PathPlaceholders::CLIMATE, ZBL::Path((EXAMPLES / "climate").string()));
        // With no user folder set, the tree shows the example database alone. Tests that need user
        // locations set this placeholder before they open the form.
        config.setPlaceholderPath(PathPlaceholders::USER_CLIMATE, ZBL::Path());
        project = newProject(5, 1);
        // The dialog works on this global pointer, while the fixture keeps the ownership. The
        // destructor clears it first, before the project is destroyed with the other members.
        currentProject = project.get();
    }
    ~ImportDialogTest() override {
        currentProject = nullptr;
        SimServices::setRunner(nullptr);
        SimServices::setConfig(nullptr);
    }
    QTreeWidgetItem * node(TMorClimateImportForm & f, const std::string & text) {
        // Location nodes may lie below country nodes, hence the recursive search. It compares the
        // visible text, so a folder with a country prefix has to be looked up by its shortened
        // name. The result is null when nothing matches, and callers check for that.
        const QList<QTreeWidgetItem *> found =
            f.TreeView->findItems(QString::fromStdString(text), Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }

    // config keeps working with the address of store, so store has to be declared first: members
    // are built in this order and destroyed in reverse.
    PLATFORM::IniSettingsStore      store;
    MorConfig                       config;
    PLATFORM::ScriptedModalRunner   runner;
    std::unique_ptr<MorProject>     project;
};

} // namespace

TEST_F(ImportDialogTest, CreateAndAssignOnANewOneDimensionalProject) {
    TMorClimateImportForm form;
    form.oneDimensional = true;
    // The script is queued now and runs once the runner opens the form. An ASSERT inside it leaves
    // the lambda and not the test, so the result of the run and the recorded texts are checked
    // again afterwards.
    runner.script([this](PLATFORM::ModalForm & f) {
        auto & d = dynamic_cast<TMorClimateImportForm &>(f);
        EXPECT_TRUE(d.RadioButtonLeft->isChecked());
        EXPECT_TRUE(d.ButtonCreateAssign->isEnabled());
        EXPECT_FALSE(d.chklst_outsideClimate->isEnabled());
        // Without a selected location this shows a message and leaves the dialog open; if it
        // closed here, the steps that follow would have no effect.
        d.ButtonCreate->click();        // nothing selected yet
        QTreeWidgetItem * item = node(d, "Synthetic_Temperate");
        ASSERT_NE(nullptr, item);
        d.TreeView->setCurrentItem(item);
        EXPECT_TRUE(d.chklst_outsideClimate->isEnabled());
        EXPECT_EQ(Qt::Checked, d.chklst_outsideClimate->item(1)->checkState());
        // the example has direct and diffuse radiation, but no sky data
        EXPECT_TRUE(d.chklst_outsideClimate->item(2)->flags() & Qt::ItemIsEnabled);
        EXPECT_FALSE(d.chklst_outsideClimate->item(3)->flags() & Qt::ItemIsEnabled);
        EXPECT_TRUE(d.chklst_outsideClimate->item(4)->flags() & Qt::ItemIsEnabled);
        // Short wave radiation and rain are switched off again, leaving two conditions inside and
        // two outside. This gives the four boundary conditions and four assignments counted below.
        d.chklst_outsideClimate->item(2)->setCheckState(Qt::Unchecked);
        d.chklst_outsideClimate->item(4)->setCheckState(Qt::Unchecked);
        EXPECT_TRUE(fs::equivalent(SYNTHETIC, d.EditCCDir->text().toStdString()));
        d.ButtonCreateAssign->click();
    });
    runner.forms.clear();
    ASSERT_EQ(PLATFORM::mrOk, SimServices::runner().run(form));
    ASSERT_EQ(2u, boxes.texts.size());
    EXPECT_EQ("Please select a climate location!", boxes.texts[0]);
    EXPECT_EQ(0u, boxes.texts[1].find("Imported climate data for 'Synthetic_Temperate'.\nCreated:\n\n  4 climatic"));
    EXPECT_TRUE(project->modified);
    ASSERT_EQ(4u, project->assignments.size());

    // assigned to both sides, and the project writes and reads back
    std::vector<std::string> sides;
    // The suffix is " R" for anything not on the left, which is enough here since a row of five
    // columns has its assignments on the left or right side.
    for (const MorSelection & s : project->assignments)
        sides.push_back(s.name + (s.location.test(MorSelection::LEFT) ? " L" : " R"));
    EXPECT_EQ((std::vector<std::string>{ "Inside: Heat conduction L", "Inside: Vapor diffusion L",
                                         "Synthetic_Temperate: Heat conduction R",
                                         "Synthetic_Temperate: Vapor diffusion R" }),
              sides);
    const std::string file = tmp.file("imported.qpj");
    // Writing and reading back shows that the created names, ranges and placeholder paths survive
    // the project file. The path must come back with its placeholder unresolved.
    project->write(ZBL::Path(file));
    MorProject back;
    std::string error;
    ASSERT_EQ(0, back.read(ZBL::Path(file), error)) << error;
    EXPECT_EQ(4u, back.conditions.climateConditions.size());
    EXPECT_EQ(4u, back.conditions.boundaryConditions.size());
    ASSERT_EQ(1u, back.conditions.walls.size());
    EXPECT_EQ(project->conditions.walls[0].name, back.conditions.walls[0].name);
    ASSERT_EQ(4u, back.assignments.size());
    EXPECT_EQ(corners(project->assignments[3].range), corners(back.assignments[3].range));
    EXPECT_EQ("$(CLIMATE_DIR)/Synthetic_Temperate/outdoor_relhum.ccd",
              back.conditions.climateConditions[3].filename.str());
}

// The browse button asks for a folder with the dialog's title and the line
// that says what to choose; the chosen folder goes into the directory field.
TEST_F(ImportDialogTest, BrowseAsksForTheClimateFolderWithItsDescription) {
    PLATFORM::ScriptedFileDialogs dialogs;
    PLATFORM::GuiServices::setFileDialogs(&dialogs);
    TMorClimateImportForm form;
    form.oneDimensional = true;
    // The answer has to be queued before the click, because the browse button opens its dialog at
    // once and takes the folder from here.
    dialogs.choose({ SYNTHETIC.string() });
    runner.script([](PLATFORM::ModalForm & f) {
        auto & d = dynamic_cast<TMorClimateImportForm &>(f);
        QTest::mouseClick(d.browseButton, Qt::LeftButton);
        EXPECT_EQ(SYNTHETIC.string(), d.EditCCDir->text().toStdString());
        f.closeWith(PLATFORM::mrCancel);
    });
    SimServices::runner().run(form);
    // The scripted dialogs are a local object, so they are taken out of the service before the
    // test ends. The ASSERT stands after this line for that reason: a failing one returns early
    // and would leave the address behind.
    PLATFORM::GuiServices::setFileDialogs(nullptr);
    ASSERT_EQ(1u, dialogs.calls.size());
    EXPECT_EQ(PLATFORM::FileDialogs::Kind::BrowseForFolder, dialogs.calls[0].first);
    EXPECT_EQ("Climate Data Selection", dialogs.calls[0].second.title);
    EXPECT_EQ("Select Directory with Climate Data", dialogs.calls[0].second.description);
}

TEST_F(ImportDialogTest, CreateOnlyLeavesTheAssignmentsAndCliLocationsAreRefused) {
    const fs::path user = tmp.path() / "userclimate";
    // The location has an old file and no .ccd file. It must be visible in the tree and
    // selectable, yet creating conditions from it has to fail with a message.
    touch(user / "Old" / "t.cli", "old\n");
    config.setPlaceholderPath(PathPlaceholders::USER_CLIMATE, ZBL::Path(user.string()));
    TMorClimateImportForm form;
    form.oneDimensional = false;
    runner.script([this](PLATFORM::ModalForm & f) {
        auto & d = dynamic_cast<TMorClimateImportForm &>(f);
        EXPECT_FALSE(d.ButtonCreateAssign->isEnabled());
        // A project that is not one-dimensional has no two clear sides, so neither side is
        // preselected and assigning is disabled.
        EXPECT_FALSE(d.RadioButtonLeft->isChecked() || d.RadioButtonRight->isChecked());
        QTreeWidgetItem * old = node(d, "Old");
        ASSERT_NE(nullptr, old);
        EXPECT_EQ(QColor(Qt::blue), old->foreground(0).color());
        d.TreeView->setCurrentItem(old);
        EXPECT_FALSE(d.chklst_outsideClimate->isEnabled());
        // Refused with a message while the dialog stays open. The next two lines can therefore
        // choose another location in the same session and finish the import there.
        d.ButtonCreate->click();
        d.TreeView->setCurrentItem(node(d, "Synthetic_Temperate"));
        d.ButtonCreate->click();
    });
    ASSERT_EQ(PLATFORM::mrOk, SimServices::runner().run(form));
    EXPECT_EQ("No ccd climate files found for this climate data location!", boxes.texts.at(0));
    EXPECT_EQ(std::string::npos, boxes.texts.at(1).find("also assigned"));
    EXPECT_TRUE(project->assignments.empty());
    // the location has everything rain and short-wave radiation need, so
    // they are offered and checked
    EXPECT_EQ(6u, project->conditions.boundaryConditions.size());
    EXPECT_EQ("Synthetic_Temperate: Short wave radiation", project->conditions.boundaryConditions.at(4).name);
    EXPECT_EQ("Synthetic_Temperate: Rain", project->conditions.boundaryConditions.back().name);
}

// --- conversion of old climate files --------------------------------------------------------------------

namespace {

// Builds an old climate file whose first three values are equal. Compression can drop the middle
// one of them, and the value 25 at the end shows that a change is kept.
std::string cli(const std::string & climaCond) {
    return "ClimaCond= " + climaCond + "\nIO_Unit= C\nTimeFormat= SEC\nUsage= CYCLIC\nComment= old\nData=\n"
           "0 20\n10 20\n20 20\n30 25\n";
}

} // namespace

TEST(ClimateConversion, TargetNamesAndOldQuantities) {
    struct Case { const char * source; bool defaults; const char * target; };
    // With the default names switched on, a file called after a known old quantity gets the
    // descriptive name, whatever its case. Other names are kept, and with the option off the name
    // is merely put in lower case: "TEMPER.CLI" becomes "temper.ccd".
    const Case cases[] = {
        { "TEMPER.CLI", true, "Temperature.ccd" }, { "myfile.cli", true, "myfile.ccd" },
        { "MyFile.cli", false, "myfile.ccd" },     { "TEMPER.CLI", false, "temper.ccd" },
        { "VerRain.cli", true, "HorizontalRain.ccd" },
    };
    for (const Case & c : cases)
        EXPECT_EQ(c.target, ClimateFolderConverter::targetName(c.source, c.defaults)) << c.source;
    EXPECT_EQ(MorClimateCond::TEMPER, ClimateFolderConverter::conditionOfOldName("Temper"));
    EXPECT_EQ(MorClimateCond::GASPRESS, ClimateFolderConverter::conditionOfOldName("TotPr"));
    EXPECT_EQ(MorClimateCond::SKYEMISS, ClimateFolderConverter::conditionOfOldName("SkyRad"));
    EXPECT_EQ(-1, ClimateFolderConverter::conditionOfOldName("temper"));   // case-sensitive
}

TEST(ClimateConversion, FolderTreeWithLogAndRemoval) {
    test_support::TempFolder tmp;
    const fs::path root = tmp.path();
    test_support::writeFile((root / "TEMPER.CLI").string(), cli("Temper"));
    test_support::writeFile((root / "foo.cli").string(), cli("Foo"));
    test_support::writeFile((root / "broken.cli").string(), "nothing of a climate file\n");
    // The content is a valid old climate file, so only the extension can be the reason for leaving
    // it alone. It has to survive the removal of converted sources too.
    test_support::writeFile((root / "Temper.dat").string(), cli("Temper"));
    fs::create_directories(root / "sub");
    test_support::writeFile((root / "sub" / "relhum.cli").string(), cli("RelHum"));

    std::vector<std::string> log;
    ClimateFolderConverter::Options o;
    o.remove = true;
    ClimateFolderConverter::convert(ZBL::Path(root.string()), o, [&](const std::string & l) { log.push_back(l); });
    // The log shows the order of work: the files of a folder in byte order, where "TEMPER.CLI"
    // precedes the small letters, and after them the subfolders, announced by name. An unreadable
    // file and an unknown quantity are reported, and the run goes on after both.
    EXPECT_EQ((std::vector<std::string>{ "    TEMPER.CLI --> Temperature.ccd", "  CAN'T READ : broken.cli",
                                         "    foo.cli --> foo.ccd", "      'Foo' - unknown condition type", "sub",
                                         "    relhum.cli --> RelativeHumidity.ccd" }),
              log);
    EXPECT_FALSE(fs::exists(root / "TEMPER.CLI"));
    // Removal applies to sources that were converted. A file that could not be read has no
    // successor and must stay.
    EXPECT_TRUE(fs::exists(root / "broken.cli"));
    EXPECT_TRUE(fs::exists(root / "Temper.dat"));
    EXPECT_FALSE(fs::exists(root / "temper.ccd"));

    std::vector<double> t, v;
    std::string quantity, unit, comment, error;
    ASSERT_TRUE(read_CCD((root / "Temperature.ccd").string(), t, v, quantity, unit, comment, error)) << error;
    EXPECT_EQ("TEMPER", quantity);
    EXPECT_EQ("C", unit);
    EXPECT_NE(std::string::npos, comment.find("Type: Temperature"));
    // compressed: of the run of 20s only its ends stay
    EXPECT_EQ((std::vector<double>{ 0, 20, 30 }), t);
    EXPECT_EQ((std::vector<double>{ 20, 20, 25 }), v);
    ASSERT_TRUE(read_CCD((root / "foo.ccd").string(), t, v, quantity, unit, comment, error)) << error;
    // The unknown quantity is written under its old name unchanged, while known ones are
    // translated, as RelHum to RELHUM below.
    EXPECT_EQ("Foo", quantity);
    ASSERT_TRUE(read_CCD((root / "sub" / "RelativeHumidity.ccd").string(), t, v, quantity, unit, comment, error));
    EXPECT_EQ("RELHUM", quantity);
}

TEST_F(ImportTest, ConvertDialogRootOnlyAndEmptyRoot) {
    const fs::path root = tmp.path() / "old";
    fs::create_directories(root / "sub");
    test_support::writeFile((root / "a.cli").string(), cli("Temper"));
    test_support::writeFile((root / "sub" / "b.cli").string(), cli("Temper"));
    TMorClimateConvertForm form;
    // Opens the form without a modal loop, so the test can work its widgets directly and read them
    // between the steps. It also means the test has to close the form itself at the end.
    form.beginModal();
    form.EditBaseDir->setText(QString::fromStdString(root.string()));
    form.CheckBoxRecursive->setChecked(false);
    form.CheckBoxCompress->setChecked(false);
    form.ButtonStart->click();
    EXPECT_EQ("    a.cli --> a.ccd", form.progressMemo->toPlainText().toStdString());
    EXPECT_TRUE(fs::exists(root / "a.ccd"));
    // The removal option was not touched, and the source is still there: deleting has to be asked
    // for.
    EXPECT_TRUE(fs::exists(root / "a.cli"));
    EXPECT_FALSE(fs::exists(root / "sub" / "b.ccd"));
    form.EditBaseDir->clear();
    form.ButtonStart->click();
    // The list holds this one text, which shows at the same time that the first, successful run
    // reported through the memo and opened no box.
    EXPECT_EQ(std::vector<std::string>{ "Please select a directory first!" }, boxes.texts);
    EXPECT_TRUE(form.closeWith(PLATFORM::mrOk));
}

// --- adding foreign climate files ---------------------------------------------------------------------

namespace {

// The data lines give name, width, unit and quantity of fixed-width columns. A record such as "
// 215    65" is cut into 6 characters for TEMP, 2 that are skipped and 4 for RH, giving 215 and
// 65. The column without a unit and quantity serves as a gap.
const char * const STATION_CONFIG =
    "<Name>Station hourly\n<Extension>dat\n<HeaderBegin>1\nStation 20 - Station\n<Location>Station\n"
    "<HeaderEnd>\n<Data>0\nTEMP 6 C10 Temper\nLeer 2\nRH 4 % RelHum\n";
const char * const PLAIN_CONFIG = "<Name>Plain\n<Extension>txt\n<Data>0\nT 6 C Temper\n";
// Shares its extension with the station configuration, so that the extension alone cannot decide
// between the two.
const char * const OTHER_DAT_CONFIG = "<Name>Other dat\n<Extension>dat\n<Data>0\nT 6 C Temper\n";

} // namespace

TEST_F(ImportTest, AddRulesChooseTheConfigurationAndTheFolder) {
    test_support::writeFile(tmp.file("a.cfg"), OTHER_DAT_CONFIG);
    test_support::writeFile(tmp.file("b.cfg"), STATION_CONFIG);
    test_support::writeFile(tmp.file("c.cfg"), PLAIN_CONFIG);
    // The order matters: the other .dat configuration stands first, so a choice by extension alone
    // would return it instead of "Station hourly" in the first check.
    const std::vector<CCONF::ClimateConfig> configs = {
        CCONF::ClimateConfig(ZBL::Path(tmp.file("a.cfg"))), CCONF::ClimateConfig(ZBL::Path(tmp.file("b.cfg"))),
        CCONF::ClimateConfig(ZBL::Path(tmp.file("c.cfg"))) };
    // ".dat" keeps the chosen kind; another extension picks the first with it
    EXPECT_EQ("Station hourly", ClimateAddRules::chooseConfig(configs, "dat", "Station hourly")->name());
    EXPECT_EQ("Plain", ClimateAddRules::chooseConfig(configs, "txt", "Station hourly")->name());
    // With an extension no configuration has, the chosen kind decides. If its name is unknown too,
    // the result is null, and a caller has to test for that.
    EXPECT_EQ("Other dat", ClimateAddRules::chooseConfig(configs, "xyz", "Other dat")->name());
    EXPECT_EQ(nullptr, ClimateAddRules::chooseConfig(configs, "xyz", "nothing"));

    // The column without a quantity is left out, and the names are padded so that the units line
    // up.
    EXPECT_EQ((std::vector<std::string>{ "TEMP  C10", "RH    %" }), ClimateAddRules::columnLines(configs[1]));
    // A known kind gets its own subfolder below Converted. A name typed freely matches no
    // configuration and adds no folder.
    EXPECT_EQ((tmp.path() / "Converted" / "Plain").string(),
              ClimateAddRules::proposedOutputDir(ZBL::Path(tmp.str()), configs, "Plain").str());
    EXPECT_EQ((tmp.path() / "Converted").string(),
              ClimateAddRules::proposedOutputDir(ZBL::Path(tmp.str()), configs, "typed").str());

    struct Case { const char * country; const char * location; const char * target; };
    // A null target marks a refusal. An empty country just drops its level, giving D/L. A part
    // that is "." or "..", climbs upwards, is absolute or contains a backslash is refused, so that
    // the result stays below D and each part adds a real level.
    const Case cases[] = {
        { "C", "L", "D/C/L" }, { "", "L", "D/L" }, { "..", "L", nullptr }, { "C", "../../etc", nullptr },
        { "C", "a\\b", nullptr }, { "/abs", "L", nullptr }, { "C", ".", nullptr },
    };
    for (const Case & c : cases) {
        ZBL::Path target;
        std::string error;
        const bool ok = ClimateAddRules::targetFolder(ZBL::Path("D"), c.country, c.location, target, error);
        EXPECT_EQ(c.target != nullptr, ok) << c.country << " " << c.location;
        if (ok)
            EXPECT_EQ(c.target, target.str());
        else
            EXPECT_FALSE(error.empty());
    }
}

namespace {

class AddDialogTest : public ImportTest {
protected:
    AddDialogTest() : store("\\Software\\ZBL\\Morvena 5.9", tmp.path().string()),
                      config(&store, ZBL::Path(tmp.path().string())) {
        SimServices::setConfig(&config);
        // The two folders have different roles: configurations are read from db, and converted
        // files are written below user. Both lie in the temporary folder, so the checks on written
        // files see nothing from elsewhere.
        fs::create_directories(tmp.path() / "db");
        fs::create_directories(tmp.path() / "user");
        config.setPlaceholderPath(PathPlaceholders::CLIMATE, ZBL::Path((tmp.path() / "db").string()));
        config.setPlaceholderPath(PathPlaceholders::USER_CLIMATE, ZBL::Path((tmp.path() / "user").string()));
    }
    ~AddDialogTest() override { SimServices::setConfig(nullptr); }

    PLATFORM::IniSettingsStore  store;
    MorConfig                   config;
};

} // namespace

TEST_F(AddDialogTest, WithoutConfigurationsTheDialogClosesAtOnce) {
    TMorClimateAddForm form;
    form.beginModal();
    // There is nothing to convert with, so opening the form already ends it. The result is set
    // without any click.
    EXPECT_EQ(PLATFORM::mrCancel, form.modalResult());
}

TEST_F(AddDialogTest, StationFileGoesToCountryAndLocation) {
    test_support::writeFile((tmp.path() / "db" / "b.cfg").string(), STATION_CONFIG);
    test_support::writeFile((tmp.path() / "db" / "c.cfg").string(), PLAIN_CONFIG);
    const std::string foreign = tmp.file("berlin.dat");
    // The first line is the header from which the dialog takes the location; the two records
    // follow the column widths of the station configuration.
    test_support::writeFile(foreign, "Berlin-Tempelhof\n   215    65\n   198    70\n");
    TMorClimateAddForm form;
    form.beginModal();
    ASSERT_EQ(2, form.cbb_climateKind->count());
    EXPECT_FALSE(form.btn_Add->isEnabled());
    // The proposed folder belongs to the first kind in the list and is there before a file has
    // been chosen.
    EXPECT_EQ((tmp.path() / "user" / "Converted" / "Station hourly").string(),
              form.edt_outputDir->text().toStdString());

    // Choosing the file sets several fields at once: the kind by the extension .dat, the column
    // lines in the memo and the location from the header. The location is what enables the Add
    // button, as clearing it shows.
    form.selectClimateFile(foreign);
    EXPECT_EQ("Station hourly", form.cbb_climateKind->currentText().toStdString());
    EXPECT_EQ("TEMP  C10\nRH    %", form.mmo_infoMemo->toPlainText().toStdString());
    EXPECT_EQ("Berlin-Tempelhof", form.edt_location->text().toStdString());
    EXPECT_TRUE(form.btn_Add->isEnabled());
    form.edt_location->clear();
    EXPECT_FALSE(form.btn_Add->isEnabled());

    // a location that would leave the database is refused
    form.edt_location->setText("../../outside");
    form.btn_Add->click();
    EXPECT_EQ(PLATFORM::mrNone, form.modalResult());
    // With no country given, the two steps upwards from user/Converted/Station hourly would lead
    // to user/outside. This is the folder that must not exist after the refusal.
    EXPECT_FALSE(fs::exists(tmp.path() / "user" / "outside"));

    // the kind names no configuration: said so, and the dialog stays open
    form.edt_location->setText("Berlin");
    form.cbb_climateKind->setEditText("typed kind");
    form.btn_Add->click();
    EXPECT_EQ(PLATFORM::mrNone, form.modalResult());
    EXPECT_NE(std::string::npos, form.mmo_infoMemo->toPlainText().toStdString().find("No configuration found: typed kind"));

    form.cbb_climateKind->setCurrentIndex(0);
    form.edt_location->setText("Berlin");
    form.edt_country->setText("DE");
    // The same click is made twice. No to the warnings keeps the dialog open with its fields as
    // they are, and Yes lets the second attempt finish, so no field has to be set again in
    // between.
    boxes.answers = { PLATFORM::mrNo, PLATFORM::mrYes };
    form.btn_Add->click();      // warnings, No: stays open
    EXPECT_EQ(PLATFORM::mrNone, form.modalResult());
    ASSERT_EQ(1u, boxes.texts.size());
    EXPECT_EQ(0u, boxes.texts[0].find("Following warnings were found:\n"));
    form.btn_Add->click();
    EXPECT_EQ(PLATFORM::mrOk, form.modalResult());
    const fs::path target = tmp.path() / "user" / "Converted" / "Station hourly" / "DE" / "Berlin";
    // The files are named after the quantities in the configuration's data lines and not after the
    // foreign file, so one input gives two files.
    EXPECT_TRUE(fs::exists(target / "Temper.ccd"));
    EXPECT_TRUE(fs::exists(target / "RelHum.ccd"));
}

TEST_F(ImportDialogTest, NoClimateFolderSetLeavesTheTreeEmpty) {
    // The fixture has already emptied the user folder, so neither of the two directories is set
    // now. One of them would be enough to avoid the message.
    config.setPlaceholderPath(PathPlaceholders::CLIMATE, ZBL::Path());
    TMorClimateImportForm form;
    form.beginModal();
    EXPECT_EQ(0, form.TreeView->topLevelItemCount());
    EXPECT_EQ((std::vector<std::string>{ "No directory set.\nPlease open the preferences dialog first and select a "
                                         "valid directory!\nEither climate dir or user climate dir must be set" }),
              boxes.texts);
    // The dialog stays open after the message and still answers a click with the usual request for
    // a location.
    form.ButtonCreate->click();
    EXPECT_EQ("Please select a climate location!", boxes.texts.back());
    EXPECT_TRUE(form.closeWith(PLATFORM::mrCancel));
}

// An import dialog whose climate database folder is missing or holds no
// climate data says so in one line naming the folder; the user's climate
// locations are listed all the same.
TEST_F(ImportDialogTest, AMissingOrEmptyClimateDatabaseFolderIsNamed) {
    const fs::path user = tmp.path() / "userclimate";
    touch(user / "Mine" / "t.ccd");
    config.setPlaceholderPath(PathPlaceholders::USER_CLIMATE, ZBL::Path(user.string()));
    const fs::path missing = tmp.path() / "missing";
    const fs::path empty = tmp.path() / "empty";
    // The folder exists and has a subfolder with a file in it, so it is not empty on disk. The
    // notice depends on climate data being found, not on the folder having content.
    touch(empty / "DE" / "readme.txt", "no climate\n");
    const struct {
        fs::path folder;
        std::string notice;
    } cases[] = {
        { missing, "The climate database folder '" + missing.string() + "' does not exist." },
        { empty, "The climate database folder '" + empty.string() + "' holds no climate data file (*.ccd)." },
        { EXAMPLES / "climate", "" },
    };
    for (const auto & c : cases) {
        // The folder is set before the form is created, and every case gets a new form, so a
        // notice cannot remain from the case before.
        config.setPlaceholderPath(PathPlaceholders::CLIMATE, ZBL::Path(c.folder.string()));
        TMorClimateImportForm form;
        form.beginModal();
        EXPECT_EQ(c.notice, form.lbl_databaseNotice->text().toStdString());
        EXPECT_EQ(c.notice.empty(), form.lbl_databaseNotice->isHidden());
        EXPECT_NE(nullptr, node(form, "Mine"));
        EXPECT_EQ(c.notice.empty(), node(form, "Synthetic_Temperate") != nullptr);
        EXPECT_TRUE(form.closeWith(PLATFORM::mrCancel));
    }
    // The notice appears in the dialog itself. Opening with a bad database folder must not
    // interrupt with a message box, unlike the case with no folder set.
    EXPECT_TRUE(boxes.texts.empty());
}
