// Commands of Morvena5 as a user gives them, in the program's own start-up
// (the function main calls) under a virtual X server, with a fresh settings
// folder and a copy of the examples: every dialog runs in Qt's own modal
// loop; only the information of a first start is answered, and the message
// boxes and file dialogs through the interfaces the program asks. One
// program start per test.
//   - "Add Climate" in the climate import dialog closes at once, without
//     being shown, when the climate database holds no import configuration;
//     with one it is shown and stays open until the chosen file is added.
//   - "Add to batch file..." in the simulation start dialog, before the batch
//     window was ever opened: the chosen batch file is loaded and the job
//     appended to its jobs, and Save writes them all into the file.

#include "tests/gui/program_commands/ProgramFixture.h"

using namespace MORVENA;
using namespace program_test;
namespace fs = std::filesystem;

TEST_F(ProgramCommands, AddClimateClosesAtOnceWithoutImportConfigurations) {
    bool addDone = false;
    EXPECT_EQ(0, run([&](TMorMainForm & w) -> std::vector<UserSteps::Step> {
        // the program's climate database holds no import configuration
        const fs::path climate = w.config().replacePlaceholders(w.config().climateDir()).str();
        EXPECT_TRUE(fs::is_directory(climate)) << climate;
        for (const auto & entry : fs::directory_iterator(climate))
            EXPECT_NE(".cfg", entry.path().extension()) << entry.path();
        return {
            { "conditions view: Import climate data ...", []() { return QApplication::activeModalWidget() == nullptr; },
              []() { UserSteps::later([]() { MorConditionsForm->importClimaConds->trigger(); }); } },
            { "climate import dialog: Add Climate", modalIs(&MorClimateImportForm),
              [&]() {
                  UserSteps::later([&]() {
                      MorClimateImportForm->btn_addClimate->click();
                      addDone = true;
                  });
              } },
            { "back in the climate import dialog: Cancel",
              [&]() {
                  // a shown "Add climate" dialog is the fault: closed, so that the test goes on
                  if (QWidget * modal = QApplication::activeModalWidget();
                      modal != nullptr && modal->objectName() == "MorClimateAddForm")
                      static_cast<PLATFORM::ModalForm *>(modal)->closeWith(PLATFORM::mrCancel);
                  return addDone && QApplication::activeModalWidget() == MorClimateImportForm;
              },
              []() { MorClimateImportForm->ButtonCancel->click(); } },
            { "main window", []() { return QApplication::activeModalWidget() == nullptr; }, []() {} },
        };
    }));
    EXPECT_TRUE(addDone);
    EXPECT_EQ(0u, shown.names.count("MorClimateAddForm"));
    EXPECT_EQ((std::vector<std::pair<std::string, int>>{ { "MorNewVersionInfoForm", PLATFORM::mrOk },
                                                          { "MorClimateAddForm", PLATFORM::mrCancel },
                                                          { "MorClimateImportForm", PLATFORM::mrCancel } }),
              runner.runs);
    EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
}

TEST_F(ProgramCommands, AddClimateWithAnImportConfigurationStaysOpenUntilTheFileIsAdded) {
    // the climate database of the settings holds one import configuration
    const fs::path climate = tmp.path() / "climate";
    fs::create_directories(climate);
    std::ofstream(climate / "station.cfg")
        << "<Name>Station hourly\n<Extension>dat\n<HeaderBegin>1\nStation 20 - Station\n<Location>Station\n"
           "<HeaderEnd>\n<Data>0\nTEMP 6 C10 Temper\nLeer 2\nRH 4 % RelHum\n";
    const std::string foreign = tmp.write("berlin.dat", "Berlin-Tempelhof\n   215    65\n   198    70\n");
    dialogs.choose({ foreign });
    boxes.answers = { PLATFORM::mrYes };    // proceed in spite of the conversion's warnings
    std::string kind, location, target;
    bool addShown = false;
    EXPECT_EQ(0, run([&](TMorMainForm & w) -> std::vector<UserSteps::Step> {
        w.config().setPlaceholderPath(PathPlaceholders::CLIMATE, ZBL::Path(climate.string()));
        return {
            { "conditions view: Import climate data ...", []() { return QApplication::activeModalWidget() == nullptr; },
              []() { UserSteps::later([]() { MorConditionsForm->importClimaConds->trigger(); }); } },
            { "climate import dialog: Add Climate", modalIs(&MorClimateImportForm),
              []() { UserSteps::later([]() { MorClimateImportForm->btn_addClimate->click(); }); } },
            { "Add climate: choose the file, Add",
              []() {
                  QWidget * modal = QApplication::activeModalWidget();
                  return modal != nullptr && modal->objectName() == "MorClimateAddForm";
              },
              [&]() {
                  auto * add = static_cast<TMorClimateAddForm *>(QApplication::activeModalWidget());
                  addShown = add->isVisible();
                  add->btn_Browse->click();
                  kind = add->cbb_climateKind->currentText().toStdString();
                  location = add->edt_location->text().toStdString();
                  target = add->edt_outputDir->text().toStdString();
                  UserSteps::later([add]() { add->btn_Add->click(); });
              } },
            { "back in the climate import dialog: Cancel",
              []() { return QApplication::activeModalWidget() == MorClimateImportForm; },
              []() { MorClimateImportForm->ButtonCancel->click(); } },
            { "main window", []() { return QApplication::activeModalWidget() == nullptr; }, []() {} },
        };
    }));
    EXPECT_TRUE(addShown);
    EXPECT_EQ("Station hourly", kind);
    EXPECT_EQ("Berlin-Tempelhof", location);
    EXPECT_EQ((std::vector<std::pair<std::string, int>>{ { "MorNewVersionInfoForm", PLATFORM::mrOk },
                                                          { "MorClimateAddForm", PLATFORM::mrOk },
                                                          { "MorClimateImportForm", PLATFORM::mrCancel } }),
              runner.runs);
    ASSERT_EQ(1u, boxes.texts.size());
    EXPECT_EQ(0u, boxes.texts[0].find("Following warnings were found:\n"));
    EXPECT_TRUE(fs::exists(fs::path(target) / "Berlin-Tempelhof" / "Temper.ccd")) << target;
    EXPECT_TRUE(fs::exists(fs::path(target) / "Berlin-Tempelhof" / "RelHum.ccd")) << target;
}

