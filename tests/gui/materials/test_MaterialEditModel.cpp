// The material editor's model: tree texts, the state of a showing, the test
// initialisation and what the pages write into the working copy.

#include <cmath>

#include <gtest/gtest.h>

#include "MaterialFixtures.h"
#include "ScriptedQuestions.h"
#include "gui/materials/MaterialEditModel.h"
#include "materials/MaterialFunctors.h"
#include "tests/support/MessageCapture.h"

using namespace MORVENA;
using test_materials::example;
using test_materials::ScriptedQuestions;
typedef MaterialEditModel M;

namespace {

std::vector<std::string> texts(const M::TreeSection & s) {
    std::vector<std::string> r;
    for (const auto & e : s.entries)
        r.push_back(e.text);
    return r;
}

bool contains(const std::vector<std::string> & v, const std::string & s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// Gives each test its own model that shows the brick. The second argument of startShowing() opens
// it for editing; with false the caption reads "View material".
class EditModel : public ::testing::Test {
protected:
    EditModel() {
        model.startShowing(example("Brick_1.m6"), true);
    }
    // Declared before the model, so it is in place while the model is built and startShowing()
    // runs, and it is destroyed after the model. Tests that check messages put a capture of their
    // own on top.
    test_support::MessageCapture quiet{&test_support::SilentHandler::instance()};
    M model;
    ScriptedQuestions q;
};

} // namespace

TEST_F(EditModel, TreeTexts) {
    // With false the tree leaves out entries that have no value, such as PRODUCER and SD; with
    // true they appear as the bare keyword.
    auto tree = model.tree(false);
    ASSERT_EQ(4u, tree.size());
    const auto ident = texts(tree[0]);
    EXPECT_EQ("NAME:Assignment = Brick", ident[0]);
    EXPECT_EQ("NAME:English = Solid clay brick", ident[1]);
    EXPECT_EQ("NAME:German = Vollziegel", ident[2]);
    EXPECT_TRUE(contains(ident, "CATEGORY = Building brick"));
    EXPECT_FALSE(contains(ident, "PRODUCER"));
    EXPECT_EQ("AIR = false", texts(tree[1])[0]);
    EXPECT_EQ(7u, tree[1].entries.size());
    const auto params = texts(tree[2]);
    // The name is padded to ten characters before " = ", so the values line up in the tree.
    EXPECT_EQ("RHO        = 1800 kg/m3", params[0]);
    EXPECT_FALSE(contains(params, "SD"));
    const auto functions = texts(tree[3]);
    EXPECT_TRUE(contains(functions, "Thetal(pC) - Water retention curve"));
    EXPECT_TRUE(contains(functions, "DEFAULT lambda(Thetal) - Thermal conductivity"));
    EXPECT_TRUE(contains(functions, "DEFAULT Kg(Thetal) - Air permeability"));
    EXPECT_FALSE(contains(functions, "Kv(Thetal)"));

    tree = model.tree(true);
    EXPECT_TRUE(contains(texts(tree[0]), "PRODUCER"));
    EXPECT_TRUE(contains(texts(tree[2]), "SD"));
    EXPECT_TRUE(contains(texts(tree[3]), "Kv(Thetal)"));
    for (const auto & s : tree)
        for (const auto & e : s.entries) {
            // Runs over the complete tree: RH(Thetal) must not be offered even there. An entry
            // whose text is just its keyword has no value and must carry image 2; the Flags
            // section is exempt from that check.
            EXPECT_EQ(std::string::npos, e.text.find("RH(Thetal)"));
            if (e.text == e.keyword && s.text != "Flags")
                EXPECT_EQ(2, e.image) << e.text;
        }
}

TEST_F(EditModel, AnswersAndStatesOfAShowing) {
    model.frameChanged(1);
    EXPECT_TRUE(model.okEnabled);
    EXPECT_EQ(1, model.answer(true));
    // The states add up over a showing: after the answer 3 below the set holds 1 and 3, not just
    // the latest.
    EXPECT_EQ((std::set<int>{1}), model.modificationStates());
    model.frameChanged(3);
    EXPECT_TRUE(model.modifyEnabled);
    // Entering frame 3 offers Modify but takes OK away again, although frame 1 had enabled it.
    EXPECT_FALSE(model.okEnabled);
    model.modified();
    EXPECT_EQ(3, model.answer(true));
    EXPECT_EQ((std::set<int>{1, 3}), model.modificationStates());
    // Declining gives 0, whatever was modified before.
    EXPECT_EQ(0, model.answer(false));
    EXPECT_EQ("Edit material - [Brick]*", model.caption(true));

    // a second showing starts without flags
    model.startShowing(example("Brick_1.m6"), false);
    EXPECT_FALSE(model.okEnabled);
    // A new display name counts as a modification of its own, with state 2, even in a showing that
    // was opened for viewing. The caption takes up the new name at once.
    EXPECT_TRUE(model.takeDisplayName("Klinker"));
    EXPECT_EQ(2, model.answer(true));
    EXPECT_EQ((std::set<int>{2}), model.modificationStates());
    EXPECT_EQ("View material - [Klinker]", model.caption());
    model.frameChanged(4);
    EXPECT_FALSE(model.okEnabled);
    model.frameChanged(17);
    // Changing frames afterwards does not take back the state that the renaming reached.
    EXPECT_EQ(2, model.answer(true));
}

TEST_F(EditModel, OkAfterModifyEmbedsAFileMaterialOnce) {
    // The path placeholder makes the brick a link to a database file; only such a link has
    // something to embed.
    model.material.setFilePath(ZBL::Path("$(MATERIALS_DIR)/Brick_1.m6"));
    EXPECT_FALSE(model.closeQuery(true, true, q)); // nothing modified
    model.frameChanged(3);
    model.modified();
    // Neither Cancel nor a missing project uses up the modification. If one did, the accepted call
    // further down would fail like the first one, which had nothing modified.
    EXPECT_FALSE(model.closeQuery(false, true, q)); // Cancel
    EXPECT_FALSE(model.closeQuery(true, false, q)); // no project
    EXPECT_TRUE(q.infos.empty());
    EXPECT_TRUE(model.closeQuery(true, true, q));
    ASSERT_EQ(1u, q.infos.size());
    EXPECT_EQ("Attention - modified DataBase-Material: The material data will be saved into your project file!",
              q.infos[0]);
    // Clearing the path cuts the link to the database file, so the edited data now belongs to the
    // project.
    EXPECT_EQ("", model.material.filePath().str());
    EXPECT_EQ(MaterialDescription::EMBEDDED, model.material.external());
}

TEST_F(EditModel, TestInitialisationLogsItsLines) {
    std::vector<std::string> log;
    test_support::MessageCapture capture;
    model.testInitialise([&](const std::string & l) { log.push_back(l); });
    ASSERT_EQ(3u, log.size());
    EXPECT_EQ("*** Test-Initializing material ***", log[0]);
    EXPECT_EQ("*** Test-Initialization successful ***", log[1]);
    EXPECT_EQ(std::string(54, '-'), log[2]);

    // without THETA_EFF and THETA_POR the material cannot be prepared
    log.clear();
    model.material.m_paraStorage[MM::Material::MP_THETA_EFF].clear();
    model.material.m_paraStorage[MM::Material::MP_THETA_POR].clear();
    capture.entries.clear();
    // The log lines are also sent into the capture. This puts them in one sequence with the
    // model's own messages, the only way to check the order between the two.
    model.testInitialise([&](const std::string & l) {
        log.push_back(l);
        capture.msg(l, ZBL::MSG_PLAIN, nullptr, 0);
    });
    ASSERT_EQ(3u, log.size());
    EXPECT_EQ("*** Test-Initialization failed! ***", log[1]);
    const auto errors = capture.ofType(ZBL::MSG_ERROR);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ("TMorMatEditForm::ButtonTestInitClick", errors.back().functionId);
    // order: start line, the model's messages and the error, failure line, dashes
    const auto all = capture.texts();
    EXPECT_EQ(log[0], all.front());
    EXPECT_EQ(log[2], all.back());
    EXPECT_EQ(log[1], all[all.size() - 2]);
    // Counted from the end: dashes last, the failure line before them, and the error before that.
    // The number of messages between the start line and the error is left open.
    EXPECT_EQ(errors.back().text, all[all.size() - 3]);

    // a material without name: nothing
    log.clear();
    // With an empty name the test initialisation returns before its start line, so even the log
    // stays empty.
    model.material.m_identification.name.clear();
    model.testInitialise([&](const std::string & l) { log.push_back(l); });
    EXPECT_TRUE(log.empty());
}

TEST(EditPages, StorageLabels) {
    // Three placeholders have labels of their own. Another placeholder, such as $(CLIMATE_DIR),
    // and an absolute path share the general label, and an empty path means embedded data.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"$(MATERIALS_DIR)/Brick.m6", "Link to material database file."},
        {"$(USER_MATERIALS_DIR)/x.m6", "Link to user material database file."},
        {"$(PROJECT_DIR)/x.m6", "Link to external material file relative to project path."},
        {"$(CLIMATE_DIR)/x.m6", "Link to external material file."},
        {"/data/x.m6", "Link to external material file."},
        {"", "Material data is stored in project file."},
    };
    for (const auto & c : cases)
        EXPECT_EQ(c.second, M::storageLabel(ZBL::Path(c.first))) << c.first;
}

