/*
 * Lets a material be looked at as charts of its functions and some of its values be changed on a
 * private copy. setMaterial() prepares the copy, fills the fields, marks the functions the
 * material defines and samples its curves into the chart registry; updateChartSlots() then puts
 * three charts on the panels. Finishing a field runs editExit(), which tries an accepted value
 * with prepareCalculation() and goes back to the former material if that throws. writeBack()
 * copies the parameters into a caller's material. m_loading keeps editExit() out while the fields
 * are filled, and m_changed records that a parameter was stored.
 */
#include "gui/materials/Tfrm_MaterialAdditionalViewer.h"

#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/Exception.h"
#include "base/StringUtils.h"
#include "gui/materials/MaterialEditModel.h"
#include "gui/materials/MaterialEditorServices.h"
#include "gui/materials/MaterialFunctionCurves.h"
#include "materials/MaterialCategory.h"
#include "platform/NumberText.h"
#include "platform/ValueText.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/EnterKeyFocus.h"
#include "platform/gui/WindowFrame.h"

namespace MORVENA {

// Keys of the charts in the top, middle and bottom panel. Being static, the choice is shared by
// the viewers and outlives each of them. updateChartSlots() gives up unless all three are
// registered charts.
std::string Tfrm_MaterialAdditionalViewer::slotKeys[3] = {"Thetal(pC)", "Thetal(RH)", "lambda(Thetal)"};

namespace {

// The key serves as the registry's name for a chart and as its entry in the combo boxes, and
// showFunctionTable() cuts it at the brackets into the names of the two table rows.
struct ChartDef {
    const char * key;
    const char * title;
    const char * left;
    const char * bottom;
    bool logLeft;
    bool logBottom;
};

// The keys have to match, letter by letter, those used in markFunctions(), updateStorage() and
// slotKeys and those of the sampled curves; sampleInto() skips a curve with an unknown key without
// a word.
const ChartDef CHARTS[15] = {
    {"Thetal(pC)", "Retention curve Thetal(pc)", "Thetal in m3/m3", "pc in Pa", false, true},
    {"Thetal(RH)", "Sorption isotherm Thetal(RH)", "Thetal in m3/m3", "RH in ---", false, false},
    {"lambda(Thetal)", "Moisture dependend thermal conductivity", "Lambda in W/mK", "Thetal in m3/m3", false, false},
    {"Kv(Thetal)", "Moisture dependend vapour conductivity", "Kv in s", "Thetal in m3/m3", true, false},
    {"Dv(Thetal)", "Moisture dependend vapour diffusivity", "Dv in m2/s", "Thetal in m3/m3", true, false},
    {"pC(Thetal)", "Reverse water retention", "pc in Pa", "Thetal in m3/m3", true, false},
    {"RH(Thetal)", "Reverse sorption isotherm", "RH in ---", "Thetal in m3/m3", false, false},
    {"Kl(Thetal)", "Liquid water conductivity Kl(Thetal)", "Kl in s", "Thetal in m3/m3", true, false},
    {"Psi(Thetal)", "Kirchhoff potential Psi(Thetal)", "Psi in kg/ms", "Thetal in m3/m3", true, false},
    {"Kl(pC)", "Liquid water conductivity Kl(log(pc))", "Kl in s", "pc in Pa", true, true},
    {"Dl(Thetal)", "Liquid water diffusivity", "Dl in m2/s", "Thetal in m3/m3", true, false},
    {"lambda(T)", "Temperature dependend thermal conductivity", "Lambda in W/mK", "T in C", false, false},
    {"Kg(Thetal)", "Moisture dependend air permeability", "Kg in s", "Thetal in m3/m3", true, false},
    {"Mew(RH)", "Humidity dependend vapour resistance factor", "Mew in ---", "RH in ---", false, false},
    {"Dpc(Thetal)", "Derivative of reverse water retention", "dpc in Pa", "Thetal in m3/m3", true, false},
};

bool has(const MM::Material & m, unsigned int flag) {
    return (m.m_identification.flags & flag) != 0;
}

QString num(double v) {
    return QString::fromStdString(PLATFORM::FloatToStr(v));
}

} // namespace

// Labels only powers of ten, so other positions on a logarithmic axis stay without text. For 1000
// the logarithm 3 gives the decade 1000 and a label; for 500 it is cut from 2.7 to 2, the decade
// is 100 and the text is empty. The tolerance is relative to the decade, because the values range
// over many magnitudes. Zero, negative values and NaN give "0".
std::string Tfrm_MaterialAdditionalViewer::logAxisLabel(double v) {
    if (!(v > 0))
        return "0";
    const double decade = std::pow(10.0, std::trunc(std::log10(v)));
    if (std::fabs(v - decade) <= 1e-9 * decade)
        return PLATFORM::FloatToStrF(v, PLATFORM::ffGeneral, 4, 2);
    return std::string();
}

Tfrm_MaterialAdditionalViewer::Tfrm_MaterialAdditionalViewer(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    // centred on the screen by its frame
    PLATFORM::WindowFrame::centreOnScreenWhenShown(*this);
    setObjectName("frm_MaterialAdditionalViewer");
    setWindowTitle("Material Viewer");
    for (const ChartDef & d : CHARTS) {
        charts.addChart(d.key, d.title);
        PLATFORM::ChartModel & m = *charts.chartInfo(d.key)->model;
        PLATFORM::ChartAxis & left = m.axis(PLATFORM::AxisKind::Left);
        PLATFORM::ChartAxis & bottom = m.axis(PLATFORM::AxisKind::Bottom);
        left.title = d.left;
        bottom.title = d.bottom;
        left.logarithmic = d.logLeft;
        bottom.logarithmic = d.logBottom;
        if (d.logLeft)
            left.labelCallback = logAxisLabel;
        if (d.logBottom)
            bottom.labelCallback = logAxisLabel;
    }

    auto edit = [this](const char * name) {
        QLineEdit * e = new QLineEdit(this);
        e->setObjectName(name);
        return e;
    };
    QVBoxLayout * leftCol = new QVBoxLayout;
    QGroupBox * general = new QGroupBox("General Settings", this);
    QFormLayout * gf = new QFormLayout(general);
    edt_Name = edit("edt_Name");
    edt_Producer = edit("edt_Producer");
    edt_ProductId = edit("edt_ProductId");
    edt_Source = edit("edt_Source");
    mmo_Comments = new QPlainTextEdit(this);
    mmo_Comments->setMaximumHeight(60);
    cbb_PrimaryCategory = new QComboBox(this);
    cbb_PrimaryCategory->setObjectName("cbb_PrimaryCategory");
    gf->addRow("Name", edt_Name);
    gf->addRow("Producer", edt_Producer);
    gf->addRow("ProductId", edt_ProductId);
    gf->addRow("Source", edt_Source);
    gf->addRow("Comments", mmo_Comments);
    gf->addRow("PrimaryCategory", cbb_PrimaryCategory);
    leftCol->addWidget(general);

    QGroupBox * usage = new QGroupBox("Usage", this);
    QVBoxLayout * ul = new QVBoxLayout(usage);
    chk_ThermalTransport = new QCheckBox("Thermal Transport", usage);
    chk_ThermalTransport->setChecked(true);
    chk_ThermalTransport->setEnabled(false);
    chk_AirFlow = new QCheckBox("Air Flow", usage);
    chk_MoistureTransfer_hygroscopic = new QCheckBox("Moisture Transfer (hygroscopic range)", usage);
    chk_MoistureTransfer_liquid = new QCheckBox("Moisture Transfer (liquid)", usage);
    for (QCheckBox * c : {chk_ThermalTransport, chk_AirFlow, chk_MoistureTransfer_hygroscopic, chk_MoistureTransfer_liquid})
        ul->addWidget(c);
    leftCol->addWidget(usage);

    QGroupBox * props = new QGroupBox("Properties", this);
    QFormLayout * pf = new QFormLayout(props);
    edt_Density = edit("edt_Density");
    edt_C = edit("edt_C");
    edt_Lambda = edit("edt_Lambda");
    edt_AirPermeability = edit("edt_AirPermeability");
    edt_Porosity = edit("edt_Porosity");
    edt_MyDry = edit("edt_MyDry");
    edt_Aw = edit("edt_Aw");
    edt_thetaEff = edit("edt_thetaEff");
    pf->addRow("Density [kg/m3]", edt_Density);
    pf->addRow("Heat Capacity [J/kgK]", edt_C);
    pf->addRow("Thermal Conductivity (dry) [W/mK]", edt_Lambda);
    pf->addRow("Air Permeability [s]", edt_AirPermeability);
    pf->addRow("Porosity [m3/m3]", edt_Porosity);
    pf->addRow("µ-Value [-]", edt_MyDry);
    pf->addRow("Aw [kg/m2s05]", edt_Aw);
    pf->addRow("Theta_eff [m3/m3]", edt_thetaEff);
    leftCol->addWidget(props);

    QGroupBox * storage = new QGroupBox("Storage", this);
    QGridLayout * sg = new QGridLayout(storage);
    lbl_SorptionPoints = new QLabel("Count", storage);
    spn_SorptionPoints = new QSpinBox(storage);
    spn_SorptionPoints->setRange(0, 10000);
    strngrd_SorptionIsotherm = new QTableWidget(2, 2, storage);
    strngrd_SorptionIsotherm->setObjectName("strngrd_SorptionIsotherm");
    strngrd_SorptionIsotherm->setMaximumHeight(90);
    cbb_functionType = new QComboBox(storage);
    cbb_functionType->setObjectName("cbb_functionType");
    QPushButton * newFn = new QPushButton("New Function", storage);
    QPushButton * delFn = new QPushButton("Delete Function", storage);
    newFn->setEnabled(false);
    delFn->setEnabled(false);
    sg->addWidget(lbl_SorptionPoints, 0, 0);
    sg->addWidget(spn_SorptionPoints, 0, 1);
    sg->addWidget(strngrd_SorptionIsotherm, 1, 0, 1, 4);
    sg->addWidget(new QLabel("Function Type", storage), 2, 0);
    sg->addWidget(cbb_functionType, 2, 1);
    sg->addWidget(newFn, 2, 2);
    sg->addWidget(delFn, 2, 3);
    leftCol->addWidget(storage);
    QHBoxLayout * buttons = new QHBoxLayout;
    QPushButton * ok = new QPushButton("OK", this);
    QPushButton * cancel = new QPushButton("Cancel", this);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    leftCol->addLayout(buttons);

    QVBoxLayout * rightCol = new QVBoxLayout;
    QHBoxLayout * header = new QHBoxLayout;
    const char * slotNames[3] = {"Top", "Middle", "Bottom"};
    for (int i = 0; i < 3; ++i) {
        header->addWidget(new QLabel(slotNames[i], this));
        cbb_chart[i] = new QComboBox(this);
        cbb_chart[i]->setObjectName(QString("cbb_chart%1").arg(slotNames[i]));
        cbb_chart[i]->setMinimumWidth(130);
        header->addWidget(cbb_chart[i], 1);
    }
    rightCol->addLayout(header);
    for (int i = 0; i < 3; ++i) {
        pnl_chart[i] = new QLabel("No values available", this);
        pnl_chart[i]->setObjectName(QString("pnl_chart%1").arg(slotNames[i]));
        static_cast<QLabel *>(pnl_chart[i])->setAlignment(Qt::AlignCenter);
        pnl_chart[i]->setMinimumSize(460, 220);
        static_cast<QLabel *>(pnl_chart[i])->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        rightCol->addWidget(pnl_chart[i], 1);
    }
    QHBoxLayout * main = new QHBoxLayout(this);
    main->addLayout(leftCol, 2);
    main->addLayout(rightCol, 3);
    resize(1180, 800);

    for (QLineEdit * e : {edt_Density, edt_C, edt_Lambda, edt_AirPermeability, edt_Porosity, edt_MyDry, edt_Aw,
                          edt_thetaEff})
    {
        connect(e, &QLineEdit::editingFinished, this, [this, e]() { editExit(e); });
        // Enter takes the value over and leaves the caret in the field.
        PLATFORM::EnterKeyFocus::install(e, edt_Name);
    }
    // activated comes only when the user picks an entry, not when code fills the box.
    // updateChartSlots() clears and refills these boxes itself, and with currentIndexChanged it
    // would call itself again.
    for (int i = 0; i < 3; ++i)
        connect(cbb_chart[i], QOverload<int>::of(&QComboBox::activated), this, [this]() { updateChartSlots(); });
    connect(cbb_functionType, QOverload<int>::of(&QComboBox::activated), this, [this]() { showFunctionTable(); });
    // toggled also comes when code changes a box. usageChanged() may thus be entered again when it
    // clears the liquid box; the second run finds that box already clear and ends there.
    for (QCheckBox * c : {chk_AirFlow, chk_MoistureTransfer_hygroscopic, chk_MoistureTransfer_liquid})
        connect(c, &QCheckBox::toggled, this, [this]() { usageChanged(); });
    connect(ok, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });
    connect(cancel, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrCancel); });
}

