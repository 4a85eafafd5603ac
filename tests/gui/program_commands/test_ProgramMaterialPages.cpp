// The material editor's viewer and parameter page, and the database fields of
// the simulation options, used in the running Morvena5 (its own start-up,
// fresh settings, a copy of the examples):
//   - the function viewer takes every entry or refuses it at once with the
//     reason: a porosity that leaves the material usable is stored with the
//     effective saturation that follows it, one that does not is refused and
//     the fields go on working; nothing refused reaches the editor;
//   - the page of AW shows the equation of the defined liquid coefficient;
//   - Browse... of a database field opens the file dialog at the folder and
//     file-name parts of the field's text, "/" too.

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTreeWidget>

#include "gui/materials/TMorMatEditForm.h"
#include "gui/materials/TMorMaterialsForm.h"
#include "gui/materials/Tfrm_MaterialAdditionalViewer.h"
#include "gui/materials/Tfrm_materialEditParameterEdit.h"
#include "gui/simulation/TMorPollutantOptionsForm.h"
#include "gui/simulation/TMorSaltOptionsForm.h"
#include "platform/gui/StringGrid.h"
#include "materials/Material.h"
#include "tests/gui/program_commands/ProgramFixture.h"

using namespace MORVENA;
using namespace program_test;

namespace {

/*! The modal window of the given object name, null when another one (or
    none) is modal. */
template <class Form>
Form * modalNamed(const char * name) {
    QWidget * modal = QApplication::activeModalWidget();
    return modal != nullptr && modal->objectName() == name ? static_cast<Form *>(modal) : nullptr;
}

/*! The materials view's row of the material \a name selected. */
bool selectMaterial(const std::string & name) {
    PLATFORM::StringGrid * grid = MorMaterialsForm->matListGrid;
    for (int row = 1; row < grid->RowCount(); ++row)
        if (grid->Cells(1, row) == name) {
            grid->setCurrentCell(row, 1);
            return true;
        }
    return false;
}

/*! The user's step that opens the brick of the example in the material
    editor: its row in the materials view, Edit.... */
UserSteps::Step editBrick() {
    return { "materials view: Solid clay brick, Edit...", []() { return QApplication::activeModalWidget() == nullptr; },
             []() {
                 ASSERT_TRUE(selectMaterial("Solid clay brick"));
                 UserSteps::later([]() { MorMaterialsForm->ActionEdit->trigger(); });
             } };
}

/*! Types \a text into \a field and leaves it, as Tab does. */
void enter(QLineEdit * field, const char * text) {
    field->setText(text);
    emit field->editingFinished();
}

/*! The share of the picture's columns that hold dark ink. */
double inkedColumns(const QImage & image) {
    int inked = 0;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 96) {
                ++inked;
                break;
            }
    return image.width() > 0 ? double(inked) / image.width() : 0.0;
}

double parameter(const MaterialDescription & m, int group, int index) {
    return group == 0 ? m.m_paraStorage[index].value : m.m_paraTransport[index].value;
}

} // namespace