TEST_F(EditModel, GeneralIdentificationAndFlagPages) {
    // An empty name is refused with a message. The two names after it are the English and German
    // display names, kept apart from the name in the project.
    EXPECT_FALSE(model.applyGeneral("", "a", "b", q));
    ASSERT_EQ(1u, q.errors.size());
    EXPECT_EQ("Material name must be given!", q.errors[0]);
    EXPECT_TRUE(model.applyGeneral("Brick", "Clay brick", "Vollziegel", q));
    EXPECT_EQ("Clay brick", model.material.m_identification.name.string("en", false));
    EXPECT_EQ("Brick", model.material.name());

    M::IdentContent c = model.identContent();
    const M::IdentContent snapshot = c;
    c.nameAssignment = "other";
    // differs() leaves the assignment name out of the comparison, so a changed project name alone
    // does not count as changed identification data. The producer does count.
    EXPECT_FALSE(c.differs(snapshot));
    c.producer = "Works";
    EXPECT_TRUE(c.differs(snapshot));
    // The three category numbers, then the expected text and the first two stored ids. A 0 ends
    // the list, so {5, 0, 7} reads "5" and the 7 behind the gap is dropped.
    const std::vector<std::tuple<int, int, int, std::string, int, int>> categories = {
        {5, 0, 7, "5", 5, 0}, {3, 4, 0, "3, 4", 3, 4}, {3, 4, 7, "3, 4, 7", 3, 4}};
    for (const auto & t : categories) {
        EXPECT_EQ(std::get<3>(t), M::categoryText(std::get<0>(t), std::get<1>(t), std::get<2>(t)));
        c.category1 = std::get<0>(t);
        c.category2 = std::get<1>(t);
        c.category3 = std::get<2>(t);
        EXPECT_TRUE(model.applyIdent(c));
        EXPECT_EQ(std::get<4>(t), model.material.m_identification.category.ids[0]);
        EXPECT_EQ(std::get<5>(t), model.material.m_identification.category.ids[1]);
    }
    // The assignment name and the producer set on c above went into the material with the category
    // loop, since applyIdent() writes the whole content.
    EXPECT_EQ("other", model.material.name());
    EXPECT_EQ("Works", model.material.m_identification.producer.string("en", false));

    EXPECT_EQ("Material is air.", M::flagDescription(1));
    // Applying a value that is already set succeeds too. flagText() finds AIR at row 0, while
    // applyFlag() and flagDescription() take 1 for it.
    EXPECT_TRUE(model.applyFlag(1, false)); // unchanged
    EXPECT_EQ("AIR = false", model.flagText(0));
    EXPECT_TRUE(model.applyFlag(1, true));
    EXPECT_EQ(1u, model.material.m_identification.flags & 1u);
    EXPECT_EQ("AIR = true", model.flagText(0));
}

