/*
 * Runs the input frame for a vapour retarder whose sd-value follows the relative humidity, with a
 * product list, the sd-curves, direction buttons and a product comment. The products live in the
 * settings' lists, so one added while a condition loads is there for later frames too.
 * loadCondition matches a condition to a product or makes a new one from it, and storeCondition
 * copies the selected product's curves and factors back. The display is refreshed by showProduct,
 * and m_guard stops index changes made by the code itself from triggering a second refresh.
 */
#include "gui/conditions/Tfrm_KCFoilAdaptiveParamsFrame.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <qcustomplot.h>

#include "gui/conditions/FoilProducts.h"
#include "gui/common/MorConfig.h"
#include "gui/common/ParameterRowsBox.h"
#include "gui/common/SimServices.h"
#include "model/KeywordList.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

namespace {

typedef MorContactCond K;

// The enum name under which KeywordList looks up a parameter's keyword; as plain text it is not
// checked by the compiler.
const char * const PARA_ENUM = "MorContactCond::para_t";

// Compares the points exactly, without tolerance, so a curve that differs in its last digit
// already counts as another product.
bool sameSpline(const ZBL::LinearSpline & a, const ZBL::LinearSpline & b) {
    return a.x() == b.x() && a.y() == b.y();
}

/*! A set parameter must equal \a v. */
bool setMatches(const ZBL::Parameter & p, double v) {
    // An empty name marks a parameter that was not set. It matches whatever the product holds, so
    // a condition without scaling values is not rejected because of them.
    return p.name.empty() || p.value == v;
}

// Sets parameter and keyword from the same index, with "-" as the unit of a plain number.
void setDash(ZBL::Parameter & p, int index, double v) {
    p.set(KeywordList::Keyword(PARA_ENUM, index), v, "-");
}

} // namespace

// Builds the controls, fills the list from the settings and shows the first product. The direction
// decides which settings list is used, whether the second curve is visible and whether the
// direction buttons appear, and it stays fixed for the frame's life.
Tfrm_KCFoilAdaptiveParamsFrame::Tfrm_KCFoilAdaptiveParamsFrame(QWidget * parent, bool directionDependent) :
    Tfrm_KCParametersBase(parent), m_dependent(directionDependent)
{
    // the parameter box of the base serves as the "sd-curve" group
    grp_chart = grp_parameter;
    grp_chart->setTitle("sd-curve");
    grp_chart->setObjectName("grp_chart");
    cbb_productSelection = new QComboBox;
    cbb_productSelection->setObjectName("cbb_productSelection");
    auto * caption = new QLabel("Product");
    caption->setObjectName("lbl_product");
    grp_parameter->addRow(caption, cbb_productSelection);
    chart_sdCurves = new QCustomPlot;
    chart_sdCurves->setObjectName("chart_sdCurves");
    chart_sdCurves->setMinimumHeight(220);
    chart_sdCurves->xAxis->setLabel("Relative humidity in %");
    chart_sdCurves->xAxis->setRange(0, 100);
    chart_sdCurves->xAxis->ticker()->setTickCount(6);
    chart_sdCurves->yAxis->setLabel("sd-vaue in m");
    lnsrs_sdPlus = chart_sdCurves->addGraph();
    lnsrs_sdPlus->setPen(QPen(Qt::blue, 2));
    lnsrs_sdPlus->setName(directionDependent ? "sd+" : "sd");
    lnsrs_sdMinus = chart_sdCurves->addGraph();
    lnsrs_sdMinus->setPen(QPen(Qt::red, 2));
    lnsrs_sdMinus->setName("sd-");
    lnsrs_sdMinus->setVisible(directionDependent);
    grp_parameter->addRow(new QLabel(QString()), chart_sdCurves);

    grp_installation = new QGroupBox("Diffusion Direction", this);
    grp_installation->setObjectName("grp_installation");
    auto * dirs = new QHBoxLayout(grp_installation);
    rb_positiveDir = new QRadioButton(QString::fromUtf8("\u2192 positive"), grp_installation);
    rb_positiveDir->setObjectName("rb_positiveDir");
    rb_negativeDir = new QRadioButton(QString::fromUtf8("\u2190 negative"), grp_installation);
    rb_negativeDir->setObjectName("rb_negativeDir");
    dirs->addWidget(rb_positiveDir);
    dirs->addWidget(rb_negativeDir);
    dirs->addStretch(1);
    rb_positiveDir->setChecked(true);
    grp_productComments = new QGroupBox("Product Comments", this);
    grp_productComments->setObjectName("grp_productComments");
    lbl_productComment = new QLabel(grp_productComments);
    lbl_productComment->setObjectName("lbl_productComment");
    lbl_productComment->setWordWrap(true);
    (new QVBoxLayout(grp_productComments))->addWidget(lbl_productComment);
    // The cast is unchecked: it relies on the base having installed a QVBoxLayout. Positions 1 and
    // 2 put both groups right after the layout's first entry.
    auto * frameLayout = static_cast<QVBoxLayout *>(layout());
    frameLayout->insertWidget(1, grp_installation);
    frameLayout->insertWidget(2, grp_productComments);
    setExplanation("It defines a contact condition with moisture depending vapor diffusion resistance.\n"
                   "One can select a product from the list.\n"
                   "The condition set the liquid water and air transport over this boundary to zero.");

    for (const MM::Foils & f : products())
        cbb_productSelection->addItem(PLATFORM::qtText(FoilProducts::name(f)));
    // Without products there is nothing to select, so the list is disabled until loadCondition
    // adds a product and enables it again.
    if (products().empty()) {
        cbb_productSelection->setCurrentIndex(-1);
        cbb_productSelection->setEnabled(false);
        lbl_productComment->setText("No foils in database available!");
        showCurveGroups(false);
    }
    else {
        cbb_productSelection->setCurrentIndex(0);
        showCurveGroups(true);
        showProduct(&products().front());
    }
    // Connected last, so that filling the list and selecting the first item above do not call
    // cbb_productChange on a half-built frame.
    connect(cbb_productSelection, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this]() { cbb_productChange(); });
}

