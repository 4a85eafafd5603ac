#ifndef POST_PROCESSOR_STYLING_TFRM_ISOPLETHSETTINGS_H
#define POST_PROCESSOR_STYLING_TFRM_ISOPLETHSETTINGS_H

#include <functional>

#include <QFrame>

class Dim2DOutp;
class IsoplethSettings;
class QCheckBox;
class QLabel;

/*! Switches the germination isopleths of substrate class 1 on and off and
    shows, per switched-on isopleth, how long the climate of the data set
    (relative humidity over temperature) lay above it. The six boxes carry
    their isopleth number 0..5 as the property "tag". The dialog that
    embeds the frame reacts to the boxes through the isopleth event. */
class Tfrm_isoplethSettings : public QFrame {
    Q_OBJECT
public:
    typedef std::function<void(Tfrm_isoplethSettings * frame, QCheckBox * box)> IsoplethEvent;

    explicit Tfrm_isoplethSettings(QWidget * owner = nullptr);

    /*! Enables or disables the six boxes; disabling also unchecks them. */
    void EnableBoxes(bool enabled);
    /*! Stores the data set (not owned) and the time step in hours per
        value; changes no control. */
    void SetData(Dim2DOutp * data, double timeStep);
    /*! Stores the data set and the settings' time step; with a data set
        the boxes show the settings' lines of substrate class 1 (without
        calling the event) and are enabled, without one they are unchecked
        and disabled. */
    void SetSettings(Dim2DOutp * data, const IsoplethSettings & settings);
    /*! Fresh settings (everything off, time step 1.0) with the lines of
        substrate class 1 set from the boxes. */
    void GetSettings(IsoplethSettings & settings) const;
    /*! Hours above isopleth \a number (0 without a data set). */
    double AccumulatedTime(int number) const;
    /*! Each checked box's label shows its accumulated time and " h" when a
        data set is set; the other labels are empty. */
    void ShowTimes();

    double TimeStep() const { return m_timeStep; }
    Dim2DOutp * Data() const { return m_data; }

    IsoplethEvent   OnIsopleth;

    QLabel *        lbl_1;
    QCheckBox *     chk_OneDay;
    QCheckBox *     chk_TwoDays;
    QCheckBox *     chk_4Days;
    QCheckBox *     chk_8Days;
    QCheckBox *     chk_16Days;
    QCheckBox *     chk_LIM;
    QLabel *        lbl_2;
    QLabel *        lbl_timeOne;
    QLabel *        lbl_timeTwo;
    QLabel *        lbl_time4;
    QLabel *        lbl_time8;
    QLabel *        lbl_time16;
    QLabel *        lbl_timeLIM;

private:
    void chk_isoplethClick(QCheckBox * box);

    QCheckBox *     m_boxes[6];
    QLabel *        m_times[6];
    double          m_timeStep = 1.0;
    Dim2DOutp *     m_data = nullptr;
    bool            m_eventsEnabled = true;
};

#endif // POST_PROCESSOR_STYLING_TFRM_ISOPLETHSETTINGS_H
