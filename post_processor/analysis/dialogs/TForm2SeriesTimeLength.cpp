#include "post_processor/analysis/dialogs/TForm2SeriesTimeLength.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/gui/MessageBoxes.h"
#include "platform/gui/EnterKeyFocus.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/styling/NamedWidget.h"

QGroupBox * TForm2SeriesTimeLength::LimitGroup(int n, QLabel *& minimum, QLabel *& maximum, QLabel *& unit,
                                               QRadioButton *& upper, QRadioButton *& lower, QLineEdit *& limit,
                                               QLabel *& duration, QLabel *& longest) {
    // the captions' names of the second group, as the form has always had them
    const char * captions[2][4] = {{"lbl_1", "lbl_2", "lbl_13", "lbl_18"}, {"lbl_12", "lbl_14", "lbl_16", "lbl_111"}};
    const std::string k = std::to_string(n);
    QGroupBox * group = named(new QGroupBox("Limit", this), ("grp_Limit" + k).c_str());
    minimum = named(new QLabel(group), ("lbl_Minimum" + k).c_str());
    maximum = named(new QLabel(group), ("lbl_Maximum" + k).c_str());
    unit = named(new QLabel(group), ("lbl_Unit" + k).c_str());
    upper = named(new QRadioButton("> Limit", group), ("rb_Upper" + k).c_str());
    lower = named(new QRadioButton("< Limit", group), ("rb_Lower" + k).c_str());
    lower->setChecked(true);
    limit = named(new QLineEdit("0.0", group), ("edt_Limit" + k).c_str());
    duration = named(new QLabel(group), ("lbl_res" + k).c_str());
    longest = named(new QLabel(group), ("lbl_LPeriod" + k).c_str());
    QGridLayout * grid = new QGridLayout(group);
    grid->addWidget(named(new QLabel("Minimum:", group), captions[n - 1][0]), 0, 0);
    grid->addWidget(minimum, 0, 1);
    grid->addWidget(named(new QLabel("Maximum:", group), captions[n - 1][1]), 1, 0);
    grid->addWidget(maximum, 1, 1);
    grid->addWidget(upper, 2, 0);
    grid->addWidget(lower, 3, 0);
    QHBoxLayout * limitRow = new QHBoxLayout;
    limitRow->addWidget(limit);
    limitRow->addWidget(unit);
    grid->addLayout(limitRow, 2, 1, 2, 1);
    grid->addWidget(named(new QLabel("Duration:", group), captions[n - 1][2]), 4, 0);
    grid->addWidget(duration, 4, 1);
    grid->addWidget(named(new QLabel("Longest Period:", group), captions[n - 1][3]), 5, 0);
    grid->addWidget(longest, 5, 1);
    grid->setColumnStretch(1, 1);
    connect(upper, &QRadioButton::clicked, this, [this]() { rb_RBClick(); });
    connect(lower, &QRadioButton::clicked, this, [this]() { rb_RBClick(); });
    connect(limit, &QLineEdit::editingFinished, this, [this]() { edt_LimitExit(); });
    return group;
}