TEST_F(EditModel, CalculateMewFromTheVapourPermeability) {
    EXPECT_EQ("", model.calculateMew(q));
    ASSERT_EQ(1u, q.errors.size());
    EXPECT_EQ("Material function Kv(Thetal) not defined!", q.errors[0]);
    // function(5) is the Kv(Thetal) table and its y values are decimal logarithms. The driest
    // point, -10, stands for 1e-10 s and is the one used; the -11 at 0.3 plays no part.
    model.function(5).setValues({0.0, 0.3}, {-10.0, -11.0});
    const std::string mew = model.calculateMew(q);
    // 2.662e-5 / (1e-10 * 461.89 * 296.15)
    EXPECT_NEAR(1.94607, std::stod(mew), 1e-5);
}

TEST_F(EditModel, ScaleMaterialFunctionAsksAndScales) {
    ZBL::LinearSpline f;
    f.setValues({0.0, 1.0, 2.0}, {2.0, 4.0, 6.0});
    // The first call is refused and must leave f untouched, the second is accepted. Later
    // questions find the queue empty and get the default answer, which is yes.
    q.answers = {false, true};
    EXPECT_FALSE(M::scaleMaterialFunction("Thermal conductivity lambda(T)", "LAMBDA", f, false, true, 3.0, q));
    EXPECT_EQ((std::vector<double>{2, 4, 6}), f.y());
    EXPECT_TRUE(M::scaleMaterialFunction("Thermal conductivity lambda(T)", "LAMBDA", f, false, true, 3.0, q));
    // Here y is scaled by its first point: 3 / 2 = 1.5 turns {2, 4, 6} into {3, 6, 9}.
    EXPECT_EQ((std::vector<double>{3, 6, 9}), f.y());
    EXPECT_EQ((std::vector<double>{0, 1, 2}), f.x());
    EXPECT_EQ("Scale Thermal conductivity lambda(T) to new LAMBDA value?", q.questions[0]);
    // x scaled by the last point
    EXPECT_TRUE(M::scaleMaterialFunction("F", "P", f, true, false, 4.0, q));
    // The factor is 4 / 2 = 2. The next call takes the first x as reference, which is 0, and has
    // to fail.
    EXPECT_EQ((std::vector<double>{0, 2, 4}), f.x());
    // a reference of 0 cannot scale
    EXPECT_FALSE(M::scaleMaterialFunction("F", "P", f, true, true, 4.0, q));
    EXPECT_EQ(1u, q.errors.size());
    ZBL::LinearSpline empty;
    EXPECT_FALSE(M::scaleMaterialFunction("F", "P", empty, true, true, 4.0, q));
    // The zero reference is found after the question was put and confirmed, so it counts as the
    // fourth. An empty function is turned down without asking.
    EXPECT_EQ(4u, q.questions.size());
}

