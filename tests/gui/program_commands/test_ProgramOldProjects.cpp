// "Open..." of a project of the old version in Morvena5, as a user opens
// it: the program's own converter library and its data files in the
// program folder convert it, the converted project is opened, the box "An
// old project file has been converted" follows, and the lines of
// "conversion.log" are in the console view. A converted project that a
// calculation cannot take as it is still opens; the log says what is
// missing.

#include <QAction>

#include "gui/common/TMorConsoleForm.h"
#include "tests/gui/program_commands/ProgramFixture.h"

using namespace MORVENA;
using namespace program_test;
namespace fs = std::filesystem;

namespace {

// The names serve for reading the parts, as keys for the edits and for writing them back, so the
// copy keeps the file names of the original.
const char * const PART_FILES[] = { "old.qpj", "init.txt", "mat.txt", "conditions.txt", "outp.txt", "disc.txt" };

// Binary mode keeps the line ends as they are, which the searches for text with "\n" rely on. A
// file that cannot be opened gives an empty text.
std::string readText(const std::string & path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Only the first occurrence is replaced. A missing text is a failure and not a silent no-op,
// because the case would then test the unedited project. The ASSERT leaves this function alone:
// the caller goes on with the text unchanged.
void replaceText(std::string & text, const std::string & from, const std::string & to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(std::string::npos, at) << from;
    text.replace(at, from.size(), to);
}

/*! The old project of the converter's tests in \a folder, with its climate
    data file replaced by a constant value and \a edit applied to the part
    files. */
std::string oldProject(const fs::path & folder,
                       const std::function<void(std::map<std::string, std::string> &)> & edit) {
    std::map<std::string, std::string> parts;
    for (const char * name : PART_FILES)
        parts[name] = readText(std::string(MORVENA_SOURCE_DIR) + "/tests/projconv/data/project/" + name);
    // This comes before the case's own edit, so the edits see the constant climate. The project
    // then needs no sun.ccd beside it.
    replaceText(parts["conditions.txt"], "Course= DataFile\nDataFile= sun.ccd\n", "Course= Constant\nConstValue= 100 W/m2\n");
    edit(parts);
    fs::create_directories(folder);
    // Each stream is a temporary that is closed at the end of its statement, so all parts are
    // complete on disk when the path is returned.
    for (const auto & p : parts)
        std::ofstream((folder / p.first).string(), std::ios::binary) << p.second;
    return (folder / "old.qpj").string();
}

// One way to alter the old project and what the console must then say. The name is also the folder
// of the project, so it has to be unique and usable as a folder name.
struct OpenCase {
    const char *                                                    name;
    std::function<void(std::map<std::string, std::string> &)>       edit;
    // Lines that must appear whole in the console; other lines may stand beside them. An empty
    // list asks only for an opening without an error.
    std::vector<std::string>                                        consoleLines;
};

} // namespace

// All projects are written first, then one run of the program opens them one after another, two
// steps for each: choose the file, then wait for the conversion box and record. The checks follow
// after the run, so that one failing case does not hide the others.
TEST_F(ProgramCommands, OpenOfAnOldProjectOpensTheConvertedProjectAndShowsTheLog) {
    const std::vector<OpenCase> cases = {
        { "latitude", [](std::map<std::string, std::string> & p) {
              // The version number is lowered together with the removal of the two values, and the
              // log has to name both of them as left out.
              replaceText(p["disc.txt"], "Version= 51", "Version= 49");
              replaceText(p["disc.txt"], "Latitude= 50 Deg\nGroundReflectivity= 0.2 ---\n", ""); },
          { "\tNot specified, line left out: LATITUDE ---- [WALL_DATA]\tWall_X",
            "\tNot specified, line left out: GRDREFLE ---- [BOUND_COND]\tBoundary\tSHWRAD\tSun" } },
        { "suremiss", [](std::map<std::string, std::string> & p) {
              std::string & spec = p["conditions.txt"];
              // The entry goes in front of the newline before the next heading, so it still
              // belongs to the section above. Were the heading absent, find() would give npos and
              // insert() would throw.
              spec.insert(spec.find("\n[BoundaryConditions]"),
                          "Climate= CloudCov Name= Clouds\nCourse= Constant\nConstValue= 0.5 ---\n");
              // The emissivity of 0.9 arrives as SUREMISS 1.8, which exceeds 1 and is reported.
              // The boundary names a cloud cover but no sky temperature, which gives the second
              // line.
              spec.insert(spec.find("\n[InitialConditions]"),
                          "Boundary= LoWRad Name= Sky\nSetting= Exchange\nTimeLimits= 0 s 0 s\nEmissivity= 0.9 ---\n"
                          "Temperature= Outside\nRelHum= Outside\nCloudCov= Clouds\n");
              std::string & disc = p["disc.txt"];
              // The new boundary is also placed on the left side of the construction, so that it
              // is used and not merely defined.
              disc.insert(disc.find("Right 4 4 1 1 : HeatCond"), "Left 1 1 1 1 : LoWRad Sky\n"); },
          { "\tSUREMISS = 1.800000 - is above 1, which a calculation refuses ---- [BOUND_COND]\tBoundary\tLOWRAD\tSky",
            "\tClimate condition \"Sky temperature\" (SKYTEMP) not given, which a calculation needs ---- [BOUND_COND]"
            "\tBoundary\tLOWRAD\tSky" } },
        { "units", [](std::map<std::string, std::string> & p) {
              // Weeks are a unit of the units file: 52 w are 52 * 604800 = 31449600 s.
              replaceText(p["conditions.txt"], "Period1= 365 d", "Period1= 52 w");
              // The same widths in another unit: 1 cm is 0.00001 km and 10 cm are 0.0001 km.
              // Nothing is to be reported for either change.
              replaceText(p["disc.txt"], "XUnit= 1 10 10 2 cm", "XUnit= 0.00001 0.0001 0.0001 0.00002 km"); },
          {} },
        { "rectangles", [](std::map<std::string, std::string> & p) {
              std::string & disc = p["disc.txt"];
              // The added range runs from column 4 back to column 2 and is therefore empty. The
              // range moved to column 2 is valid as such but finds no side to apply to.
              replaceText(disc, "Element 4 4 1 1 : Brick1\n", "Element 4 4 1 1 : Brick1\nElement 4 2 1 1 : Brick\n");
              replaceText(disc, "Right 4 4 1 1 : HeatCond Inside heat", "Right 2 2 1 1 : HeatCond Inside heat"); },
          { "- Empty range (columns 4 to 2, rows 1 to 1) of MATERIAL \"Brick\" not written.",
            "- Range (columns 2 to 2, rows 1 to 1) of BOUNDARYCOND \"HEATCOND Inside heat\" selects no sides: not "
            "written." } },
        { "void", [](std::map<std::string, std::string> & p) {
              // No material of this name is defined, so column 4 becomes VOID. The contact
              // condition at column 3 then has no side left and is dropped too, which accounts for
              // the second line.
              replaceText(p["disc.txt"], "Element 4 4 1 1 : Brick1\n", "Element 4 4 1 1 : Plaster\n"); },
          { "- Material \"Plaster\" not found: its range is written as VOID (no elements).",
            "- Range (columns 3 to 3, rows 1 to 1) of CONTACTCOND \"THECOND Joint\" selects no sides: not written." } },
        { "types", [](std::map<std::string, std::string> & p) {
              std::string & spec = p["conditions.txt"];
              spec.insert(spec.find("\n[BoundaryConditions]"), "Climate= WatCont Name= Wet\nCourse= Constant\nConstValue= 0.1 m3/m3\n");
              // A second number is put where one value is expected; 20 is kept and 21 is reported
              // as dropped.
              replaceText(spec, "Value= 20 C", "Value= 20 21 C"); },
          { "\tNot converted ---- [CLIMATE_COND]\tClimate\tWATCONT\tWet",
            "\tOnly the first of 2 values written: VALUE ---- [INIT_COND]\tInitial\tTEMPER\tStart" } },
        // a unit of the units file in the program's working folder, which comes first
        { "working folder", [](std::map<std::string, std::string> & p) {
              // This unit exists only in the units file written below. 26 * 1209600 s are 31449600
              // s, the value looked for in the converted file.
              replaceText(p["conditions.txt"], "Period1= 365 d", "Period1= 26 fortnights"); },
          {} },
    };
    const fs::path work = tmp.path() / "work";
    fs::create_directories(work);
    std::string units = readText(programFolder() + "/q4_prj_converter/units.txt");
    // The added line follows the pattern of the week, with twice its seconds: 2 * 604800 =
    // 1209600. The rest of the file is kept, so the other cases still find their units.
    replaceText(units, "  / 604800 w\n", "  / 604800 w\n  / 1209600 fortnights\n");
    std::ofstream((work / "units.txt").string(), std::ios::binary) << units;
    // The working folder belongs to the whole process, so it is remembered here and put back right
    // after the run, before the checks.
    const fs::path before = fs::current_path();
    fs::current_path(work);
    std::vector<std::string> chosen;
    for (const OpenCase & c : cases)
        chosen.push_back(oldProject(tmp.path() / c.name, c.edit));
    std::vector<std::string> opened(cases.size()), boxTexts(cases.size());
    std::vector<QStringList> console(cases.size());
    std::vector<UserSteps::Step> steps;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        steps.push_back({ std::string("File: Open... ") + cases[i].name,
                          []() { return QApplication::activeModalWidget() == nullptr; },
                          [&, i]() {
                              // Boxes of the case before are dropped, since the next step takes
                              // the conversion box as the sign that this project has been opened.
                              boxes.texts.clear();
                              // the project opened before may be marked changed: not saved
                              if (currentProject != nullptr && currentProject->isModified())
                                  boxes.answers.push_back(PLATFORM::mrNo);
                              // The answer of the file dialog is prepared before the action is
                              // triggered, as the dialog asks for it during the action.
                              dialogs.choose({ chosen[i] });
                              UserSteps::later([]() { MorMainForm->action("ActionFileOpen")->trigger(); });
                          } });
        steps.push_back({ std::string("the converted project is open: ") + cases[i].name,
                          [&]() {
                              // Comparing rfind() at position 0 with 0 tests for a beginning: the
                              // rest of the text holds the path and differs from case to case.
                              for (const std::string & t : boxes.texts)
                                  if (t.rfind("An old project file has been converted.", 0) == 0)
                                      return true;
                              return false;
                          },
                          [&, i]() {
                              opened[i] = currentProject != nullptr ? currentProject->projectFile.str() : "<none>";
                              for (const std::string & t : boxes.texts)
                                  boxTexts[i] += t + "\n";
                              console[i] = MorConsoleForm->lines();
                              // Emptied once recorded, so that what is found after the run
                              // appeared later than the last record.
                              boxes.texts.clear();
                          } });
    }
    EXPECT_EQ(0, run([&](TMorMainForm &) { return steps; }));
    fs::current_path(before);
    for (const std::string & t : boxes.texts)
        ADD_FAILURE() << "a message box after the last step: " << t;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ((fs::path(chosen[i]).parent_path() / "Q5_old.qpj").string(), opened[i]);
        // the converted project opened without an error box
        EXPECT_NE(std::string::npos, boxTexts[i].find("An old project file has been converted. See conversion log "
                                                      "messages for '" + chosen[i] + "'.\n")) << boxTexts[i];
        EXPECT_EQ(std::string::npos, boxTexts[i].find("Error")) << boxTexts[i];
        // A period in the right number of seconds proves that the unit was found in the working
        // folder and applied with its factor.
        if (std::string(cases[i].name) == "working folder")
            EXPECT_NE(std::string::npos, readText((fs::path(chosen[i]).parent_path() / "Q5_old.qpj").string())
                                             .find("      OSCPERIOD1         = 3.144960e+07 s\n"));
        for (const std::string & line : cases[i].consoleLines)
            EXPECT_TRUE(console[i].contains(QString::fromStdString(line)))
                << line << "\n" << console[i].join("\n").toStdString();
    }
}