// This body runs before QWidget's destructor, which deletes the panels with all children they
// still have.
Tfrm_MaterialAdditionalViewer::~Tfrm_MaterialAdditionalViewer() {
    // the charts belong to the registry, not to the panels
    for (ChartInfo & e : charts.entries())
        if (e.chart != nullptr)
            e.chart->setParent(nullptr);
}

// Group 0 stands for the storage parameters, any other number for the transport ones. An empty
// name marks a parameter that is not set; it reads as 0, so callers cannot tell it from a stored
// 0.
double Tfrm_MaterialAdditionalViewer::value(int group, int index) const {
    const ZBL::Parameter & p = group == 0 ? m_material.m_paraStorage[index] : m_material.m_paraTransport[index];
    return p.name.empty() ? 0.0 : p.value;
}

void Tfrm_MaterialAdditionalViewer::showValue(QLineEdit * field, int group, int index) {
    field->setText(num(value(group, index)));
}

// An unset parameter first gets its keyword and unit, since value() would go on returning 0 for
// one without a name. Nothing is checked or prepared here; editExit() does both and takes
// m_changed back if the value is refused.
void Tfrm_MaterialAdditionalViewer::setParameter(int group, int index, double v) {
    ZBL::Parameter & p = group == 0 ? m_material.m_paraStorage[index] : m_material.m_paraTransport[index];
    if (p.name.empty()) {
        const MaterialEditModel::ParameterRef ref{group, index};
        p.name = MaterialEditModel::parameterKeyword(ref);
        p.IO_unit = ZBL::Unit(MaterialEditModel::parameterUnit(ref));
    }
    p.value = v;
    m_changed = true;
}