TEST_F(EditModel, KleffChangeAdjustsAwAndScalesKl) {
    ZBL::Parameter * tr = model.material.m_paraTransport;
    tr[MM::Material::MP_AW].value = 0.1;
    tr[MM::Material::MP_KLEFF].value = 1e-9;
    const double lastY = model.function(3).y().back();
    test_support::MessageCapture capture;
    ASSERT_TRUE(model.applyParameter("KLEFF", "4e-9", false, q));
    // AW goes with the square root of KLEFF: 0.1 * sqrt(4e-9 / 1e-9) = 0.2. It is changed without
    // a question, which is why one question is expected and a progress message reports it.
    EXPECT_NEAR(0.2, tr[MM::Material::MP_AW].value, 1e-12);
    EXPECT_DOUBLE_EQ(4e-9, tr[MM::Material::MP_KLEFF].value);
    ASSERT_EQ(1u, q.questions.size());
    EXPECT_EQ("Scale Liquid water conductivity Kl(Thetal) to new KLEFF value?", q.questions[0]);
    // every y multiplied by log10(4e-9) over the last y
    EXPECT_NEAR(std::log10(4e-9), model.function(3).y().back(), 1e-12);
    EXPECT_NE(lastY, model.function(3).y().back());
    EXPECT_TRUE(contains(capture.texts(ZBL::MSG_PROGRESS), "Parameter AW has been modified as well!"));
}

