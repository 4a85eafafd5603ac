#ifndef POST_PROCESSOR_STYLING_TAXISSTYLEDIALOG_H
#define POST_PROCESSOR_STYLING_TAXISSTYLEDIALOG_H

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/ModalForm.h"
#include "post_processor/chart_model/TChartPenDocument.h"
#include "post_processor/styling/AxisStyleSession.h"
#include "post_processor/styling/DateTimeLocale.h"

class CAxisInformation;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QButtonGroup;
class TFrame_Font;
class TFrame_TChartPen;

namespace PLATFORM {
class ModalRunner;
}

/*! "Axis-Style": edits one axis of a chart (scaling, unit, title, the six
    pens with the tick lengths, labels, value and date-time label formats)
    through an AxisStyleSession. Scaling changes reach the chart at once;
    Cancel sets record and axis back; fonts, labels, the number format,
    the automatic minor count and the tick lengths are applied on OK. */
class TAxisStyleDialog : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    /*! Over \a record (bound to a chart axis and a data layer). The letters
        of the date-time description come from \a locale; a locale failure
        is shown and thrown as DateTimeLocale::LocalesReadError. \a fontNames
        replaces the screen's fonts (tests). */
    TAxisStyleDialog(QWidget * owner, CAxisInformation & record, PLATFORM::ModalRunner & runner,
                     const DateTimeLocale & locale, const std::vector<std::string> & fontNames = {});
    ~TAxisStyleDialog() override;

    /*! Runs the dialog; answers whether the chart changed. An axis that
        shows no data is not shown (false). */
    bool Execute();
    /*! Fills every control from the record and the axis. */
    void UpdateView();

    /*! Edits the title of the record's axis through the line-text dialog;
        true when it changed something. */
    static bool EditAxisTitle(CAxisInformation & record, bool depth, PLATFORM::ModalRunner & runner,
                              QWidget * owner = nullptr);

    AxisStyleSession & Session() { return m_session; }
    const DateTimeLocale::Letters & Letters() const { return m_letters; }

    QTabWidget *        pgc_Main;
    // Scale
    QLineEdit *         MaxEdit;
    QLineEdit *         MinEdit;
    QLineEdit *         IncrementEdit;
    QCheckBox *         MaxAutoCheck;
    QCheckBox *         MinAutoCheck;
    QSpinBox *          MinorSpin;
    QCheckBox *         AutoMinorCountCheck;
    QCheckBox *         LogCheck;
    QCheckBox *         InvertCheck;
    QCheckBox *         chk_DateTime;
    QCheckBox *         chk_SqrtTime;
    QCheckBox *         GlobMaxMinCheck;
    QListWidget *       DateTimeListBox;
    QGroupBox *         grp_UnitChange;
    QLabel *            lbl_Unit;
    QComboBox *         UnitComboList;
    // Title
    QLineEdit *         edt_Title;
    QGroupBox *         rg_TitleAngle;
    TFrame_Font *       frm_fnt_Title;
    QSpinBox *          TitleSizeSpin;
    // Grid Style and Axis Lines
    TFrame_TChartPen *  frm_tchrtpn_MinorGrid;
    TFrame_TChartPen *  frm_tchrtpn_MajorGrid;
    QTabWidget *        pgc_AxisLines;
    TFrame_TChartPen *  frm_tchrtpn_AxisLine;
    TFrame_TChartPen *  frm_tchrtpn_MinorTicks;
    TFrame_TChartPen *  frm_tchrtpn_MajorTicks;
    TFrame_TChartPen *  frm_tchrtpn_InnerTicks;
    QSpinBox *          spedt_OuterTicks;
    QSpinBox *          spedt_InnerTicks;
    QSpinBox *          spedt_MinorTicks;
    QLabel *            img_AxisLines;
    // Labels
    QLineEdit *         LabelValueFormatEdit;
    TFrame_Font *       frm_fnt_Labels;
    QGroupBox *         LabelAngleBox;
    QSpinBox *          LabelSizeSpin;
    QCheckBox *         LabelsVisibleCheck;
    // Value Label Format
    QGroupBox *         FormatGroupBox;
    // DateTime Label Format
    QLineEdit *         DateTimeEdit;
    QDateTimeEdit *     ZeroPointPicker;
    QLabel *            lbl_Year;
    QLabel *            lbl_Month;
    QLabel *            lbl_Day;
    QLabel *            lbl_hour;
    QLabel *            lbl_minute;
    QLabel *            lbl_second;

    QPushButton *       OKButton;
    QPushButton *       CancelButton;

private:
    QWidget * buildScaleTab();
    QWidget * buildTitleTab(const std::vector<std::string> & fontNames);
    QWidget * buildGridTab();
    QWidget * buildAxisLinesTab();
    QWidget * buildLabelsTab(const std::vector<std::string> & fontNames);
    QWidget * buildValueFormatTab();
    QWidget * buildDateTimeTab();
    void fillUnits();
    void drawAxisPreview();
    void limitEdited(QLineEdit * edit, int which);
    void tickLengthEdited();
    void applyOnOk();

    PLATFORM::ModalRunner &         m_runner;
    AxisStyleSession                m_session;
    DateTimeLocale::Letters         m_letters;
    std::vector<std::unique_ptr<ChartPenDocument>> m_penDocuments;
    QButtonGroup *                  m_titleAngles;
    QButtonGroup *                  m_labelAngles;
    int                             m_valueTab = -1;
    int                             m_dateTimeTab = -1;
    bool                            m_ready = false;
    bool                            m_filling = false;
};

#endif // POST_PROCESSOR_STYLING_TAXISSTYLEDIALOG_H