// Returns the settings' own list, not a copy: what loadCondition appends here changes the
// settings. Adding an element can move the others, so pointers from findFoil must not be used
// after that.
std::vector<MM::Foils> & Tfrm_KCFoilAdaptiveParamsFrame::products() {
    return m_dependent ? SimServices::config().adaptiveFoilsTwoFunctions
                       : SimServices::config().adaptiveFoilsOneFunction;
}

int Tfrm_KCFoilAdaptiveParamsFrame::captionWidth() {
    return grp_parameter->captionColumnWidth();
}

MM::Foils * Tfrm_KCFoilAdaptiveParamsFrame::findFoil(const std::string & name) {
    return FoilProducts::find(products(), name);
}

// Since grp_chart is the same box as grp_parameter, hiding it also hides the product list in it.
// The direction buttons appear only for a direction-dependent frame, whatever the caller passes.
void Tfrm_KCFoilAdaptiveParamsFrame::showCurveGroups(bool on) {
    grp_chart->setVisible(on);
    grp_installation->setVisible(on && m_dependent);
}

// Empties the kept points and the graphs together, as both must hold the same data. It does not
// replot, so the drawing changes only with the next replot.
void Tfrm_KCFoilAdaptiveParamsFrame::clearSeries() {
    sdPlusPoints.clear();
    sdMinusPoints.clear();
    lnsrs_sdPlus->data()->clear();
    lnsrs_sdMinus->data()->clear();
}

// Shows the comment and curves of a product, or an empty selection for null. The guard is closed
// meanwhile and is always open on return, even if the caller had closed it; loadCondition relies
// on this and does not reopen it after the call.
void Tfrm_KCFoilAdaptiveParamsFrame::showProduct(const MM::Foils * p) {
    m_guard = false;
    if (p == nullptr) {
        cbb_productSelection->setCurrentIndex(-1);
        lbl_productComment->clear();
        showCurveGroups(false);
        m_guard = true;
        return;
    }
    lbl_productComment->setText(PLATFORM::qtText(FoilProducts::comment(*p)));
    clearSeries();
    // Humidity is stored as a fraction and drawn in percent, so a point (0.5, 3) becomes (50, 3)
    // in both the kept points and the graph.
    const auto fill = [](const ZBL::LinearSpline & s, std::vector<std::pair<double, double>> & points, QCPGraph * g) {
        for (std::size_t i = 0; i < s.size(); ++i) {
            points.emplace_back(100 * s.x()[i], s.y()[i]);
            g->addData(100 * s.x()[i], s.y()[i]);
        }
    };
    fill(p->functions[MM::Foils::F_SD_PLUS_RH], sdPlusPoints, lnsrs_sdPlus);
    if (m_dependent)
        fill(p->functions[MM::Foils::F_SD_MINUS_RH], sdMinusPoints, lnsrs_sdMinus);
    // The axis leaves a tenth of headroom above the highest point of both curves: a top of 5 m
    // gives a range of 0 to 5.5. With no points, or only zeros, the range is 0 to 1, as a range of
    // zero height could not be drawn.
    double top = 0;
    for (const auto & v : sdPlusPoints)
        top = std::max(top, v.second);
    for (const auto & v : sdMinusPoints)
        top = std::max(top, v.second);
    chart_sdCurves->yAxis->setRange(0, top > 0 ? top * 1.1 : 1);
    chart_sdCurves->replot();
    showCurveGroups(true);
    m_guard = true;
}