TEST_F(ProgramCommands, MaterialViewerTakesOrRefusesEveryEntryAtOnce) {
    struct Seen {
        std::string porosity, thetaEff, lambda, mew;
        std::size_t boxes = 0;
    };
    std::vector<Seen> seen;
    double editorPor = 0, editorEff = 0, editorLambda = 0, editorMew = 0;
    QImage viewerPicture;
    EXPECT_EQ(0, run([&](TMorMainForm &) -> std::vector<UserSteps::Step> {
        return {
            editBrick(),
            { "material editor: Additional View", []() { return modalNamed<TMorMatEditForm>("MorMatEditForm") != nullptr; },
              []() {
                  auto * editor = modalNamed<TMorMatEditForm>("MorMatEditForm");
                  UserSteps::later([editor]() { editor->btn_ExternalEditor->click(); });
              } },
            { "viewer: porosity 0.2, porosity 0.3, Theta_eff 0.35, abc, -1, lambda 1.5, OK",
              []() { return modalNamed<Tfrm_MaterialAdditionalViewer>("frm_MaterialAdditionalViewer") != nullptr; },
              [&]() {
                  auto * v = modalNamed<Tfrm_MaterialAdditionalViewer>("frm_MaterialAdditionalViewer");
                  const auto look = [&]() {
                      seen.push_back(Seen{ v->edt_Porosity->text().toStdString(), v->edt_thetaEff->text().toStdString(),
                                           v->edt_Lambda->text().toStdString(), v->edt_MyDry->text().toStdString(),
                                           boxes.texts.size() });
                  };
                  look();
                  const std::pair<QLineEdit *, const char *> entries[] = {
                      { v->edt_Porosity, "0.2" }, { v->edt_Porosity, "0.3" }, { v->edt_thetaEff, "0.35" },
                      { v->edt_Lambda, "abc" },   { v->edt_MyDry, "-1" },     { v->edt_Lambda, "1.5" },
                  };
                  for (const auto & e : entries) {
                      enter(e.first, e.second);
                      look();
                  }
                  viewerPicture = v->grab().toImage();
                  v->closeWith(PLATFORM::mrOk);
              } },
            { "material editor: the working copy, Cancel",
              []() { return modalNamed<TMorMatEditForm>("MorMatEditForm") != nullptr; },
              [&]() {
                  auto * editor = modalNamed<TMorMatEditForm>("MorMatEditForm");
                  const MaterialDescription & m = editor->editedMaterial();
                  editorPor = parameter(m, 0, MM::Material::MP_THETA_POR);
                  editorEff = parameter(m, 0, MM::Material::MP_THETA_EFF);
                  editorLambda = parameter(m, 1, MM::Material::MP_LAMBDA);
                  editorMew = parameter(m, 1, MM::Material::MP_MEW);
                  editor->closeWith(PLATFORM::mrCancel);
              } },
            { "main window", []() { return QApplication::activeModalWidget() == nullptr; }, []() {} },
        };
    }));
    if (const char * pictures = std::getenv("MORVENA_SCREENSHOT_DIR"))
        viewerPicture.save(QString(pictures) + "/material_viewer_after_entries.png");
    ASSERT_EQ(7u, seen.size());
    // the fields after each entry: porosity, Theta_eff, lambda, mu, message boxes so far
    const std::vector<Seen> expected = {
        { "0.32", "0.28", "0.75", "12", 0 },
        // 0.2 would take Theta_eff to 0.2 / (0.32 / 0.28) = 0.175, while the
        // brick's retention table (absolute, not scaled with Theta_eff) still
        // gives 0.28 at pC 2: the water content would fall towards saturation
        // (0.195 at +200000 Pa), so no Kirchhoff potential can be built over
        // it: refused at once
        { "0.32", "0.28", "0.75", "12", 1 },
        // above Theta_eff: Theta_eff stays
        { "0.3", "0.28", "0.75", "12", 1 },
        // at least the porosity: the porosity follows, 0.35 * (0.3 / 0.28)
        { "0.375", "0.35", "0.75", "12", 1 },
        { "0.375", "0.35", "0.75", "12", 2 },   // abc: said, the field restored
        { "0.375", "0.35", "0.75", "12", 2 },   // -1: the field restored
        { "0.375", "0.35", "1.5", "12", 2 },
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].porosity, seen[i].porosity) << "after entry " << i;
        EXPECT_EQ(expected[i].thetaEff, seen[i].thetaEff) << "after entry " << i;
        EXPECT_EQ(expected[i].lambda, seen[i].lambda) << "after entry " << i;
        EXPECT_EQ(expected[i].mew, seen[i].mew) << "after entry " << i;
        EXPECT_EQ(expected[i].boxes, seen[i].boxes) << "after entry " << i;
    }
    ASSERT_EQ(2u, boxes.texts.size()) << boxes.texts.back();   // none at OK
    EXPECT_EQ("The value 0.2 is not taken: the material 'Solid clay brick' cannot be used with it.\n"
              "Error while generating Psi spline!\n"
              "Error initializing moisture transport functionality for calculation.\n"
              "Error initializing material 'Solid clay brick'.",
              boxes.texts[0]);
    EXPECT_EQ("'abc' is not a valid floating point value", boxes.texts[1]);
    // OK: what was taken reaches the editor, and nothing else
    EXPECT_DOUBLE_EQ(0.375, editorPor);
    EXPECT_DOUBLE_EQ(0.35, editorEff);
    EXPECT_DOUBLE_EQ(1.5, editorLambda);
    EXPECT_DOUBLE_EQ(12, editorMew);
}

TEST_F(ProgramCommands, ParameterPageOfAwShowsTheEquationOfTheDefinedCoefficient) {
    struct Page {
        bool image = false, description = false;
        std::string picture;
        QImage pixmap;
    };
    Page aw, lambda;
    QImage dl, awWindow;
    bool unknownIsNull = false;
    const auto read = [](Page & p) {
        auto * editor = modalNamed<TMorMatEditForm>("MorMatEditForm");
        Tfrm_materialEditParameterEdit * page = editor->frm_parameter;
        p.image = page->img_formula->isVisible();
        p.description = page->lbl_formulaDescription->isVisible();
        p.picture = page->img_formula->property("picture").toString().toStdString();
        p.pixmap = page->img_formula->pixmap().toImage();
    };
    EXPECT_EQ(0, run([&](TMorMainForm &) -> std::vector<UserSteps::Step> {
        return {
            editBrick(),
            { "material editor: AW, then LAMBDA", []() { return modalNamed<TMorMatEditForm>("MorMatEditForm") != nullptr; },
              [&]() {
                  auto * editor = modalNamed<TMorMatEditForm>("MorMatEditForm");
                  ASSERT_TRUE(editor->selectNode("AW"));
                  QCoreApplication::processEvents();
                  ASSERT_EQ(editor->frm_parameter, editor->currentPage());
                  read(aw);
                  awWindow = editor->grab().toImage();
                  ASSERT_TRUE(editor->selectNode("LAMBDA"));
                  QCoreApplication::processEvents();
                  read(lambda);
                  dl = Tfrm_materialEditParameterEdit::formulaPicture("FORMULA_DL").toImage();
                  unknownIsNull = Tfrm_materialEditParameterEdit::formulaPicture("FORMULA_XY").isNull();
                  editor->closeWith(PLATFORM::mrCancel);
              } },
            { "main window", []() { return QApplication::activeModalWidget() == nullptr; }, []() {} },
        };
    }));
    if (const char * pictures = std::getenv("MORVENA_SCREENSHOT_DIR")) {
        aw.pixmap.save(QString(pictures) + "/material_parameter_FORMULA_KL.png");
        dl.save(QString(pictures) + "/material_parameter_FORMULA_DL.png");
        awWindow.save(QString(pictures) + "/material_editor_AW.png");
    }
    // the brick defines Kl(Thetal): its equation, with the text below it
    EXPECT_TRUE(aw.image);
    EXPECT_TRUE(aw.description);
    EXPECT_EQ("FORMULA_KL", aw.picture);
    ASSERT_FALSE(aw.pixmap.isNull());
    EXPECT_GT(aw.pixmap.width(), 200);
    EXPECT_GT(inkedColumns(aw.pixmap), 0.4) << "the picture shows the equation across its width";
    EXPECT_FALSE(lambda.image);
    EXPECT_FALSE(lambda.description);

    // the two equations differ (K_L or D_L, k_Kl or k_Dl)
    ASSERT_FALSE(dl.isNull());
    EXPECT_GT(inkedColumns(dl), 0.4);
    EXPECT_NE(aw.pixmap, dl);
    EXPECT_TRUE(unknownIsNull);
}