// Only the storage and transport parameters are handed over; name, flags and the rest come from
// the target. An exception from prepareCalculation() goes on to the caller.
void Tfrm_MaterialAdditionalViewer::writeBack(MaterialDescription & target) const {
    // prepared on a copy first: a material that cannot be prepared leaves
    // the target as it was
    MaterialDescription result = target;
    for (int i = 0; i < MM::Material::NUM_PARA_STORAGE; ++i)
        result.m_paraStorage[i] = m_material.m_paraStorage[i];
    for (int i = 0; i < MM::Material::NUM_PARA_TRANSPORT; ++i)
        result.m_paraTransport[i] = m_material.m_paraTransport[i];
    result.prepareCalculation();
    target = result;
}

// Null returns false and leaves the viewer as it was. A material that cannot be prepared also
// returns false but clears m_hasMaterial, so editExit() ignores entries until another one is
// loaded. Preparing a copy keeps the caller's material unchanged, and m_material too if it throws.
bool Tfrm_MaterialAdditionalViewer::setMaterial(const MaterialDescription * material) {
    if (material == nullptr)
        return false;
    MaterialDescription copy = *material;
    try {
        copy.prepareCalculation();
    }
    catch (ZBL::Exception &) {
        m_hasMaterial = false;
        return false;
    }
    // Loading must not lose the record of earlier edits: editExit() comes through here after a
    // change of porosity or Theta_eff, and that change still counts.
    const bool changed = m_changed;
    m_material = copy;
    m_changed = changed;
    m_hasMaterial = true;
    m_loading = true;
    const MM::MaterialIdentification & id = m_material.m_identification;
    edt_Name->setText(QString::fromStdString(m_material.name()));
    edt_Producer->setText(QString::fromStdString(MaterialEditModel::languageText(id.producer, "en")));
    edt_ProductId->setText(QString::fromStdString(MaterialEditModel::languageText(id.productId, "en")));
    edt_Source->setText(QString::fromStdString(MaterialEditModel::languageText(id.laboratory, "en")));
    cbb_PrimaryCategory->clear();
    for (unsigned int i = 0; i < MM::MaterialCategory::categoryCount(); ++i)
        cbb_PrimaryCategory->addItem(QString::fromStdString(MM::MaterialCategory::categoryName(static_cast<int>(i), "en")));
    // Category 0 is shown as no selection; other ids are used as the position in the list, so id 3
    // selects the fourth entry.
    cbb_PrimaryCategory->setCurrentIndex(id.category.ids[0] == 0 ? -1 : id.category.ids[0]);
    // Has to come before updateStorage(): it fills the function type box that is searched there
    // and sets the marks that showFunctionTable() tests.
    markFunctions();
    updateThermalCurves();
    mmo_Comments->setPlainText(QString::fromStdString(id.comments.string("en", false)));
    showValue(edt_Density, 0, MM::Material::MP_RHO);
    // The flags say what a material shuts out, so each box is the opposite of its flag.
    chk_AirFlow->setChecked(!has(m_material, MM::MaterialIdentification::AIR_TIGHT));
    edt_AirPermeability->setEnabled(chk_AirFlow->isChecked());
    if (chk_AirFlow->isChecked()) {
        try {
            updateAirCurve();
        }
        catch (...) {
            edt_AirPermeability->setEnabled(false);
        }
    }
    chk_MoistureTransfer_hygroscopic->setChecked(!has(m_material, MM::MaterialIdentification::VAPOR_TIGHT));
    // Liquid transport is looked at only within the hygroscopic branch, so a vapour tight material
    // gets a clear liquid box whatever its water flag says.
    if (chk_MoistureTransfer_hygroscopic->isChecked()) {
        chk_MoistureTransfer_liquid->setChecked(!has(m_material, MM::MaterialIdentification::WATER_TIGHT));
        const double eff = value(0, MM::Material::MP_THETA_EFF);
        // Porosity over Theta_eff, with which editExit() moves one value when the other passes it:
        // 0.4 and 0.32 give 1.25. Zero means that there is no usable ratio, and editExit() then
        // refuses both fields.
        parameterRatio = eff != 0 ? value(0, MM::Material::MP_THETA_POR) / eff : 0.0;
        updateStorage();
        updateVapourCurves();
    }
    else
        chk_MoistureTransfer_liquid->setChecked(false);
    usageChanged();
    if (chk_MoistureTransfer_liquid->isChecked()) {
        showValue(edt_Aw, 1, MM::Material::MP_AW);
        updateLiquidCurves();
        updateDlCurve();
    }
    m_loading = false;
    // Comes last, since the boxes offer, besides the three current charts, only those that have
    // samples by now.
    updateChartSlots();
    return true;
}