TEST_F(EditModel, ThetaEffAsksForEveryStorageAndLiquidFunction) {
    // The isotherm and the diffusivity get data here because an empty function is passed over
    // without a question, and five questions are expected.
    model.function(2).setValues({0.0, 0.5, 0.97}, {0.0, 0.01, 0.03}); // sorption isotherm
    model.function(4).setValues({0.0, 0.28}, {-12.0, -8.0});           // Dl
    ASSERT_TRUE(model.applyParameter("THETA_EFF", "0.25", false, q));
    ASSERT_EQ(5u, q.questions.size());
    EXPECT_EQ("Scale Moisture retention curve Thetal(pC) to new THETA_EFF value?", q.questions[0]);
    EXPECT_EQ("Scale Rev. moisture retention curve pC(Thetal) to new THETA_EFF value?", q.questions[1]);
    EXPECT_EQ("Scale Sorption isotherm Thetal(RH) to new THETA_EFF value?", q.questions[2]);
    EXPECT_EQ("Scale Liquid water conductivity Kl(Thetal) to new THETA_EFF value?", q.questions[3]);
    EXPECT_EQ("Scale Liquid water diffusivity Dl(Thetal) to new THETA_EFF value?", q.questions[4]);
    EXPECT_DOUBLE_EQ(0.25, model.material.m_paraStorage[MM::Material::MP_THETA_EFF].value);
    const double theta80 = model.material.m_paraStorage[MM::Material::MP_THETA_80].value;
    // THETA_80 is taken anew from the scaled storage, not from the isotherm table set above: 0.005
    // * 0.25 / 0.28 is about 0.0045, while the scaled table already holds 0.0089 at 50 %.
    EXPECT_DOUBLE_EQ(MM::ThetalFromRH(model.material).value(0.8), theta80);
    // the brick's THETA_80 0.005 scaled with the storage functions
    EXPECT_NEAR(0.005 * 0.25 / 0.28, theta80, 2e-4);
    EXPECT_NEAR(0.25, model.function(0).y().front(), 1e-12);
}

TEST_F(EditModel, ParameterErrorsAndDeletion) {
    EXPECT_FALSE(model.applyParameter("MEW", "0", false, q));
    EXPECT_FALSE(model.applyParameter("RHO", "abc", false, q));
    EXPECT_EQ((std::vector<std::string>{"Invalid MEW value (MEW = 0)!", "Invalid parameter!"}), q.errors);
    // A refused entry leaves the old value in place.
    EXPECT_DOUBLE_EQ(12, model.material.m_paraTransport[MM::Material::MP_MEW].value);
    // These keywords are refused even with a valid number.
    for (const char * k : {"SD", "LAMBDA_DESIGN", "BETA_THETA_L2"})
        EXPECT_FALSE(model.applyParameter(k, "1", false, q)) << k;
    // The third argument deletes the parameter. A deleted parameter is known by its empty name,
    // and its value text is empty as well.
    EXPECT_TRUE(model.applyParameter("RHO", "", true, q));
    EXPECT_TRUE(model.material.m_paraStorage[MM::Material::MP_RHO].name.empty());
    EXPECT_EQ("", model.parameterValueText(M::parameterOf(0)));
    // an unset parameter gets the keyword's unit
    ASSERT_TRUE(model.applyParameter("ALPHA", "0.005", false, q));
    const ZBL::Parameter & alpha = model.material.m_paraMechanical[MM::Material::MP_ALPHA];
    EXPECT_EQ("ALPHA", alpha.name);
    EXPECT_EQ("mm/mK", alpha.IO_unit.name());
    EXPECT_DOUBLE_EQ(0.005, alpha.value);
    // RHO was deleted above, so it gets its unit back from the keyword, as ALPHA did.
    ASSERT_TRUE(model.applyParameter("RHO", "1750", false, q));
    EXPECT_EQ("RHO        = 1750 kg/m3", model.parameterText(0));
    EXPECT_EQ("Bulk density of dry material", M::parameterDescription(M::parameterOf(0)));
}

TEST_F(EditModel, SorptionIsothermTableInPercent) {
    model.function(2).setValues({0.5, 0.97, 0.98}, {0.01, 0.03, 0.04});
    // The function stores relative humidity as a fraction and the table shows percent: 0.5 becomes
    // "50". applyFunction() converts back, so an unedited table must return the same x values.
    const M::FunctionView v = model.functionView("Thetal(RH) - Sorption isotherm");
    ASSERT_EQ(3u, v.cells.size());
    EXPECT_EQ("50", v.cells[0].first);
    EXPECT_EQ("97", v.cells[1].first);
    EXPECT_EQ(2u, v.chartPoints.size()); // 98 % is not charted
    EXPECT_EQ("Sorption isotherm of Brick", v.chartTitle);
    int bad = 0;
    ASSERT_TRUE(model.applyFunction("Thetal(RH) - Sorption isotherm", v.cells, false, "", q, bad));
    EXPECT_DOUBLE_EQ(0.5, model.function(2).x()[0]);
    EXPECT_DOUBLE_EQ(0.97, model.function(2).x()[1]);
}

