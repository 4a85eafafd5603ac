// Project packages: the archive's entries and their order, unique names,
// rewritten references, failures, the import dialog, and a package of the
// one-dimensional example moved to another folder and opened there.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>
#include <minizip/unzip.h>

#include "base/Exception.h"
#include "gui/commands/MorGlobals.h"
#include "gui/tools/ProjectPackage.h"
#include "gui/tools/Tfrm_importProjectPackage.h"
#include "gui/tools/ZlibFunctions.h"
#include "model/MaterialDescription.h"
#include "model/MorProject.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "tests/gui/MainFormFixture.h"
#include "tests/support/GuiTestApplication.h"
#include "tests/support/TempFolder.h"

using namespace MORVENA;
using test_support::TempFolder;
using test_support::readFile;
namespace fs = std::filesystem;

namespace {

const char * const EXAMPLE = "BrickWall_InteriorInsulation";

/*! Entry names and contents of an archive, in order. */
std::vector<std::pair<std::string, std::string>> archiveEntries(const std::string & archive) {
    std::vector<std::pair<std::string, std::string>> entries;
    // An archive that cannot be opened gives an empty list, so the comparison in the test fails
    // instead of the helper.
    unzFile z = unzOpen64(archive.c_str());
    if (z == nullptr)
        return entries;
    // Follows the order of the archive's directory and stops at the end of the list or at the
    // first error.
    for (int r = unzGoToFirstFile(z); r == UNZ_OK; r = unzGoToNextFile(z)) {
        // Names have to be shorter than this buffer, since minizip adds the terminating null only
        // where there is room for it.
        char name[1024];
        unz_file_info64 info;
        unzGetCurrentFileInfo64(z, &info, name, sizeof(name), nullptr, 0, nullptr, 0);
        std::string data;
        unzOpenCurrentFile(z);
        char buffer[8192];
        int n;
        // Zero means the end of the entry and a negative value an error; both end the loop.
        // Appending by length keeps null bytes in the data.
        while ((n = unzReadCurrentFile(z, buffer, sizeof(buffer))) > 0)
            data.append(buffer, n);
        unzCloseCurrentFile(z);
        entries.emplace_back(name, data);
    }
    unzClose(z);
    return entries;
}

/*! The private staging folders left in the temporary folder (the test's own). */
std::size_t stagingFolders() {
    std::size_t n = 0;
    // The temporary folder is looked up from the environment on each call, so the fixture's
    // redirection takes effect here. A match of rfind at position 0 means that the name starts
    // with the prefix.
    for (const auto & e : fs::directory_iterator(fs::temp_directory_path()))
        if (e.path().filename().string().rfind("morvena_package_", 0) == 0)
            ++n;
    return n;
}

/*! The project file text without the lines that name files or times. */
std::string withoutPathsAndTimes(const std::string & text) {
    std::istringstream in(text);
    std::string line;
    std::string result;
    // A line is dropped if one of the words occurs anywhere in it. All other lines are kept in
    // order, so a difference in any of them still shows.
    while (std::getline(in, line))
        if (line.find("FILENAME") == std::string::npos && line.find("EXTERNAL") == std::string::npos
            && line.find("LAST_EDIT") == std::string::npos)
            result += line + "\n";
    return result;
}

/*! A copy of the shipped examples and the one-dimensional example read from it. */
class Package : public ::testing::Test {
protected:
    // Works on a copy so that the shipped examples stay as they are. EXPECT is used because the
    // ASSERT macros return from the function, which a constructor does not allow.
    Package() {
        fs::copy(std::string(MORVENA_SOURCE_DIR) + "/examples", tmp.path() / "examples", fs::copy_options::recursive);
        std::string error;
        EXPECT_EQ(0, project.read(ZBL::Path(projectFile()), error)) << error;
        // Set by hand after reading, because the package and the entries in it are named after
        // this path.
        project.projectFile = ZBL::Path(projectFile());
        fs::create_directories(tmp.path() / "out");
        // a temporary folder of its own, so that staging folders of other runs do not count
        const char * old = std::getenv("TMPDIR");
        // The value is copied at once, since the pointer from getenv may become invalid with the
        // setenv below. An empty text stands for "not set" when the destructor restores it.
        m_oldTmpDir = old != nullptr ? old : "";
        // The folder must exist before it is used, as temp_directory_path reports an error for a
        // path that is no directory.
        fs::create_directories(tmp.path() / "tmp");
        ::setenv("TMPDIR", tmp.file("tmp").c_str(), 1);
    }
    // Runs before the members are destroyed, so the variable no longer points into the test folder
    // when that folder is removed. Later tests in the same process depend on this.
    ~Package() override {
        if (m_oldTmpDir.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", m_oldTmpDir.c_str(), 1);
    }
    std::string projectFile() const { return tmp.file(std::string("examples/projects/") + EXAMPLE + ".qpj"); }
    ZBL::Path::PlaceholderMap placeholders() const { return project.placeholders.placeholders(); }
    std::string package() const { return tmp.file(std::string("out/") + EXAMPLE + ".qpp"); }

    // Declared first and therefore destroyed last, after the project.
    TempFolder  tmp{ "package" };
    MorProject  project;
    std::string m_oldTmpDir;
};

} // namespace

TEST(PackageNames, UniqueNamesAndPackageFiles) {
    // The list grows with each call and is shared by all the cases, so their order matters.
    // "weather_1.ccd" is already taken by the second result when it is asked for itself, and so
    // becomes "weather_1_1.ccd". The number goes before the last dot only, as "a.b_1.c" shows.
    std::vector<std::string> used;
    const std::vector<std::pair<std::string, std::string>> cases{
        { "weather.ccd", "weather.ccd" }, { "weather.ccd", "weather_1.ccd" }, { "weather.ccd", "weather_2.ccd" },
        { "weather_1.ccd", "weather_1_1.ccd" }, { "noext", "noext" }, { "noext", "noext_1" },
        { "a.b.c", "a.b.c" }, { "a.b.c", "a.b_1.c" },
    };
    for (const auto & c : cases)
        EXPECT_EQ(c.second, ProjectPackage::uniqueName(c.first, used)) << c.first;
    // Each name handed out is added to the list, including those that needed no number.
    EXPECT_EQ(cases.size(), used.size());

    MorProject p;
    p.projectFile = ZBL::Path("/w/wall.qpj");
    EXPECT_EQ("/out/wall.qpp", ProjectPackage::packageFile(p, ZBL::Path("/out")).str());
    // The location is worked out from the package's file name alone, without a look inside: the
    // name serves as both folder and project name. A renamed package therefore leads to a path
    // that its content does not have.
    EXPECT_EQ("/f/wall/wall.qpj", ProjectPackage::importedProjectFile(ZBL::Path("/x/wall.qpp"), ZBL::Path("/f")).str());
}

TEST_F(Package, ExportOrderUniqueClimateNamesAndRewrittenReferences) {
    // two conditions use weather.ccd from different folders, a third the first one again
    fs::create_directories(tmp.path() / "a");
    fs::create_directories(tmp.path() / "b");
    // The two files share a name but have different contents, so the bytes in the archive tell
    // which of them was packed under which name.
    const std::string weatherA = tmp.write("a/weather.ccd", readFile(tmp.file("examples/climate/Synthetic_Temperate/outdoor_temperature.ccd")));
    const std::string weatherB = tmp.write("b/weather.ccd", readFile(tmp.file("examples/climate/Synthetic_Temperate/indoor_temperature.ccd")));
    // A reference into the project: the changes below alter what is exported.
    std::vector<MorClimateCond> & climate = project.conditions.climateConditions;
    // Guards the fixed indices that follow.
    ASSERT_GE(climate.size(), 8u);
    climate[0].filename = ZBL::Path(weatherA);
    climate[1].filename = ZBL::Path(weatherB);
    // Files are not shared between conditions. The third one names the same file as the first and
    // still gets a copy and a number of its own.
    climate[2].filename = ZBL::Path(weatherA);
    // an embedded material adds no entry
    project.materials[1].setFilePath(ZBL::Path());
    // Cleared after the edits, so that a set flag at the end could only come from the export.
    project.setModified(false);

    // Copies of the paths as they are now, for the check that the export rewrites only its own
    // version of the project.
    const std::vector<MorClimateCond> climateBefore = climate;
    std::vector<ZBL::Path> materialsBefore;
    for (const MaterialDescription & m : project.materials)
        materialsBefore.push_back(m.filePath());
    // Taken before the export, so that the later comparison sees only what the export leaves
    // behind.
    const std::size_t staged = stagingFolders();
    const std::string cwd = fs::current_path().string();

    ProjectPackage::exportPackage(project, placeholders(), ZBL::Path(package()));

    const auto entries = archiveEntries(package());
    const std::string n = EXAMPLE;
    // Entry names use backslashes, and each starts with a folder named after the project.
    std::vector<std::string> expected{ n + "\\climate\\weather.ccd", n + "\\climate\\weather_1.ccd",
                                       n + "\\climate\\weather_2.ccd" };
    // The first three are listed above under their new names. The others keep their file names,
    // and conditions of another kind bring no file.
    for (std::size_t i = 3; i < climate.size(); ++i)
        if (climate[i].kind == MorClimateCond::DATLINEAR)
            expected.push_back(n + "\\climate\\" + climate[i].filename.filename().str());
    // Materials follow the climate files in the order of the project. The one made embedded above
    // has no valid path and is skipped.
    for (const MaterialDescription & m : project.materials)
        if (m.filePath().isValid())
            expected.push_back(n + "\\materials\\" + m.filePath().filename().str());
    // The project file comes last; the check of the references below relies on this and takes the
    // last entry.
    expected.push_back(n + "\\" + n + ".qpj");
    std::vector<std::string> names;
    for (const auto & e : entries)
        names.push_back(e.first);
    EXPECT_EQ(expected, names);
    // The first and third entries hold the same bytes and the second those of the other file, so
    // the new names were not mixed up.
    EXPECT_EQ(readFile(weatherA), entries[0].second);
    EXPECT_EQ(readFile(weatherB), entries[1].second);
    EXPECT_EQ(readFile(weatherA), entries[2].second);

    const std::string packed = entries.back().second;
    // References in the project file start from its own folder and use forward slashes, unlike the
    // entry names. They must carry the numbered names, or the second condition would read the
    // first one's data after an import.
    for (const char * reference : { "$(PROJECT_DIR)/climate/weather.ccd", "$(PROJECT_DIR)/climate/weather_1.ccd",
                                    "$(PROJECT_DIR)/climate/weather_2.ccd", "$(PROJECT_DIR)/materials/LimePlaster_2.m6" })
        EXPECT_NE(std::string::npos, packed.find(reference)) << reference;
    EXPECT_EQ(std::string::npos, packed.find("Brick_1.m6")) << "the embedded material refers to no file";
    EXPECT_EQ(std::string::npos, packed.find(tmp.str())) << "no absolute path of this computer is packed";

    // the open project is untouched, the staging folder is gone, the working folder stays
    EXPECT_EQ(projectFile(), project.projectFile.str());
    EXPECT_FALSE(project.isModified());
    for (std::size_t i = 0; i < climate.size(); ++i)
        EXPECT_EQ(climateBefore[i].filename, climate[i].filename);
    for (std::size_t i = 0; i < project.materials.size(); ++i)
        EXPECT_EQ(materialsBefore[i], project.materials[i].filePath());
    // Both the staging folders and the working folder are shared with the rest of the process, so
    // the export has to leave them as it found them.
    EXPECT_EQ(staged, stagingFolders());
    EXPECT_EQ(cwd, fs::current_path().string());
}

TEST_F(Package, FailuresStopBeforeAnyArchiveIsWritten) {
    const std::size_t staged = stagingFolders();
    // Neither the folder nor the file exists. The path is absolute, so the message can be compared
    // as it stands.
    const ZBL::Path missingClimate(tmp.file("nowhere/weather.ccd"));
    project.conditions.climateConditions[3].filename = missingClimate;
    try {
        ProjectPackage::exportPackage(project, placeholders(), ZBL::Path(package()));
        // Reached only if the export did not throw; without this line a missing exception would
        // pass unnoticed.
        ADD_FAILURE() << "a missing climate file stops the export";
    }
    catch (const ZBL::Exception & ex) {
        EXPECT_EQ("Climate file cannot be found at location:\n" + missingClimate.str()
                      + "Please check climate database directory (Menu: File - Preferences)",
                  std::string(ex.what()));
    }
    // Neither an archive nor a staging folder may remain, although the export ended through an
    // exception.
    EXPECT_FALSE(fs::exists(package()));
    EXPECT_EQ(staged, stagingFolders());

    // A second project is read because the first still has its missing climate file, which would
    // stop the export before the material is looked at.
    MorProject p2;
    std::string error;
    ASSERT_EQ(0, p2.read(ZBL::Path(projectFile()), error));
    p2.projectFile = ZBL::Path(projectFile());
    // The message has to show the path with the placeholder replaced, so that the user sees where
    // the file was looked for.
    p2.materials[2].setFilePath(ZBL::Path("$(PROJECT_DIR)/gone.m6"));
    // A package from an earlier export is in place this time. It must survive a failed one
    // unchanged, so the target may not be opened before the inputs have been checked.
    test_support::writeFile(package(), "an older package");
    try {
        ProjectPackage::exportPackage(p2, p2.placeholders.placeholders(), ZBL::Path(package()));
        ADD_FAILURE() << "a missing material file stops the export";
    }
    catch (const ZBL::Exception & ex) {
        EXPECT_EQ("Material file cannot be found at location:\n" + tmp.file("examples/projects/gone.m6")
                      + "Please check material database directory (Menu: File - Preferences)",
                  std::string(ex.what()));
    }
    EXPECT_EQ("an older package", readFile(package()));

    // an archive that cannot be written is reported with its code, nothing is left
    const std::string unwritable = tmp.file("no/such/folder/x.qpp");
    // Every input of this third project is in order; only the target folder is absent, so the
    // failure comes from creating the archive.
    MorProject p3;
    ASSERT_EQ(0, p3.read(ZBL::Path(projectFile()), error));
    p3.projectFile = ZBL::Path(projectFile());
    try {
        ProjectPackage::exportPackage(p3, p3.placeholders.placeholders(), ZBL::Path(unwritable));
        ADD_FAILURE() << "a failed archive is no success";
    }
    catch (const ZBL::Exception & ex) {
        // The number is the archive function's own error code, passed on in the text.
        EXPECT_EQ("Creating of package file failed (error code 100):\n" + unwritable, std::string(ex.what()));
    }
    EXPECT_EQ(staged, stagingFolders());

    // a project never saved has no name to pack under
    MorProject unsaved;
    // This project has an empty path, and the exception has to come without a staging folder being
    // left behind.
    EXPECT_THROW(ProjectPackage::exportPackage(unsaved, placeholders(), ZBL::Path(package())), ZBL::Exception);
    EXPECT_EQ(staged, stagingFolders());
}

TEST_F(Package, ImportedIntoAnotherFolderTheExampleIsTheSameProjectApartFromMovedPaths) {
    ProjectPackage::exportPackage(project, placeholders(), ZBL::Path(package()));
    fs::create_directories(tmp.path() / "elsewhere");
    // The entries must come out as real folders, although their names contain backslashes; the
    // paths checked below depend on it.
    ASSERT_EQ(0, ZLIB::unzipArchive(package(), tmp.file("elsewhere"), false));
    const ZBL::Path imported = ProjectPackage::importedProjectFile(ZBL::Path(package()), ZBL::Path(tmp.file("elsewhere")));
    // Shows that the path derived from the package name matches what the export has put inside.
    ASSERT_TRUE(imported.isFile());

    MorProject moved;
    std::string error;
    ASSERT_EQ(0, moved.read(imported, error)) << error;
    moved.projectFile = imported;
    // The loops below index both projects with one counter, so differing sizes have to stop the
    // test first.
    ASSERT_EQ(project.materials.size(), moved.materials.size());
    ASSERT_EQ(project.conditions.climateConditions.size(), moved.conditions.climateConditions.size());
    // every referenced file is the packed copy inside the new folder, with the same bytes
    for (std::size_t i = 0; i < project.materials.size(); ++i) {
        // Each path is resolved by its own project, because the same placeholder stands for a
        // different folder in each.
        const ZBL::Path was = project.placeholders.resolve(project.materials[i].filePath());
        const ZBL::Path now = moved.placeholders.resolve(moved.materials[i].filePath());
        // A result of 0 means that the path begins with the new folder. A path that still led to
        // the old location would also have the right bytes, so comparing contents alone would not
        // be enough.
        EXPECT_EQ(0u, now.str().rfind(tmp.file("elsewhere/") + EXAMPLE + "/materials/", 0)) << now.str();
        EXPECT_EQ(readFile(was.str()), readFile(now.str()));
        EXPECT_EQ(project.materials[i].name(), moved.materials[i].name());
    }
    for (std::size_t i = 0; i < project.conditions.climateConditions.size(); ++i) {
        const MorClimateCond & a = project.conditions.climateConditions[i];
        const MorClimateCond & b = moved.conditions.climateConditions[i];
        // Conditions of another kind refer to no file, so there is nothing to resolve.
        if (a.kind != MorClimateCond::DATLINEAR)
            continue;
        const ZBL::Path now = moved.placeholders.resolve(b.filename);
        EXPECT_EQ(0u, now.str().rfind(tmp.file("elsewhere/") + EXAMPLE + "/climate/", 0)) << now.str();
        EXPECT_EQ(readFile(project.placeholders.resolve(a.filename).str()), readFile(now.str()));
    }
    // everything else reads and writes the same
    fs::create_directories(tmp.path() / "w1");
    fs::create_directories(tmp.path() / "w2");
    project.write(ZBL::Path(tmp.file("w1/p.qpj")));
    moved.write(ZBL::Path(tmp.file("w2/p.qpj")));
    // The paths are meant to differ and the times may, so lines with either are left out. All the
    // rest must agree line by line.
    EXPECT_EQ(withoutPathsAndTimes(readFile(tmp.file("w1/p.qpj"))),
              withoutPathsAndTimes(readFile(tmp.file("w2/p.qpj"))));
}

TEST(ImportDialog, OkOnlyAfterTheButtonsFoundAPackageAndAFolder) {
    TempFolder t("import_dialog");
    // The content is no real archive, so enabling "Ok" depends on the file being there and not on
    // what it holds.
    const std::string package = t.write("wall.qpp", "zip");
    PLATFORM::ScriptedFileDialogs dialogs;
    // The service keeps a pointer to this local object, which is why it is reset at the end of the
    // test, before the object is gone.
    PLATFORM::GuiServices::setFileDialogs(&dialogs);

    Tfrm_importProjectPackage form;
    EXPECT_FALSE(form.btn_ok->isEnabled());
    EXPECT_TRUE(form.chk_openProject->isChecked());
    EXPECT_TRUE(form.edt_packageFile->text().isEmpty());

    // typing does not enable "Ok"
    form.edt_packageFile->setText(QString::fromStdString(package));
    form.edt_ouputDirectory->setText(QString::fromStdString(t.str()));
    EXPECT_FALSE(form.btn_ok->isEnabled());
    // Emptied again, so that the texts checked below can only come from the button.
    form.edt_packageFile->clear();
    form.edt_ouputDirectory->clear();

    dialogs.choose({ package });
    form.btn_packageFileClick();
    EXPECT_EQ("Morvena Project Package (*.qpp)|*.qpp", dialogs.calls.back().second.filter);
    EXPECT_EQ(package, form.packageFile().str());
    // Choosing a package also proposes its folder as the output directory, with a closing slash.
    // That is why one click is enough to enable "Ok".
    EXPECT_EQ(t.str() + "/", form.edt_ouputDirectory->text().toStdString());
    EXPECT_TRUE(form.btn_ok->isEnabled());

    // a folder that does not exist disables "Ok"; the dialog starts at the edit's folder
    dialogs.choose({ t.file("missing") });
    form.btn_outputDirectoryClick();
    EXPECT_EQ("Output directory", dialogs.calls.back().second.title);
    EXPECT_EQ(t.str(), dialogs.calls.back().second.initialDir);
    // The chosen folder is taken into the edit even though it does not exist; only the button
    // shows that it is unusable.
    EXPECT_FALSE(form.btn_ok->isEnabled());
    dialogs.cancel();
    form.btn_outputDirectoryClick();
    // A cancelled choice keeps the previous text.
    EXPECT_EQ(t.file("missing"), form.outputDirectory().str());
    PLATFORM::GuiServices::setFileDialogs(nullptr);
}

namespace {

// Drives the commands of the main window. The fixture supplies the form and the scripted dialogs,
// boxes and modal runner, which must be given their answers before a command is executed.
class PackageCommands : public MainFormFixture {
protected:
    std::string example() const { return tmp.file(std::string("work/projects/") + EXAMPLE + ".qpj"); }
    /*! The import dialog filled with \a package and \a folder, closed with OK. */
    void importWith(const std::string & package, const std::string & folder, bool open) {
        // The script runs later, when the command shows its dialog. The values are captured as
        // copies because the parameters are references that may no longer be valid by then.
        runner.script([=](PLATFORM::ModalForm & f) {
            // The cast to a reference throws if a different dialog appears, so a wrong form cannot
            // pass as the import dialog.
            auto & dialog = dynamic_cast<Tfrm_importProjectPackage &>(f);
            // Fills the edits directly and closes with OK, past the buttons that would check the
            // choice. This lets the tests hand the command packages that cannot be imported.
            dialog.edt_packageFile->setText(QString::fromStdString(package));
            dialog.edt_ouputDirectory->setText(QString::fromStdString(folder));
            dialog.chk_openProject->setChecked(open);
            dialog.closeWith(PLATFORM::mrOk);
        });
    }
};

} // namespace

TEST_F(PackageCommands, ExportThenImportOpensTheProjectFromTheNewFolder) {
    // Export needs an open project, while import is available without one.
    EXPECT_FALSE(form->action("ActionFileExportPackage")->isEnabled());
    EXPECT_TRUE(form->action("ActionFileImportPackage")->isEnabled());
    form->openProject(ZBL::Path(example()), false);
    ASSERT_NE(nullptr, currentProject);
    EXPECT_TRUE(form->action("ActionFileExportPackage")->isEnabled());

    dialogs.choose({ tmp.file("target") });
    boxes.answer(PLATFORM::mrOk);
    form->act_FileExportPackageExecute();
    const std::string package = tmp.file(std::string("target/") + EXAMPLE + ".qpp");
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Package created successfully:\n" + package, boxes.calls[0].text);
    // The folder dialog starts where the open project is stored.
    EXPECT_EQ(tmp.file("work/projects"), dialogs.calls[0].second.initialDir);
    EXPECT_TRUE(fs::exists(package));

    // the chosen folder must exist
    dialogs.choose({ tmp.file("nothing") });
    boxes.answer(PLATFORM::mrOk);
    form->act_FileExportPackageExecute();
    EXPECT_EQ("Selected output directory not valid:\n" + tmp.file("nothing") + "\nCreating of package file not possible",
              boxes.calls.back().text);

    // a modified project is asked about first; the imported one is opened and remembered
    currentProject->setModified(true);
    fs::create_directories(tmp.path() / "moved");
    importWith(package, tmp.file("moved"), true);
    // "No" discards the changes and lets the import continue; the question is the last box, so a
    // successful import adds no message.
    boxes.answer(PLATFORM::mrNo);
    form->act_FileImportPackageExecute();
    EXPECT_EQ("The project data has been changed. Do you want to save the changes?", boxes.calls.back().text);
    // The package name appears twice, as the folder inside the target and as the project file in
    // it.
    const std::string opened = tmp.file(std::string("moved/") + EXAMPLE + "/" + EXAMPLE + ".qpj");
    ASSERT_NE(nullptr, currentProject);
    EXPECT_EQ(opened, currentProject->projectFile.str());
    // The imported project goes to the top of the recent list under its new path.
    EXPECT_EQ(opened, form->recentList().entries().front().str());
}

TEST_F(PackageCommands, ImportFailuresLeaveTheOpenProjectAlone) {
    form->openProject(ZBL::Path(example()), false);
    currentProject->setModified(true);
    // The address is kept to show later that the same project object is still open, not a fresh
    // one read from the same file.
    MorProject * before = currentProject;

    // a renamed package holds no "<name>/<name>.qpj": reported before anything is closed
    const std::string package = tmp.file("target/renamed.qpp");
    // The entries are still named after the example, whatever the archive is called. The import
    // looks for "renamed/renamed.qpj" and does not find it.
    ProjectPackage::exportPackage(*currentProject, config->placeholderMap(), ZBL::Path(package));
    importWith(package, tmp.file("target"), true);
    boxes.answer(PLATFORM::mrOk);
    form->act_FileImportPackageExecute();
    // This is the last box, so no question about saving followed it, and the modified state
    // checked below is kept.
    EXPECT_EQ("The package does not contain 'renamed/renamed.qpj'.", boxes.calls.back().text);
    EXPECT_EQ(before, currentProject);
    EXPECT_TRUE(currentProject->isModified());

    // a damaged package is reported
    const std::string broken = tmp.write("broken.qpp", "not a zip archive");
    importWith(broken, tmp.file("target"), true);
    boxes.answer(PLATFORM::mrOk);
    form->act_FileImportPackageExecute();
    // The extraction's error code is passed on in the text, as the export does with its own.
    EXPECT_EQ("The package '" + broken + "' could not be extracted (error code 107).", boxes.calls.back().text);
    EXPECT_EQ(before, currentProject);

    // cancelled dialog and "Open imported project" off: nothing opens, nothing is asked
    runner.closeWith(PLATFORM::mrCancel);
    form->act_FileImportPackageExecute();
    const std::size_t boxCount = boxes.calls.size();
    // The same renamed package is used again. With opening switched off its project file is not
    // needed, so what was an error above now passes without a box.
    importWith(package, tmp.file("target"), false);
    form->act_FileImportPackageExecute();
    EXPECT_EQ(boxCount, boxes.calls.size());
    EXPECT_EQ(before, currentProject);
}