void Tfrm_KCFoilAdaptiveParamsFrame::cbb_productChange() {
    // A true m_guard means that changes are handled; false means that the code itself is moving
    // the selection.
    if (m_guard)
        showProduct(findFoil(PLATFORM::modelText(cbb_productSelection->currentText())));
}

// Tells whether a product still describes the condition exactly, by name, curves, weight factors
// and the scaling values that are set. A false result makes loadCondition create a separate
// product instead of silently replacing the condition's data with the product's.
bool Tfrm_KCFoilAdaptiveParamsFrame::foilMatchesCondition(const MM::Foils & p, const MorContactCond & c) const {
    if (FoilProducts::name(p) != c.foilName || !sameSpline(p.functions[MM::Foils::F_SD_PLUS_RH], c.functions[K::F_SD_POS]))
        return false;
    if (p.weightFactorPos != c.para[K::CP_WEIGHT_FACTOR_POS].value)
        return false;
    if (!setMatches(c.para[K::CP_SCALING_A_POS], p.scalingAPos) || !setMatches(c.para[K::CP_SCALING_B_POS], p.scalingBPos) ||
        !setMatches(c.para[K::CP_SCALING_C_POS], p.scalingCPos))
        return false;
    // A product without a curve for the negative direction is judged by its positive side alone.
    if (p.functions[MM::Foils::F_SD_MINUS_RH].empty())
        return true;
    return sameSpline(p.functions[MM::Foils::F_SD_MINUS_RH], c.functions[K::F_SD_NEG]) &&
           p.weightFactorNeg == c.para[K::CP_WEIGHT_FACTOR_NEG].value &&
           setMatches(c.para[K::CP_SCALING_A_NEG], p.scalingANeg) &&
           setMatches(c.para[K::CP_SCALING_B_NEG], p.scalingBNeg) &&
           setMatches(c.para[K::CP_SCALING_C_NEG], p.scalingCNeg);
}

// Selects the product that belongs to the condition. A condition without a foil name takes the
// first product of the list without comparison; a named one must match its product in full, or a
// new product is built from the condition's own data.
void Tfrm_KCFoilAdaptiveParamsFrame::loadCondition(const MorContactCond & c) {
    clearSeries();
    // A copy, because an empty name is replaced below by that of the first product, while
    // c.foilName must still tell that the condition had none.
    std::string name = c.foilName;
    m_guard = false;
    if (name.empty()) {
        cbb_productSelection->setCurrentIndex(0);
        name = PLATFORM::modelText(cbb_productSelection->currentText());
    }
    m_guard = true;
    const MM::Foils * p = findFoil(name);
    if (p != nullptr && (c.foilName.empty() || foilMatchesCondition(*p, c))) {
        // Closed so that setCurrentIndex does not call showProduct through the signal; the direct
        // call that follows does it once and opens the guard again.
        m_guard = false;
        cbb_productSelection->setCurrentIndex(cbb_productSelection->findText(PLATFORM::qtText(name)));
        showProduct(p);
    }
    else {
        // Fewer than two points make no curve, so no product is created from them. The selection
        // is cleared and the direction buttons keep their state.
        if (c.functions[K::F_SD_POS].size() < 2) {
            m_guard = false;
            cbb_productSelection->setCurrentIndex(-1);
            m_guard = true;
            return;
        }
        MM::Foils product;
        // The condition's name may already belong to a product with other data. A free name keeps
        // the two apart, which matters because products are looked up by name.
        product.name.setString(FoilProducts::freeName(products(), c.foilName), "en");
        product.functions[MM::Foils::F_SD_PLUS_RH] = c.functions[K::F_SD_POS];
        product.weightFactorPos = c.para[K::CP_WEIGHT_FACTOR_POS].value;
        const ZBL::Parameter & sd = c.para[K::CP_VAPDIFFRES];
        // Without a set resistance, the sd-value is taken from the first point of the positive
        // curve. The size check above ensures that this point exists.
        product.sdValue = !sd.name.empty() ? sd.get_value(ZBL::Unit("m")) : c.functions[K::F_SD_POS].y().front();
        // Copies set parameters only, so an unset one leaves the new product's default in place.
        const auto take = [](const ZBL::Parameter & para, double & v) {
            if (!para.name.empty())
                v = para.value;
        };
        take(c.para[K::CP_SCALING_A_POS], product.scalingAPos);
        take(c.para[K::CP_SCALING_B_POS], product.scalingBPos);
        take(c.para[K::CP_SCALING_C_POS], product.scalingCPos);
        if (m_dependent) {
            product.functions[MM::Foils::F_SD_MINUS_RH] = c.functions[K::F_SD_NEG];
            product.weightFactorNeg = c.para[K::CP_WEIGHT_FACTOR_NEG].value;
            take(c.para[K::CP_SCALING_A_NEG], product.scalingANeg);
            take(c.para[K::CP_SCALING_B_NEG], product.scalingBNeg);
            take(c.para[K::CP_SCALING_C_NEG], product.scalingCNeg);
        }
        // From here on p may point to moved memory and must not be used; the new product is
        // reached through back().
        products().push_back(product);
        m_guard = false;
        cbb_productSelection->setEnabled(true);
        cbb_productSelection->addItem(PLATFORM::qtText(FoilProducts::name(product)));
        cbb_productSelection->setCurrentIndex(cbb_productSelection->count() - 1);
        showProduct(&products().back());
    }
    if (c.sdPositiveDirection)
        rb_positiveDir->setChecked(true);
    else
        rb_negativeDir->setChecked(true);
}