TEST_F(EditModel, TableMarkingAndInvalidCells) {
    const std::vector<std::pair<std::string, std::string>> cells = {
        {"0", "1"}, {"0.2", "1"}, {"0.1", "1"}, {"0.3", "1"}, {"0.4", "1"}, {"abc", "1"}, {"0.9", "1"}};
    // Rows that break the rising order are marked in pairs: 0.2 before 0.1 marks rows 1 and 2. The
    // unreadable "abc" marks itself and both neighbours, so the valid 0.4 and 0.9 are marked too.
    EXPECT_EQ((std::vector<bool>{false, true, true, false, true, true, true}), M::markedRows(cells));
    int bad = -1;
    const auto before = model.function(3).y();
    EXPECT_FALSE(model.applyFunction("Kl(Thetal) - Liquid water conductivity", cells, false, "", q, bad));
    // Names the row with the unreadable number, counted from 0, and not row 1, where the order
    // breaks first. The stored function stays as it was.
    EXPECT_EQ(5, bad);
    EXPECT_EQ("Invalid number in data grid!", q.errors.back());
    EXPECT_EQ(before, model.function(3).y());
}

TEST_F(EditModel, TightFlagsWarnAndLambdaIsGenerated) {
    model.material.m_identification.flags = MM::MaterialIdentification::WATER_TIGHT | MM::MaterialIdentification::AIR_TIGHT;
    M::FunctionView v = model.functionView("Kl(Thetal) - Liquid water conductivity");
    EXPECT_TRUE(v.warning);
    EXPECT_EQ("Material is marked as water tight and Kl(Thetal) will not be used.", v.comment);
    // The flag adds a warning but does not hide the data: the table of Kl is still shown.
    EXPECT_FALSE(v.cells.empty());
    v = model.functionView("DEFAULT Kg(Thetal) - Air permeability");
    EXPECT_EQ("Material is marked as air-tight and Kg(Thetal) will not be used.", v.comment);
    EXPECT_FALSE(v.showTable);
    EXPECT_TRUE(v.cells.empty());

    v = model.functionView("DEFAULT lambda(Thetal) - Thermal conductivity");
    // A generated table cannot be edited. Its ten rows are computed from the material's parameters
    // and run from dry to the porosity.
    EXPECT_FALSE(v.editable);
    ASSERT_EQ(10u, v.cells.size());
    EXPECT_EQ("0", v.cells[0].first);
    EXPECT_EQ("0.32", v.cells[9].first); // THETA_POR
    EXPECT_EQ("0.75", v.cells[0].second); // dry: LAMBDA
    // A tree text that names no function has no row.
    EXPECT_EQ(-1, M::functionRowOf("Identification"));
}

TEST_F(EditModel, KleffFieldShowsTheCoefficientAndRescalesItsLogarithm) {
    const M::FunctionView v = model.functionView("Kl(Thetal) - Liquid water conductivity");
    ASSERT_TRUE(v.formula);
    EXPECT_EQ("KLEFF in s", v.parameterCaption);
    EXPECT_NEAR(3.53e-9, std::stod(v.parameterText), 1e-11); // not its logarithm -8.45
    int bad = 0;
    // The cells are applied and then scaled to the field's value on the logarithmic scale:
    // log10(1e-8) = -8 over the last y of about -8.45. The question gets the default answer, yes.
    ASSERT_TRUE(model.applyFunction("Kl(Thetal)", v.cells, true, "1e-8", q, bad));
    EXPECT_EQ("Scale Liquid water conductivity Kl(Ol) to new saturation  value?", q.questions[0]);
    EXPECT_NEAR(-8.0, model.function(3).y().back(), 1e-12);
    EXPECT_FALSE(model.applyFunction("Kl(Thetal)", v.cells, true, "x", q, bad));
    // -1 is a readable number, but a coefficient needs a positive value to have a logarithm. Both
    // refused texts add an error.
    EXPECT_FALSE(model.applyFunction("Kl(Thetal)", v.cells, true, "-1", q, bad));
    EXPECT_EQ(2u, q.errors.size());
}
