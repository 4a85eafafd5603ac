/*
 * Shows one basic parameter of the material and lets the user change, delete or, for MEW,
 * calculate its value. fill() resets the page and then sets it up for the given tree entry, with
 * extra widgets for MEW and AW. Typing, the delete box and the calculation all change the same
 * edit field and are reported with code 3; the text reaches the model through apply().
 * m_remembered holds the last text that was not cleared by the delete box, so that unticking it
 * can bring the value back.
 */
#include "gui/materials/Tfrm_materialEditParameterEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include "gui/materials/MaterialEditorServices.h"

// The pictures of the equations live in this static library; initialising
// them here keeps them linked into every program that shows the page.
static void initFormulaResources() {
    // The macro declares an external function, so it has to be expanded outside any namespace;
    // within MORVENA the linker would search for a name that does not exist.
    Q_INIT_RESOURCE(formulas);
}

namespace MORVENA {

QPixmap Tfrm_materialEditParameterEdit::formulaPicture(const std::string & name) {
    initFormulaResources();
    QSvgRenderer svg(QString(":/formulas/%1.svg").arg(QString::fromStdString(name)));
    if (!svg.isValid())
        return QPixmap();
    QPixmap picture(svg.defaultSize());
    // A new pixmap has undefined content, and the drawing need not cover its background, so it is
    // painted white first.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    svg.render(&painter);
    return picture;
}

Tfrm_materialEditParameterEdit::Tfrm_materialEditParameterEdit(MaterialEditModel & model,
                                                               const std::function<int(int)> & changeCallback,
                                                               QWidget * parent) :
    Tfrm_materialEditFrameBase(model, changeCallback, true, parent)
{
    setObjectName("frm_materialEditParameterEdit");
    setCaption("Edit Material Paramters");
    QGridLayout * g = new QGridLayout;
    lbl_keyword = new QLabel("Name", grp_main);
    edt_parameter = new QLineEdit(grp_main);
    lbl_unit = new QLabel("Unit", grp_main);
    btn_calculateMew = new QPushButton("Calculate MEW", grp_main);
    lbl_calculateMewDescription = new QLabel("to match Kv(Ol=0) or Dv(Ol=0)", grp_main);
    lbl_formulaDescription = new QLabel(
        "This equation can be applied if the water uptake simulation with given Kl(Ol) or Dl(Ol) matches AW.", grp_main);
    lbl_formulaDescription->setWordWrap(true);
    img_formula = new QLabel(grp_main);
    img_formula->setObjectName("img_formula");
    lbl_formulaDescription->setObjectName("lbl_formulaDescription");
    chk_deletePara = new QCheckBox("Delete Paramater", grp_main);
    mmo_description = new QPlainTextEdit(grp_main);
    mmo_description->setReadOnly(true);
    mmo_description->setFrameStyle(0);
    mmo_description->setStyleSheet("background: palette(button)");
    lbl_keyword->setObjectName("lbl_keyword");
    edt_parameter->setObjectName("edt_parameter");
    lbl_unit->setObjectName("lbl_unit");
    btn_calculateMew->setObjectName("btn_calculateMew");
    chk_deletePara->setObjectName("chk_deletePara");
    mmo_description->setObjectName("mmo_description");
    g->addWidget(lbl_keyword, 0, 0);
    g->addWidget(edt_parameter, 0, 1);
    g->addWidget(lbl_unit, 0, 2);
    g->addWidget(btn_calculateMew, 1, 0);
    g->addWidget(lbl_calculateMewDescription, 1, 1, 1, 2);
    g->addWidget(img_formula, 2, 0, 1, 3);
    g->addWidget(lbl_formulaDescription, 3, 0, 1, 3);
    g->addWidget(chk_deletePara, 4, 0, 1, 3);
    g->addWidget(new QLabel("Description:", grp_main), 5, 0);
    g->addWidget(mmo_description, 6, 0, 1, 3);
    g->addWidget(new QLabel("Effects:", grp_main), 7, 0);
    g->addWidget(new QLabel("Notes:", grp_main), 8, 0);
    m_body->addLayout(g);
    m_body->addStretch(1);
    connect(edt_parameter, &QLineEdit::textChanged, this, [this]() {
        // m_clearing marks a text set by the delete box. Without this test, ticking the box would
        // overwrite the remembered value with an empty text.
        if (!reacting() || m_clearing)
            return;
        m_remembered = edt_parameter->text().toStdString();
        notifyChange(3);
    });
    connect(chk_deletePara, &QCheckBox::toggled, this, [this](bool on) {
        if (!reacting())
            return;
        m_clearing = true;
        // With "0.5" in the field, ticking empties it while m_remembered stays "0.5", and
        // unticking writes "0.5" back. The flag also holds back the edit's own report, so one
        // toggle sends code 3 once.
        edt_parameter->setText(on ? QString() : QString::fromStdString(m_remembered));
        m_clearing = false;
        notifyChange(3);
    });
    // The questions object is fetched at the click, not when the page is built.
    connect(btn_calculateMew, &QPushButton::clicked, this,
            [this]() { calculateMew(MaterialEditorServices::questions()); });
}

void Tfrm_materialEditParameterEdit::fill(const MaterialEditModel::TreeEntry & entry) {
    PageFillGuard guard(*this);
    // Everything is reset before the entry is looked at, so both early returns below leave a
    // neutral page without values or buttons of the parameter shown before.
    edt_parameter->clear();
    m_remembered.clear();
    lbl_keyword->setText("Unknown parameter");
    lbl_unit->clear();
    mmo_description->clear();
    btn_calculateMew->hide();
    lbl_calculateMewDescription->hide();
    img_formula->hide();
    img_formula->clear();
    lbl_formulaDescription->hide();
    if (entry.kind != MaterialEditModel::PARAMETER)
        return;
    const MaterialEditModel::ParameterRef ref = MaterialEditModel::parameterOf(entry.typeIndex);
    if (ref.index < 0)
        return;
    edt_parameter->setText(QString::fromStdString(m_model.parameterValueText(ref)));
    // Set by hand because the textChanged slot does nothing during a fill. Without it, ticking and
    // unticking the delete box would lose the value.
    m_remembered = edt_parameter->text().toStdString();
    const std::string kw = MaterialEditModel::parameterKeyword(ref);
    lbl_keyword->setText(QString::fromStdString(kw));
    lbl_unit->setText(QString::fromStdString(MaterialEditModel::parameterUnit(ref)));
    mmo_description->setPlainText(QString::fromStdString(MaterialEditModel::parameterDescription(ref)));
    if (kw == "MEW") {
        btn_calculateMew->show();
        lbl_calculateMewDescription->show();
    }
    if (kw == "AW") {
        // the equation of the liquid coefficient that is defined, Kl before Dl
        const char * picture = !m_model.function(3).empty() ? "FORMULA_KL"
                               : !m_model.function(4).empty() ? "FORMULA_DL" : nullptr;
        // With neither function defined, the equation and its description stay hidden as set
        // above.
        if (picture != nullptr) {
            img_formula->setPixmap(formulaPicture(picture));
            // A pixmap does not carry its name, so the label keeps it as a property from which the
            // chosen equation can be told.
            img_formula->setProperty("picture", picture);
            img_formula->show();
            lbl_formulaDescription->show();
        }
    }
}

// The page does not store which entry it shows, so the caller must pass the keyword of the
// parameter last filled. Both the text and the delete box are handed over.
bool Tfrm_materialEditParameterEdit::apply(const std::string & keyword, MaterialEditQuestions & questions) {
    return m_model.applyParameter(keyword, edt_parameter->text().toStdString(), chk_deletePara->isChecked(), questions);
}

void Tfrm_materialEditParameterEdit::calculateMew(MaterialEditQuestions & questions) {
    const std::string text = m_model.calculateMew(questions);
    // Runs outside a fill, so a new text acts like typing: it is remembered and reported with code
    // 3. An empty result leaves the field as it is, and a text equal to the present one raises no
    // signal.
    if (!text.empty())
        edt_parameter->setText(QString::fromStdString(text));
}

} // namespace MORVENA