// Keeps the rule that liquid transport needs the hygroscopic one by clearing the liquid box first,
// so the state read for edt_Aw at the end is up to date. Only widgets change here; the material's
// flags stay as loaded.
void Tfrm_MaterialAdditionalViewer::usageChanged() {
    edt_AirPermeability->setEnabled(chk_AirFlow->isChecked());
    const bool hyg = chk_MoistureTransfer_hygroscopic->isChecked();
    if (!hyg)
        chk_MoistureTransfer_liquid->setChecked(false);
    for (QWidget * w : std::initializer_list<QWidget *>{edt_Porosity, edt_MyDry, spn_SorptionPoints, lbl_SorptionPoints,
                                                        strngrd_SorptionIsotherm, chk_MoistureTransfer_liquid})
        w->setEnabled(hyg);
    edt_Aw->setEnabled(chk_MoistureTransfer_liquid->isChecked());
}

// Which functions are marked depends on the type numbers of the material's parts. The addresses
// passed point into m_material, so this runs after it has been assigned. The marks are cleared
// first, otherwise those of the former material would stay.
void Tfrm_MaterialAdditionalViewer::markFunctions() {
    for (ChartInfo & e : charts.entries())
        e.hasFunction = false;
    const MM::Material & m = m_material;
    const int st = m.m_moistureStorage.type();
    if (st == 0) {
        charts.setFunction("Thetal(pC)", &m.m_moistureStorage.functions[MM::MoistureStorage::F_THETA_L_PC_DE]);
        charts.setFunction("pC(Thetal)", &m.m_moistureStorage.functions[MM::MoistureStorage::F_PC_THETA_L_DE]);
    }
    else if (st == 2)
        charts.setFunction("Thetal(RH)", &m.m_moistureStorage.functions[MM::MoistureStorage::F_THETA_L_RH]);
    // Type 2 passes both tests and marks the moisture and the temperature function; 0 and 1 mark
    // one each.
    const int lt = m.m_thermalTransport[0].lambdaType();
    if (lt == 0 || lt == 2)
        charts.setFunction("lambda(Thetal)", &m.m_thermalTransport[0].functions[MM::ThermalTransport::F_LAMBDA_THETA_L]);
    if (lt == 1 || lt == 2)
        charts.setFunction("lambda(T)", &m.m_thermalTransport[0].functions[MM::ThermalTransport::F_LAMBDA_T]);
    if (m.m_airTransport[0].kgType() == 0)
        charts.setFunction("Kg(Thetal)", &m.m_airTransport[0].functions[MM::AirTransport::F_KG_THETA_L]);
    const int vt = m.m_moistureTransport[0].vapourType();
    if (vt == 0)
        charts.setFunction("Kv(Thetal)", &m.m_moistureTransport[0].functions[MM::MoistureTransport::F_LGKV_THETA_L]);
    else if (vt == 1)
        charts.setFunction("Mew(RH)", &m.m_moistureTransport[0].functions[MM::MoistureTransport::F_MEW_RH]);
    const int liq = m.m_moistureTransport[0].liquidType();
    if (liq == 0)
        charts.setFunction("Kl(Thetal)", &m.m_moistureTransport[0].functions[MM::MoistureTransport::F_LGKL_THETA_L]);
    else if (liq == 1)
        charts.setFunction("Dl(Thetal)", &m.m_moistureTransport[0].functions[MM::MoistureTransport::F_LGDL_THETA_L]);
    cbb_functionType->clear();
    for (const ChartInfo & e : charts.entries())
        if (e.hasFunction)
            cbb_functionType->addItem(QString::fromStdString(e.functionType));
}