TForm2SeriesTimeLength::TForm2SeriesTimeLength(QWidget * owner, int secondId, int firstId, DimDataManager & data,
                                               PLATFORM::ModalRunner & runner, PLATFORM::MessageBoxes & boxes) :
    PLATFORM::ModalForm(owner),
    m_evaluation(data, secondId, firstId),
    m_runner(runner),
    m_boxes(boxes)
{
    // Enter in any entry takes its value: the dialog works with its values while open
    setTakesValuesLive(true);
    setObjectName("Form2SeriesTimeLength");
    setWindowTitle("Time Area Calculation");

    lbl_Data = named(new QLabel("Data set 1", this), "lbl_Data");
    cbb_Data1 = named(new QComboBox(this), "cbb_Data1");
    lbl_11 = named(new QLabel("Data set 2", this), "lbl_11");
    cbb_Data2 = named(new QComboBox(this), "cbb_Data2");
    for (QComboBox * list : {cbb_Data1, cbb_Data2}) {
        list->setMinimumWidth(420);
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        for (const std::string & item : m_evaluation.items())
            list->addItem(PLATFORM::qtText(item));
    }
    grp_Limit1 = LimitGroup(1, lbl_Minimum1, lbl_Maximum1, lbl_Unit1, rb_Upper1, rb_Lower1, edt_Limit1, lbl_res1,
                            lbl_LPeriod1);
    grp_Limit2 = LimitGroup(2, lbl_Minimum2, lbl_Maximum2, lbl_Unit2, rb_Upper2, rb_Lower2, edt_Limit2, lbl_res2,
                            lbl_LPeriod2);

    grp_SelectionBox = named(new QGroupBox("Selection", this), "grp_SelectionBox");
    lbl_XCaption = named(new QLabel(grp_SelectionBox), "lbl_XCaption");
    edt_XStart = named(new QLineEdit(grp_SelectionBox), "edt_XStart");
    edt_XEnd = named(new QLineEdit(grp_SelectionBox), "edt_XEnd");
    lbl_MaxStart = named(new QLabel(grp_SelectionBox), "lbl_MaxStart");
    lbl_MaxEnd = named(new QLabel(grp_SelectionBox), "lbl_MaxEnd");
    QGridLayout * range = new QGridLayout(grp_SelectionBox);
    range->addWidget(lbl_XCaption, 0, 0, 1, 4);
    range->addWidget(named(new QLabel("Begin", grp_SelectionBox), "lbl_15"), 1, 0);
    range->addWidget(edt_XStart, 1, 1);
    range->addWidget(named(new QLabel("Min", grp_SelectionBox), "lbl_4"), 1, 2);
    range->addWidget(lbl_MaxStart, 1, 3);
    range->addWidget(named(new QLabel("End", grp_SelectionBox), "lbl_110"), 2, 0);
    range->addWidget(edt_XEnd, 2, 1);
    range->addWidget(named(new QLabel("Max", grp_SelectionBox), "lbl_19"), 2, 2);
    range->addWidget(lbl_MaxEnd, 2, 3);

    grp_1 = named(new QGroupBox(this), "grp_1");
    lbl_Result = named(new QLabel(grp_1), "lbl_Result");
    lbl_LPeriod = named(new QLabel(grp_1), "lbl_LPeriod");
    QGridLayout * common = new QGridLayout(grp_1);
    common->addWidget(named(new QLabel("Total duration:", grp_1), "lbl_3"), 0, 0);
    common->addWidget(lbl_Result, 0, 1);
    common->addWidget(named(new QLabel("Longest Period", grp_1), "lbl_17"), 1, 0);
    common->addWidget(lbl_LPeriod, 1, 1);
    common->setColumnStretch(1, 1);

    grp_Options = named(new QGroupBox(this), "grp_Options");
    chk_cyclic = named(new QCheckBox("Cyclic", grp_Options), "chk_cyclic");
    (new QVBoxLayout(grp_Options))->addWidget(chk_cyclic);

    btn_Ok = named(new QPushButton("OK", this), "btn_Ok");
    btn_Ok->setDefault(true);
    btn_Cancel = named(new QPushButton("Cancel", this), "btn_Cancel");

    QGridLayout * layout = new QGridLayout(this);
    layout->addWidget(lbl_Data, 0, 0);
    layout->addWidget(cbb_Data1, 1, 0);
    layout->addWidget(lbl_11, 0, 1);
    layout->addWidget(cbb_Data2, 1, 1);
    layout->addWidget(grp_Limit1, 2, 0);
    layout->addWidget(grp_Limit2, 2, 1);
    layout->addWidget(grp_SelectionBox, 3, 0);
    QVBoxLayout * right = new QVBoxLayout;
    right->addWidget(grp_1);
    right->addWidget(grp_Options);
    layout->addLayout(right, 3, 1);
    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_Ok);
    buttons->addWidget(btn_Cancel);
    layout->addLayout(buttons, 4, 0, 1, 2);

    connect(cbb_Data1, QOverload<int>::of(&QComboBox::activated), this, [this](int) { cbb_Data1Change(); });
    connect(cbb_Data2, QOverload<int>::of(&QComboBox::activated), this, [this](int) { cbb_Data2Change(); });
    connect(edt_XStart, &QLineEdit::editingFinished, this, [this]() { edt_XStartExit(); });
    connect(edt_XEnd, &QLineEdit::editingFinished, this, [this]() { edt_XEndExit(); });
    connect(chk_cyclic, &QCheckBox::clicked, this, [this]() { chk_cyclicClick(); });
    // Enter in a limit or a time leaves the edit and comes back, so its exit
    // handling recomputes; it does not press OK
    for (QLineEdit * edit : {edt_Limit1, edt_Limit2, edt_XStart, edt_XEnd})
        PLATFORM::EnterKeyFocus::install(edit, chk_cyclic);
    connect(btn_Ok, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });
    connect(btn_Cancel, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrCancel); });

    if (!m_evaluation.valid()) {
        m_boxes.messageDlg("No 2D data set exiting.", PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return;
    }
    cbb_Data2->setVisible(m_evaluation.secondListShown());
    lbl_11->setVisible(m_evaluation.secondListShown());
    cbb_Data1->setCurrentIndex(m_evaluation.firstItem());
    cbb_Data2->setCurrentIndex(m_evaluation.secondItem());
    grp_Limit2->setVisible(m_evaluation.hasSecond());
    lbl_XCaption->setText(PLATFORM::qtText(m_evaluation.timeCaption()));
    ShowRange();
    Update();
}