TEST_F(ProgramCommands, AddToBatchBeforeTheBatchWindowWasOpenedKeepsTheFilesJobs) {
    const std::vector<std::string> fileJobs = {
        "\"/opt/morvena/morvena_solver\" --closeonexit -v1 \"/home/user/first.qpj\"",
        "\"/opt/morvena/morvena_solver\" --closeonexit -v1 \"/home/user/second.qpj\"",
    };
    const std::string batch = tmp.write("jobs.bat", fileJobs[0] + "\r\n\r\npause\r\n" + fileJobs[1] + "\r\n");
    dialogs.choose({ batch });
    std::vector<std::string> listed;
    std::string status, name;
    std::vector<std::string> boxesAfterFirst;
    std::vector<std::string> afterSecond;
    std::string statusSaved;
    EXPECT_EQ(0, run([&](TMorMainForm & w) -> std::vector<UserSteps::Step> {
        EXPECT_FALSE(MorBatchRunForm->isVisible());
        return {
            { "main window: F3", []() { return QApplication::activeModalWidget() == nullptr; },
              [&w]() { UserSteps::later([&w]() { w.action("ActionSimRun")->trigger(); }); } },
            { "simulation start: Add to batch file...", modalIs(&MorSimStartForm),
              [&]() {
                  MorSimStartForm->addToBatchBtn->click();
                  for (int i = 0; i < MorBatchRunForm->lstbox_batchLines->count(); ++i)
                      listed.push_back(MorBatchRunForm->lstbox_batchLines->item(i)->text().toStdString());
                  status = MorBatchRunForm->EditStatus->text().toStdString();
                  name = MorBatchRunForm->edt_batchFileName->text().toStdString();
                  boxesAfterFirst = boxes.texts;
                  // once more, the window open: the same job is refused
                  MorSimStartForm->addToBatchBtn->click();
                  for (int i = 0; i < MorBatchRunForm->lstbox_batchLines->count(); ++i)
                      afterSecond.push_back(MorBatchRunForm->lstbox_batchLines->item(i)->text().toStdString());
                  MorSimStartForm->closeButton->click();
              } },
            { "batch window: Save, Close", []() { return QApplication::activeModalWidget() == nullptr; },
              [&]() {
                  MorBatchRunForm->btn_save->click();
                  statusSaved = MorBatchRunForm->EditStatus->text().toStdString();
                  MorBatchRunForm->ButtonClose->click();
              } },
        };
    }));
    ASSERT_EQ(1u, dialogs.calls.size());
    EXPECT_EQ("Select/enter new batch file name...", dialogs.calls[0].second.title);
    EXPECT_EQ(batch, name);
    ASSERT_EQ(3u, listed.size());
    EXPECT_EQ(fileJobs[0], listed[0]);
    EXPECT_EQ(fileJobs[1], listed[1]);
    EXPECT_NE(std::string::npos, listed[2].find("--closeonexit"));
    EXPECT_NE(std::string::npos, listed[2].find(project)) << listed[2];
    EXPECT_EQ("modified", status);
    EXPECT_TRUE(boxesAfterFirst.empty()) << boxesAfterFirst.front();
    EXPECT_EQ(listed, afterSecond);
    EXPECT_EQ((std::vector<std::string>{ "Project file is already in the batch." }), boxes.texts);

    // saved: the file holds its own jobs and the new one, one a line; its
    // empty and "pause" lines were dropped when it was read
    EXPECT_EQ("ready", statusSaved);
    std::ifstream in(batch, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(fileJobs[0] + "\n" + fileJobs[1] + "\n" + listed[2] + "\n", written);
}