namespace {

typedef void (*CurveGroup)(const MM::Material &, MaterialFunctionCurves::CurveMap &);

/*! Samples one group of curves and refills their charts; \a adjust may
    change the samples first. */
void sampleInto(ChartInfoManager & charts, const MM::Material & m, CurveGroup group,
                void (*adjust)(MaterialFunctionCurves::CurveMap &) = nullptr)
{
    // Sampled into a local map first: if the group throws, no chart has been touched. Charts that
    // the map does not name keep their former samples.
    MaterialFunctionCurves::CurveMap curves;
    group(m, curves);
    if (adjust != nullptr)
        adjust(curves);
    for (const auto & c : curves) {
        ChartInfo * e = charts.chartInfo(c.first);
        if (e == nullptr)
            continue;
        e->xValues = c.second.x;
        e->yValues = c.second.y;
        e->updateSeries();
    }
}

} // namespace

void Tfrm_MaterialAdditionalViewer::updateThermalCurves() {
    showValue(edt_C, 0, MM::Material::MP_CE);
    showValue(edt_Lambda, 1, MM::Material::MP_LAMBDA);
    sampleInto(charts, m_material, MaterialFunctionCurves::thermalCurves);
}

void Tfrm_MaterialAdditionalViewer::updateAirCurve() {
    showValue(edt_AirPermeability, 1, MM::Material::MP_KG);
    sampleInto(charts, m_material, MaterialFunctionCurves::airCurve);
}

