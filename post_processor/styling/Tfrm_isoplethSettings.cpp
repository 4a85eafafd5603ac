/*
 * Builds the six isopleth rows and keeps the check boxes, the time labels and the data set in
 * step. A click on a box goes to chk_isoplethClick(), which tells the embedding dialog and then
 * refreshes the times. SetSettings() and GetSettings() carry the box states from and to an
 * IsoplethSettings object. The index 0..5 links a box, its label and its isopleth, so the arrays
 * of names, texts and widgets must keep the same order.
 */
#include "post_processor/styling/Tfrm_isoplethSettings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

#include "platform/NumberText.h"
#include "platform/gui/QtConversions.h"
#include "post_processor/chart_model/IsoplethSettings.h"
#include "post_processor/styling/IsoplethExposure.h"

namespace {

QLabel * namedLabel(QWidget * parent, const char * name, const char * text) {
    QLabel * label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

Tfrm_isoplethSettings::Tfrm_isoplethSettings(QWidget * owner) :
    QFrame(owner),
    lbl_1(namedLabel(this, "lbl_1", "Isopleths for contaminated surface")),
    lbl_2(namedLabel(this, "lbl_2", "Accumulated time above isopleth"))
{
    setObjectName("frm_isoplethSettings");
    QFont arial("Arial");
    arial.setPixelSize(18);
    setFont(arial);
    setMinimumSize(590, 210);

    static const char * const boxNames[6] = { "chk_OneDay", "chk_TwoDays", "chk_4Days", "chk_8Days", "chk_16Days",
                                              "chk_LIM" };
    static const char * const boxTexts[6] = { "One Day", "Two Days", "4 Days", "8 Days", "16 Days",
                                              "Limit for germination" };
    static const char * const timeNames[6] = { "lbl_timeOne", "lbl_timeTwo", "lbl_time4", "lbl_time8", "lbl_time16",
                                               "lbl_timeLIM" };
    QGridLayout * grid = new QGridLayout(this);
    grid->addWidget(lbl_1, 0, 0);
    grid->addWidget(lbl_2, 0, 1);
    for (int i = 0; i < 6; ++i) {
        m_boxes[i] = new QCheckBox(boxTexts[i], this);
        m_boxes[i]->setObjectName(boxNames[i]);
        m_boxes[i]->setProperty("tag", i);
        m_times[i] = namedLabel(this, timeNames[i], "");
        // Row 0 holds the two headings, so box 0 sits in row 1 and box 5 in row 6; the empty row 7
        // takes the spare height.
        grid->addWidget(m_boxes[i], i + 1, 0);
        grid->addWidget(m_times[i], i + 1, 1);
        QCheckBox * box = m_boxes[i];
        // clicked() is raised by the user and not by setChecked(), so filling the boxes from code
        // does not run the handler.
        connect(box, &QCheckBox::clicked, this, [this, box]() { chk_isoplethClick(box); });
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(7, 1);
    // The named members are second pointers to the same widgets, not further ones.
    chk_OneDay = m_boxes[0];
    chk_TwoDays = m_boxes[1];
    chk_4Days = m_boxes[2];
    chk_8Days = m_boxes[3];
    chk_16Days = m_boxes[4];
    chk_LIM = m_boxes[5];
    lbl_timeOne = m_times[0];
    lbl_timeTwo = m_times[1];
    lbl_time4 = m_times[2];
    lbl_time8 = m_times[3];
    lbl_time16 = m_times[4];
    lbl_timeLIM = m_times[5];

    EnableBoxes(false);
    ShowTimes();
}

void Tfrm_isoplethSettings::EnableBoxes(bool enabled) {
    for (QCheckBox * box : m_boxes) {
        box->setEnabled(enabled);
        if (!enabled)
            box->setChecked(false);
    }
}

// Times already on display stay as they are until ShowTimes() runs or a box is clicked.
void Tfrm_isoplethSettings::SetData(Dim2DOutp * data, double timeStep) {
    m_data = data;
    m_timeStep = timeStep;
}

void Tfrm_isoplethSettings::SetSettings(Dim2DOutp * data, const IsoplethSettings & settings) {
    m_data = data;
    m_timeStep = settings.GetTimeStep();
    // Unchecks the boxes first, so that without a data set no line of earlier settings stays
    // checked.
    EnableBoxes(false);
    if (m_data == nullptr) {
        ShowTimes();
        return;
    }
    m_eventsEnabled = false;
    for (int i = 0; i < 6; ++i)
        m_boxes[i]->setChecked(settings.IsShown(i));
    EnableBoxes(true);
    m_eventsEnabled = true;
    ShowTimes();
}

void Tfrm_isoplethSettings::GetSettings(IsoplethSettings & settings) const {
    // Whatever the caller's object held is dropped, including its time step.
    settings = IsoplethSettings();
    for (int i = 0; i < 6; ++i)
        settings.SetShown(IsoplethExposure::SubstrateClass, i, m_boxes[i]->isChecked());
}

double Tfrm_isoplethSettings::AccumulatedTime(int number) const {
    return m_data == nullptr ? 0.0 : IsoplethExposure::AccumulatedTime(*m_data, number, m_timeStep);
}

void Tfrm_isoplethSettings::ShowTimes() {
    for (int i = 0; i < 6; ++i) {
        if (m_boxes[i]->isChecked() && m_data != nullptr)
            m_times[i]->setText(PLATFORM::qtText(PLATFORM::FloatToStr(AccumulatedTime(i)) + " h"));
        else
            m_times[i]->clear();
    }
}

void Tfrm_isoplethSettings::chk_isoplethClick(QCheckBox * box) {
    // The event comes before ShowTimes(), so times are computed after the dialog has reacted, with
    // any data set or time step it has stored meanwhile.
    if (OnIsopleth && m_eventsEnabled)
        OnIsopleth(this, box);
    ShowTimes();
}