TEST_F(ProgramCommands, BrowseOfADatabaseFieldStartsAtItsFolderAndFileName) {
    // the folder part and the file-name part of the field's text
    struct Case {
        std::string text, folder, file;
    };
    const std::vector<Case> cases = {
        { "/", "/", "" },
        { "/data/salt.sdb", "/data", "salt.sdb" },
        { "/salt.sdb", "/", "salt.sdb" },
        { "/data/", "/data", "" },
        { "salt.sdb", "", "salt.sdb" },
    };
    const std::string chosen = tmp.write("chosen.vdb", "");
    std::string pollutantField;
    std::size_t callsAfterSalt = 0;
    EXPECT_EQ(0, run([&](TMorMainForm & w) -> std::vector<UserSteps::Step> {
        return {
            { "main window: Salt simulation options...", []() { return QApplication::activeModalWidget() == nullptr; },
              [&w]() { UserSteps::later([&w]() { w.action("ActionSimSaltOptions")->trigger(); }); } },
            { "salt options: Browse... for every text, Cancel", modalIs(&MorSaltOptionsForm),
              [&]() {
                  for (const Case & c : cases) {
                      MorSaltOptionsForm->saltDBFileEdit->setText(QString::fromStdString(c.text));
                      dialogs.cancel();
                      MorSaltOptionsForm->findChild<QPushButton *>("browseBtn")->click();
                  }
                  callsAfterSalt = dialogs.calls.size();
                  MorSaltOptionsForm->closeWith(PLATFORM::mrCancel);
              } },
            { "main window: Pollutant/VOC simulation options...", []() { return QApplication::activeModalWidget() == nullptr; },
              [&w]() { UserSteps::later([&w]() { w.action("ActionSimPollutantOptions")->trigger(); }); } },
            { "pollutant options: \"/\", Browse..., choose a file, Cancel", modalIs(&MorPollutantOptionsForm),
              [&]() {
                  MorPollutantOptionsForm->vocDBFileEdit->setText("/");
                  dialogs.choose({ chosen });
                  MorPollutantOptionsForm->findChild<QPushButton *>("browseBtn")->click();
                  pollutantField = MorPollutantOptionsForm->vocDBFileEdit->text().toStdString();
                  MorPollutantOptionsForm->closeWith(PLATFORM::mrCancel);
              } },
            { "main window", []() { return QApplication::activeModalWidget() == nullptr; }, []() {} },
        };
    }, { "--allow-salt" }));
    ASSERT_EQ(cases.size(), callsAfterSalt);
    ASSERT_EQ(cases.size() + 1, dialogs.calls.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const PLATFORM::FileDialogOptions & o = dialogs.calls[i].second;
        EXPECT_EQ(PLATFORM::FileDialogs::Kind::OpenFile, dialogs.calls[i].first);
        EXPECT_EQ("Select salt database file...", o.title);
        EXPECT_EQ(cases[i].folder, o.initialDir) << cases[i].text;
        EXPECT_EQ(cases[i].file, o.fileName) << cases[i].text;
    }
    const PLATFORM::FileDialogOptions & voc = dialogs.calls.back().second;
    EXPECT_EQ("Select pollutant/VOC database file...", voc.title);
    EXPECT_EQ("/", voc.initialDir);
    EXPECT_EQ("", voc.fileName);
    EXPECT_EQ(chosen, pollutantField);
    // the fields' own readers may complain about a text that names no
    // database; the browsing itself reports nothing
    for (const std::string & text : boxes.texts)
        EXPECT_EQ(std::string::npos, text.find("No parent possible.")) << text;
}