void Tfrm_MaterialAdditionalViewer::updateVapourCurves() {
    sampleInto(charts, m_material, MaterialFunctionCurves::vapourCurves);
}

void Tfrm_MaterialAdditionalViewer::updateLiquidCurves() {
    // the first abscissa 1e-20 instead of 0
    sampleInto(charts, m_material, MaterialFunctionCurves::liquidCurves, [](MaterialFunctionCurves::CurveMap & c) {
        // count() is asked before c[k], which would otherwise create an empty curve, and
        // sampleInto() would then empty that chart.
        for (const char * k : {"Kl(Thetal)", "Psi(Thetal)"})
            if (c.count(k) && !c[k].x.empty())
                c[k].x[0] = 1e-20;
    });
}

void Tfrm_MaterialAdditionalViewer::updateDlCurve() {
    sampleInto(charts, m_material, MaterialFunctionCurves::dlCurve);
}

// There are three ways through: type 4 without the AIR flag samples no curves and empties the
// table; with the flag the curves are sampled but the table is emptied too; otherwise the curves
// are sampled and the table of the storage function is asked for.
void Tfrm_MaterialAdditionalViewer::updateStorage() {
    showValue(edt_Porosity, 0, MM::Material::MP_THETA_POR);
    showValue(edt_thetaEff, 0, MM::Material::MP_THETA_EFF);
    showValue(edt_MyDry, 1, MM::Material::MP_MEW);
    const int t = MaterialFunctionCurves::storageType(m_material);
    const bool air = has(m_material, MM::MaterialIdentification::AIR);
    auto disableTable = [this]() {
        strngrd_SorptionIsotherm->clearContents();
        for (QWidget * w : std::initializer_list<QWidget *>{spn_SorptionPoints, lbl_SorptionPoints, strngrd_SorptionIsotherm})
            w->setEnabled(false);
    };
    if (t == 4 && !air) {
        disableTable();
        return;
    }
    sampleInto(charts, m_material, MaterialFunctionCurves::storageCurves);
    if (air) {
        disableTable();
        return;
    }
    // "-" is no chart key, so for other types findText() gives -1 and the box has no selection.
    // showFunctionTable() is called outright, because a selection made by code does not send
    // activated.
    const int index = cbb_functionType->findText(t == 0 ? "Thetal(pC)" : t == 2 ? "Thetal(RH)" : "-");
    cbb_functionType->setCurrentIndex(index);
    showFunctionTable();
}

