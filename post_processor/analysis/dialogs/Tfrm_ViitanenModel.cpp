#include "post_processor/analysis/dialogs/Tfrm_ViitanenModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "base/Unit.h"
#include "platform/gui/ModalRunner.h"

namespace {

QComboBox * fixedList(QWidget * parent, const char * name, const QStringList & items, int selected) {
    QComboBox * list = new QComboBox(parent);
    list->setObjectName(name);
    list->addItems(items);
    list->setCurrentIndex(selected);
    return list;
}

QLabel * namedLabel(QWidget * parent, const char * name, const char * text) {
    QLabel * label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

const char * const Tfrm_ViitanenModel::Reference =
    "Hukka A., Viitanen H.: A mathematical model of mould growth on wooden material. Wood Science and "
    "Technology 33 (1999), 475-485.\n"
    "Ojanen T., Viitanen H., Peuhkuri R., Lahdesmaki K., Vinha J., Salminen K.: Mold growth modeling of "
    "building structures using sensitivity classes of materials. Thermal Performance of the Exterior "
    "Envelopes of Whole Buildings XI, Clearwater Beach, 2010.";

Tfrm_ViitanenModel::Tfrm_ViitanenModel(QWidget * owner, ChartWindowServices & window,
                                       PLATFORM::MessageBoxes & boxes) :
    TwoSeriesDialog(owner, window, boxes, "frm_twoflsel_1")
{
    setObjectName("frm_ViitanenModel");
    setWindowTitle("Mould Prediction with VTT Model");
    // the humidity as a fraction or in %: any unit of that base
    InitFrame(ZBL::Unit("C"), ZBL::Unit("---"), "Temperature", "Relative Humidity", false, 1.0);

    QGroupBox * group = AddModelGroup();
    lbl_material = namedLabel(group, "lbl_material", "Material");
    cbb_material = fixedList(group, "cbb_material",
                             { "very sensitive (pine sapwood)", "sensitive (spruce, wooden board)",
                               "medium resitant (concrete, mineral wool)", "resistant (EPS)" },
                             0);
    lbl_surface = namedLabel(group, "lbl_surface", "Surface");
    cbb_surface = fixedList(group, "cbb_surface", { "very sensitve", "sensitive", "medium resistant", "resistant" }, 0);
    lbl_decline = namedLabel(group, "lbl_decline", "Decline");
    cbb_declineClass = fixedList(group, "cbb_declineClass",
                                 { "short periods (Pine)", "significant relevant decline", "relatively low decline",
                                   "almost no decline" },
                                 3);
    QGridLayout * grid = new QGridLayout(group);
    grid->addWidget(lbl_material, 0, 0);
    grid->addWidget(cbb_material, 0, 1);
    grid->addWidget(lbl_surface, 1, 0);
    grid->addWidget(cbb_surface, 1, 1);
    grid->addWidget(lbl_decline, 2, 0);
    grid->addWidget(cbb_declineClass, 2, 1);
    grid->addWidget(chk_createNewChart, 3, 1);
    grid->setColumnStretch(1, 1);

    AddInfoButton(Reference);
    connect(btn_CreateChart, &QPushButton::clicked, this, [this]() { btn_CreateChartClick(); });
    FitClientArea();
}

void Tfrm_ViitanenModel::Execute(ChartWindowServices & window, PLATFORM::ModalRunner & runner,
                                 PLATFORM::MessageBoxes & boxes) {
    RunModal<Tfrm_ViitanenModel>(window, runner, boxes);
}

void Tfrm_ViitanenModel::btn_CreateChartClick() {
    m_model.MouldIndex(Inputs(), cbb_material->currentIndex() + 1, cbb_surface->currentIndex() + 1,
                       cbb_declineClass->currentIndex() + 1);
    UpdateNewChartBox();
}
