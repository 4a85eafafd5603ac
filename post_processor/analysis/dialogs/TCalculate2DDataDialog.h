#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_TCALCULATE2DDATADIALOG_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_TCALCULATE2DDATADIALOG_H

#include <memory>
#include <vector>

#include "platform/gui/ModalForm.h"
#include "post_processor/analysis/dialogs/DataSetCalculator.h"
#include "post_processor/data/ObjectDim2D.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace PLATFORM {
class HintOverride;
struct HintInfo;
class MessageBoxes;
class ModalRunner;
class SettingsStore;
class StringGrid;
}

/*! The data-set calculator: new time series from the time series of the
    data manager, made by its derivations, on three pages: the sum of
    several marked series of equal length ("Add up data"), one series
    combined with a number or transformed by a function ("One Series
    Calc"), and the difference, sum or a climate quantity of two series
    ("Two Series Calc"). The last operator and value are kept in the
    settings store (section "CalculateDialog"). */
class TCalculate2DDataDialog : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    /*! \a settings may be null: nothing is then read or stored. */
    TCalculate2DDataDialog(QWidget * owner, DimDataManager & dataManager, PLATFORM::MessageBoxes & boxes,
                           PLATFORM::ModalRunner & runner, PLATFORM::SettingsStore * settings);
    /*! Puts the application's previous hint handling back. */
    ~TCalculate2DDataDialog() override;

    /*! Shows the dialog for chart \a chartIndex; the result kind
        (DataSetCalculator::ResultKind) and the ids made in \a newIds. 0
        without showing anything when there is no time series. */
    int Execute(int chartIndex, std::vector<int> & newIds);

    void formShow() override;
    /*! Stores the operator and the value; refuses while the value is no
        number. */
    bool closeQuery(int result) override;

    /*! Refills the operator list for the series \a data (null: none, which
        also reads the stored operator and value). */
    void fillOperatorList(const Dim2DOutp * data);
    void updateOneSeriesPage();
    void checkTwoSeriesUnits();
    /*! Model number of the chosen two-series operation. */
    int selectedTwoSeriesModel() const;
    /*! What item \a index of one of the three series lists stands for (the
        time series and whether the chart the dialog was opened for shows
        it); null outside the list. The items' objects live until the
        modal run ends. */
    const morvena_data::Calculate::ObjectDim2D * itemObject(const QComboBox * box, int index) const;
    /*! When the creator of the new data set \a id left a warning, asks
        whether to go on with it (Yes and No); on No the data set is removed
        again. True when the dialog goes on with the data set. */
    bool confirmCreatorWarning(int id);
    /*! The operator code of the selected item; -1 when none. */
    int selectedOperator() const;
    int resultKind() const { return m_resultKind; }
    /*! The application's hint handling while the dialog exists: a combo
        box shows its current text, a row of the add-up grid its file name
        ("Filename" over the head row), both shown after 200 ms and for
        4000 ms; no hint where the mouse is over no row. Other controls keep
        their own hints. */
    const PLATFORM::HintOverride & hints() const { return *m_hints; }
    const DataSetCalculator & calculator() const { return m_calc; }

    QTabWidget *            pgc_calculation;
    QWidget *               ts_addUpData;
    QWidget *               ts_oneSeriesCalc;
    QWidget *               ts_twoSeriesCalc;
    QPushButton *           btn_Cancel;

    QLabel *                CheckImage;
    QLabel *                Label1;
    PLATFORM::StringGrid *  strngrd_dataList;
    QPushButton *           btn_OkAddUp;

    QGroupBox *             SelectionGroupBox;
    QComboBox *             cbb_Data1C;
    QRadioButton *          XRadioButton;
    QRadioButton *          YRadioButton;
    QLabel *                lbl_dataName;
    QLabel *                lbl_Parameter1C;
    QLabel *                lbl_Unit1C;
    QLabel *                lbl_Value1C;
    QGroupBox *             CalculationGroupBox;
    QComboBox *             cbb_CalcOperatorList;
    QLineEdit *             edt_Value;
    QLabel *                ValueCaptLabel;
    QLabel *                CalcDescriptionLabel;
    QLabel *                OperatLabel;
    QLabel *                ValueValueLabel;
    QLabel *                lbl_UnitOPOne;
    QPushButton *           btn_OkOneSeriesCalc;

    QGroupBox *             GroupBox1;
    QComboBox *             cbb_2SeriesCalcData1;
    QComboBox *             cbb_2SeriesCalcData2;
    QLabel *                lbl_Param2C1;
    QLabel *                lbl_Unit2C1;
    QLabel *                lbl_ValNum2C1;
    QLabel *                lbl_Param2C2;
    QLabel *                lbl_Unit2C2;
    QLabel *                lbl_ValNum2C2;
    QLabel *                lbl_2SeriesErrorDesc;
    QGroupBox *             grp_Operation;
    QRadioButton *          RadioButtonDifference;
    QRadioButton *          RadioButtonSum;
    QRadioButton *          rb_vaporPressure;
    QRadioButton *          rb_absoluteMoisture;
    QRadioButton *          rb_dewPoint;
    QPushButton *           btn_OkTwoSeriesCalc;
    QPushButton *           btn_help;

private:
    void buildAddUpPage();
    void buildOneSeriesPage();
    void buildTwoSeriesPage();
    void fillLists(int chartIndex);

    void strngrd_dataListDblClick();
    void btn_OkAddUpClick();
    void ts_oneSeriesCalcShow();
    void showOneSeriesLabels();
    void edt_ValueExit();
    void btn_OkOneSeriesCalcClick();
    void ts_twoSeriesCalcShow();
    void showTwoSeriesLabels(QComboBox * box, QLabel * parameter, QLabel * unit, QLabel * count);
    void btn_OkTwoSeriesCalcClick();
    void btn_helpClick();
    void pgc_calculationChange();

    /*! The hint decision of hints(); false for controls it leaves alone. */
    bool showHint(PLATFORM::HintInfo & info) const;
    /*! The number in edt_Value; false after telling the user it is none. */
    bool readValue(double & value);
    /*! The number in \a text in the general format of the labels. */
    static QString generalFormat(double value);

    DataSetCalculator           m_calc;
    PLATFORM::MessageBoxes &    m_boxes;
    PLATFORM::ModalRunner &     m_runner;
    PLATFORM::SettingsStore *   m_settings;
    std::vector<int>            m_newDataIds;
    /// the objects the items of the three series lists carry
    std::vector<std::unique_ptr<morvena_data::Calculate::ObjectDim2D>> m_itemObjects;
    int                         m_resultKind = DataSetCalculator::rkNothing;
    bool                        m_filling = false;
    std::unique_ptr<PLATFORM::HintOverride> m_hints;
};

/*! Runs the data-set calculator over \a data for chart \a chartIndex: its
    result kind, the new ids in \a newIds. */
int runCalculateDialog(DimDataManager & data, int chartIndex, std::vector<int> & newIds,
                       PLATFORM::MessageBoxes & boxes, PLATFORM::ModalRunner & runner,
                       PLATFORM::SettingsStore * settings);
/*! The same with the program's message boxes, its modal loop and the
    post-processor's settings (the Analyze menu's "Calculations..."). */
int runCalculateDialog(DimDataManager & data, int chartIndex, std::vector<int> & newIds);

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_TCALCULATE2DDATADIALOG_H