// Writes the selected product into the condition. Type, kind, the three barrier values and the
// foil name are written before the product is checked, so a false result leaves a partly changed
// condition. checkValues makes use of this by storing into a temporary one.
bool Tfrm_KCFoilAdaptiveParamsFrame::storeCondition(MorContactCond & c) {
    c.condition = K::FOIL_ADAPTIVE;
    c.kind = m_dependent ? K::DIRECTION_DEPENDENT : K::DIRECTION_INDEPENDENT;
    // A resistance of 1e50 acts as a barrier: no liquid water, air or salt passes the foil, only
    // vapour.
    c.para[K::CP_WATCONDRES].set(KeywordList::Keyword(PARA_ENUM, K::CP_WATCONDRES), "1e50 m/s");
    c.para[K::CP_AIRCONVRES].set(KeywordList::Keyword(PARA_ENUM, K::CP_AIRCONVRES), "1e50 m/s");
    c.para[K::CP_SALDIFFRES].set(KeywordList::Keyword(PARA_ENUM, K::CP_SALDIFFRES), "1e50 m2/s");
    const std::string name = cbb_productSelection->currentIndex() < 0
                             ? std::string() : PLATFORM::modelText(cbb_productSelection->currentText());
    const MM::Foils * p = name.empty() ? nullptr : findFoil(name);
    c.foilName = name;
    if (p == nullptr)
        return false;
    c.para[K::CP_VAPDIFFRES].set(p->sdValue, ZBL::Unit("m"));
    if (p->functions[MM::Foils::F_SD_PLUS_RH].empty())
        return false;
    c.functions[K::F_SD_POS] = p->functions[MM::Foils::F_SD_PLUS_RH];
    setDash(c.para[K::CP_WEIGHT_FACTOR_POS], K::CP_WEIGHT_FACTOR_POS, p->weightFactorPos);
    c.sdPositiveDirection = rb_positiveDir->isChecked();
    // Takes the index of the first of three scaling parameters and relies on A, B and C following
    // each other in the enum. If one value is not zero, all three are written, so 0, 0.5, 0 stores
    // the zeros too. If all are zero, the three are cleared, which removes values left from a
    // product stored earlier.
    const auto scaling = [&c](int a, double va, double vb, double vc) {
        if (va != 0 || vb != 0 || vc != 0) {
            setDash(c.para[a], a, va);
            setDash(c.para[a + 1], a + 1, vb);
            setDash(c.para[a + 2], a + 2, vc);
        }
        else
            for (int i = a; i < a + 3; ++i)
                c.para[i].clear();
    };
    scaling(K::CP_SCALING_A_POS, p->scalingAPos, p->scalingBPos, p->scalingCPos);
    if (m_dependent) {
        // The positive side has already been written when this fails.
        if (p->functions[MM::Foils::F_SD_MINUS_RH].empty())
            return false;
        c.functions[K::F_SD_NEG] = p->functions[MM::Foils::F_SD_MINUS_RH];
        setDash(c.para[K::CP_WEIGHT_FACTOR_NEG], K::CP_WEIGHT_FACTOR_NEG, p->weightFactorNeg);
        scaling(K::CP_SCALING_A_NEG, p->scalingANeg, p->scalingBNeg, p->scalingCNeg);
    }
    return true;
}

// Checks what would be stored rather than the controls, by running storeCondition on a temporary
// condition.
bool Tfrm_KCFoilAdaptiveParamsFrame::checkValues() {
    errorText.clear();
    MorContactCond probe;
    // The result can be ignored: when a product or curve is missing, the function is not filled
    // and the size checks below report it.
    storeCondition(probe);
    if (probe.functions[K::F_SD_POS].size() < 2)
        errorText += "sd(phi) spline for positve direction contains less than 2 entries.\n";
    if (probe.kind == K::DIRECTION_DEPENDENT && probe.functions[K::F_SD_NEG].size() < 2)
        errorText += "sd(phi) spline for negative direction contains less than 2 entries.\n";
    return errorText.empty();
}

} // namespace MORVENA