// A project opened and not touched is not modified: every project that
// Morvena5 wrote (a converted old project saved once, the examples saved
// once) opens again without a message and without " *" in the caption, at
// every opening.
TEST_F(ProgramCommands, ProjectsSavedByTheProgramOpenUnmodified) {
    // For each case the project is opened and saved once; then it is closed and opened again
    // OPENINGS times, with the modified flag, the caption and the console recorded at each
    // reopening.
    struct SavedCase {
        const char *                                                name;
        std::function<void(std::map<std::string, std::string> &)>   edit;   ///< null: an example, not converted
    };
    // Changes nothing but is not null, so its case still takes the path of a converted project; a
    // null function marks an example.
    const auto none = [](std::map<std::string, std::string> &) {};
    const std::vector<SavedCase> cases = {
        { "converted", none },
        { "converted with notes", [](std::map<std::string, std::string> & p) {
              std::string & disc = p["disc.txt"];
              replaceText(disc, "Element 4 4 1 1 : Brick1\n", "Element 4 4 1 1 : Brick1\nElement 4 2 1 1 : Brick\n");
              replaceText(p["conditions.txt"], "Period1= 365 d", "Period1= 52 w"); } },
        { "converted in km", [](std::map<std::string, std::string> & p) {
              replaceText(p["disc.txt"], "XUnit= 1 10 10 2 cm", "XUnit= 0.00001 0.0001 0.0001 0.00002 km"); } },
        { "BrickWall_InteriorInsulation", nullptr },
        { "WallCorner_2D", nullptr },
    };
    // The file opened first and the file the program then works on. For a converted project they
    // differ: old.qpj is chosen, Q5_old.qpj beside it is saved and reopened. For an example both
    // are the same file.
    std::vector<std::string> chosen, saved;
    for (const SavedCase & c : cases) {
        if (c.edit) {
            chosen.push_back(oldProject(tmp.path() / c.name, c.edit));
            saved.push_back((tmp.path() / c.name / "Q5_old.qpj").string());
        }
        else {
            chosen.push_back((tmp.path() / "examples" / "projects" / (std::string(c.name) + ".qpj")).string());
            saved.push_back(chosen.back());
        }
    }
    const std::size_t OPENINGS = 2;
    const MorProject * previous = nullptr;     // the project object before an opening
    std::vector<std::vector<bool>> modified(cases.size());
    std::vector<std::vector<std::string>> captions(cases.size()), console(cases.size());
    const auto noModal = []() { return QApplication::activeModalWidget() == nullptr; };
    // Makes the action of a step that opens the given file. The file name is captured by value
    // because the action outlives the call that makes it.
    const auto open = [&](const std::string & file) {
        return [&, file]() {
            boxes.texts.clear();
            // The answer is queued only when the question about saving is due, so that none is
            // left over for a later box.
            if (currentProject != nullptr && currentProject->isModified())
                boxes.answers.push_back(PLATFORM::mrNo);
            dialogs.choose({ file });
            UserSteps::later([]() { MorMainForm->action("ActionFileOpen")->trigger(); });
        };
    };
    std::vector<UserSteps::Step> steps;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        steps.push_back({ std::string("File: Open... ") + cases[i].name, noModal, open(chosen[i]) });
        steps.push_back({ std::string("File: Save ") + cases[i].name,
                          [&, i]() {
                              // Comparing the path makes sure that the project of this case is
                              // there, and not still the one of the case before, when Save is
                              // triggered.
                              return noModal() && currentProject != nullptr
                                     && currentProject->projectFile.str() == saved[i];
                          },
                          []() { MorMainForm->action("ActionFileSave")->trigger(); } });
        for (std::size_t n = 0; n < OPENINGS; ++n) {
            // Waiting for the unmodified state lets the save finish in the first round, and Close
            // then has no changes to ask about.
            steps.push_back({ std::string("File: Close ") + cases[i].name,
                              [&]() { return noModal() && currentProject != nullptr && !currentProject->isModified(); },
                              []() { UserSteps::later([]() { MorMainForm->action("ActionFileClose")->trigger(); }); } });
            steps.push_back({ std::string("File: Open... the saved ") + cases[i].name,
                              [&]() { return noModal() && currentProject == nullptr; },
                              [&, i]() {
                                  // The console is emptied so that the messages of conversion and
                                  // first opening do not count; what is recorded later comes from
                                  // reopening the saved file.
                                  MorConsoleForm->clearMessages();
                                  previous = currentProject;
                                  open(saved[i])();
                              } });
            steps.push_back({ std::string("the saved project is open: ") + cases[i].name,
                              [&, i]() {
                                  return noModal() && currentProject != nullptr && currentProject != previous
                                         && currentProject->projectFile.str() == saved[i];
                              },
                              [&, i]() {
                                  modified[i].push_back(currentProject->isModified());
                                  captions[i].push_back(MorMainForm->windowTitle().toStdString());
                                  // The lines of both reopenings are gathered in one list per
                                  // case.
                                  for (const QString & line : MorConsoleForm->lines())
                                      console[i].push_back(line.toStdString());
                              } });
        }
    }
    EXPECT_EQ(0, run([&](TMorMainForm &) { return steps; }));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // Comparing whole vectors also requires that both reopenings were recorded, not only that
        // none was modified.
        EXPECT_EQ(std::vector<bool>(OPENINGS, false), modified[i]);
        for (const std::string & caption : captions[i])
            EXPECT_EQ("Morvena 5 - [" + saved[i] + "]", caption);
        // the converted project's material files are of the old format:
        // their notes come at every opening, and a save does not change them
        std::string lines;
        for (const std::string & l : console[i])
            lines += l + "\n";
        // For an example any line at all is a failure. For a converted project the list cannot be
        // empty, so one known note is looked for instead.
        if (!cases[i].edit)
            EXPECT_TRUE(console[i].empty()) << lines;
        else
            EXPECT_NE(std::string::npos, lines.find("WARNING: Keyword 'OPOR' is deprecated (new -> 'THETA_POR').\n"))
                << lines;
        // the check of what a save would write leaves nothing behind
        for (const auto & entry : fs::directory_iterator(fs::path(saved[i]).parent_path()))
            EXPECT_EQ(std::string::npos, entry.path().filename().string().find("check~")) << entry.path();
    }
}