void Tfrm_MaterialAdditionalViewer::updateChartSlots() {
    // An empty box, as on the first run, leaves the key in slotKeys, so the choice made in an
    // earlier viewer is taken over.
    for (int i = 0; i < 3; ++i)
        if (!cbb_chart[i]->currentText().isEmpty())
            slotKeys[i] = cbb_chart[i]->currentText().toStdString();
    for (int i = 0; i < 3; ++i)
        if (!charts.contains(slotKeys[i]))
            return;
    for (int i = 0; i < 3; ++i) {
        cbb_chart[i]->clear();
        cbb_chart[i]->addItem(QString::fromStdString(slotKeys[i]));
        cbb_chart[i]->setCurrentIndex(0);
    }
    // Each box has its own chart first and after it the charts with samples that are on no panel.
    // As the three current keys are left out, one chart cannot be picked for two panels: with
    // Thetal(pC) on top, the middle box does not offer it. The charts added here are also hidden,
    // since one of them may just have lost its panel.
    for (ChartInfo & e : charts.entries()) {
        if (e.functionType == slotKeys[0] || e.functionType == slotKeys[1] || e.functionType == slotKeys[2])
            continue;
        if (e.xValues.empty())
            continue;
        for (int i = 0; i < 3; ++i)
            cbb_chart[i]->addItem(QString::fromStdString(e.functionType));
        e.show(false, nullptr);
    }
    for (int i = 0; i < 3; ++i)
        charts.showChart(slotKeys[i], true, pnl_chart[i]);
}

// Shows the chosen function's points and, if its chart is on no panel, brings it to the top one. A
// choice without a marked function leaves the table as it is.
void Tfrm_MaterialAdditionalViewer::showFunctionTable() {
    const std::string key = cbb_functionType->currentText().toStdString();
    ChartInfo * e = charts.chartInfo(key);
    if (e == nullptr || !e->hasFunction || e->functionTable == nullptr)
        return;
    bool shown = false;
    for (int i = 0; i < 3; ++i)
        shown = shown || cbb_chart[i]->currentText().toStdString() == key;
    if (!shown && cbb_chart[0]->findText(QString::fromStdString(key)) >= 0) {
        // The chart to hide is found by the text of the top box, so the box is switched only
        // afterwards. updateChartSlots() is not called here; its next run reads the new choice
        // from the box.
        ChartInfo * top = charts.chartInfo(cbb_chart[0]->currentText().toStdString());
        if (top != nullptr)
            top->show(false, nullptr);
        charts.showChart(key, true, pnl_chart[0]);
        cbb_chart[0]->setCurrentIndex(cbb_chart[0]->findText(QString::fromStdString(key)));
    }
    const ZBL::LinearSpline & s = *e->functionTable;
    // Column 0 holds the names, so a function of three points needs four columns and point i
    // stands in column i + 1.
    strngrd_SorptionIsotherm->clear();
    strngrd_SorptionIsotherm->setColumnCount(static_cast<int>(s.size()) + 1);
    strngrd_SorptionIsotherm->setRowCount(2);
    lbl_SorptionPoints->setText(QString::fromStdString(key + " points"));
    spn_SorptionPoints->setValue(static_cast<int>(s.size()));
    // For Thetal(pC) the bracket opens at 6 and closes at 9: the two characters from 7 on, pC,
    // head the abscissa row, and the first six, Thetal, the row below.
    const std::size_t open = key.find('(');
    if (open != std::string::npos) {
        const std::size_t close = key.find(')', open);
        strngrd_SorptionIsotherm->setItem(0, 0, new QTableWidgetItem(QString::fromStdString(key.substr(open + 1, close - open - 1))));
        strngrd_SorptionIsotherm->setItem(1, 0, new QTableWidgetItem(QString::fromStdString(key.substr(0, open))));
    }
    if (s.x().size() == s.y().size() && !s.x().empty())
        for (std::size_t i = 0; i < s.x().size(); ++i) {
            strngrd_SorptionIsotherm->setItem(0, static_cast<int>(i) + 1,
                                              new QTableWidgetItem(QString::fromStdString(ZBL::val2string(s.x()[i]))));
            strngrd_SorptionIsotherm->setItem(1, static_cast<int>(i) + 1,
                                              new QTableWidgetItem(QString::fromStdString(ZBL::val2string(s.y()[i]))));
        }
}