int TForm2SeriesTimeLength::Execute() {
    if (!m_evaluation.valid())
        return 2;
    return m_runner.run(*this) == PLATFORM::mrOk ? 1 : 2;
}

void TForm2SeriesTimeLength::ShowRange() {
    lbl_MaxStart->setText(PLATFORM::qtText(m_evaluation.minTimeText()));
    lbl_MaxEnd->setText(PLATFORM::qtText(m_evaluation.maxTimeText()));
    edt_XStart->setText(PLATFORM::qtText(m_evaluation.startText()));
    edt_XEnd->setText(PLATFORM::qtText(m_evaluation.endText()));
}

void TForm2SeriesTimeLength::Update() {
    m_evaluation.side1.limitText = edt_Limit1->text().toStdString();
    m_evaluation.side1.lower = rb_Lower1->isChecked();
    m_evaluation.side2.limitText = edt_Limit2->text().toStdString();
    m_evaluation.side2.lower = rb_Lower2->isChecked();
    m_evaluation.cyclic = chk_cyclic->isChecked();
    // the whole name of each series where the list cuts it off
    cbb_Data1->setToolTip(cbb_Data1->currentText());
    cbb_Data2->setToolTip(cbb_Data2->currentText());
    std::string errorText;
    const bool computed = m_evaluation.update(errorText);
    const TimeAreaEvaluation::Side & s1 = m_evaluation.side1;
    const TimeAreaEvaluation::Side & s2 = m_evaluation.side2;
    lbl_Minimum1->setText(PLATFORM::qtText(s1.minimum));
    lbl_Maximum1->setText(PLATFORM::qtText(s1.maximum));
    lbl_Unit1->setText(PLATFORM::qtText(s1.unit));
    if (m_evaluation.hasSecond()) {
        lbl_Minimum2->setText(PLATFORM::qtText(s2.minimum));
        lbl_Maximum2->setText(PLATFORM::qtText(s2.maximum));
        lbl_Unit2->setText(PLATFORM::qtText(s2.unit));
    }
    if (!computed) {
        m_boxes.messageDlg(errorText, PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return;
    }
    if (m_evaluation.hasSecond()) {
        lbl_res1->setText(PLATFORM::qtText(s1.duration));
        lbl_LPeriod1->setText(PLATFORM::qtText(s1.longestPeriod));
        lbl_res2->setText(PLATFORM::qtText(s2.duration));
        lbl_LPeriod2->setText(PLATFORM::qtText(s2.longestPeriod));
    }
    lbl_Result->setText(PLATFORM::qtText(m_evaluation.totalDuration()));
    lbl_LPeriod->setText(PLATFORM::qtText(m_evaluation.longestPeriod()));
}

void TForm2SeriesTimeLength::cbb_Data1Change() {
    m_evaluation.chooseFirst(cbb_Data1->currentIndex());
    lbl_XCaption->setText(PLATFORM::qtText(m_evaluation.timeCaption()));
    ShowRange();
    Update();
}

void TForm2SeriesTimeLength::cbb_Data2Change() {
    m_evaluation.chooseSecond(cbb_Data2->currentIndex());
    grp_Limit2->setVisible(m_evaluation.hasSecond());
    Update();
}

void TForm2SeriesTimeLength::rb_RBClick() {
    Update();
}

void TForm2SeriesTimeLength::edt_LimitExit() {
    Update();
}

void TForm2SeriesTimeLength::edt_XStartExit() {
    m_evaluation.setStartText(edt_XStart->text().toStdString());
    edt_XStart->setText(PLATFORM::qtText(m_evaluation.startText()));
    Update();
}

void TForm2SeriesTimeLength::edt_XEndExit() {
    m_evaluation.setEndText(edt_XEnd->text().toStdString());
    edt_XEnd->setText(PLATFORM::qtText(m_evaluation.endText()));
    Update();
}

void TForm2SeriesTimeLength::chk_cyclicClick() {
    Update();
}