// Entries are ignored without a material and while one is loading. A text that is no number, a
// negative value or a failed trial puts the stored value back into the field, so field and
// material agree again.
void Tfrm_MaterialAdditionalViewer::editExit(QLineEdit * field) {
    if (!m_hasMaterial || m_loading)
        return;
    const std::string text = field->text().toStdString();
    double v = 0;
    const bool number = PLATFORM::strToDouble(text, v);
    struct Map {
        QLineEdit * field;
        int group, index;
    };
    // Ties each field to its parameter, group 0 being storage and 1 transport; a new field has to
    // be entered here as well as connected in the constructor, or its entries are dropped.
    const Map maps[] = {{edt_Density, 0, MM::Material::MP_RHO},       {edt_C, 0, MM::Material::MP_CE},
                        {edt_Lambda, 1, MM::Material::MP_LAMBDA},     {edt_AirPermeability, 1, MM::Material::MP_KG},
                        {edt_Porosity, 0, MM::Material::MP_THETA_POR}, {edt_thetaEff, 0, MM::Material::MP_THETA_EFF},
                        {edt_MyDry, 1, MM::Material::MP_MEW},         {edt_Aw, 1, MM::Material::MP_AW}};
    const Map * map = nullptr;
    for (const Map & m : maps)
        if (m.field == field)
            map = &m;
    if (map == nullptr)
        return;
    if (!number) {
        // said at once, like the editor's pages; nothing is stored
        showValue(field, map->group, map->index);
        MaterialEditorServices::questions().captionedError(
            "Convert error", "'" + text + "' is not a valid floating point value");
        return;
    }
    if (v < 0) {
        // a negative value restores the field
        showValue(field, map->group, map->index);
        return;
    }
    if (field == edt_Density || field == edt_C)
        return;
    // Without a ratio the other value could not be moved along, and the division below would be by
    // zero.
    if ((field == edt_Porosity || field == edt_thetaEff) && parameterRatio == 0) {
        showValue(field, map->group, map->index);
        return;
    }

    // The change is made on a copy and prepared there: a value with which
    // the material cannot be prepared is refused at once with the reason,
    // the fields show the stored values again and the material keeps them,
    // so that every field goes on working and nothing refused reaches the
    // editor. (Loading such a material again, without a word, would leave
    // the viewer without a material: every later entry would be dropped in
    // silence and OK would hand the refused values to the editor.)
    const MaterialDescription before = m_material;
    const bool changedBefore = m_changed;
    // Porosity has to stay above Theta_eff. With 0.4 and 0.32, ratio 1.25, a porosity of 0.35
    // leaves Theta_eff alone, while 0.3 lowers it to 0.3 / 1.25 = 0.24.
    if (field == edt_Porosity) {
        setParameter(0, MM::Material::MP_THETA_POR, v);
        if (!(v > value(0, MM::Material::MP_THETA_EFF)))
            setParameter(0, MM::Material::MP_THETA_EFF, v / parameterRatio);
    }
    else if (field == edt_thetaEff) {
        // The same rule from the other side: with a porosity of 0.4, a Theta_eff of 0.36 changes
        // nothing else, while 0.5 raises the porosity to 0.5 * 1.25 = 0.625.
        setParameter(0, MM::Material::MP_THETA_EFF, v);
        if (v >= value(0, MM::Material::MP_THETA_POR))
            setParameter(0, MM::Material::MP_THETA_POR, v * parameterRatio);
    }
    else
        setParameter(map->group, map->index, v);
    try {
        MaterialDescription prepared = m_material;
        prepared.prepareCalculation();
    }
    catch (ZBL::Exception & ex) {
        // m_changed goes back together with the material: a refused value must not count as a
        // change, but an earlier accepted one still does.
        m_material = before;
        m_changed = changedBefore;
        showValue(field, map->group, map->index);
        if (field == edt_Porosity || field == edt_thetaEff) {
            showValue(edt_Porosity, 0, MM::Material::MP_THETA_POR);
            showValue(edt_thetaEff, 0, MM::Material::MP_THETA_EFF);
        }
        std::string reason;
        for (const ZBL::Exception::MsgInfo & m : ex.messages())
            reason += "\n" + m.text;
        MaterialEditorServices::questions().error("The value " + text + " is not taken: the material '"
                                                  + m_material.name() + "' cannot be used with it." + reason);
        return;
    }
    // Loading the material again renews the storage, vapour and liquid parts along with the ratio:
    // after a porosity of 0.35 with Theta_eff 0.32 the next entry works with about 1.09 instead of
    // 1.25.
    if (field == edt_Porosity || field == edt_thetaEff) {
        const MaterialDescription copy = m_material;
        setMaterial(&copy);
        return;
    }
    // Only the trial copy has been prepared so far; m_material itself has to be prepared before
    // its curves are sampled.
    m_material.prepareCalculation();
    if (field == edt_Lambda)
        updateThermalCurves();
    else if (field == edt_AirPermeability)
        updateAirCurve();
    else if (field == edt_MyDry)
        updateVapourCurves();
    updateChartSlots();
}

} // namespace MORVENA
