#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_TSELECTCUTLINEFORM_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_TSELECTCUTLINEFORM_H

#include "platform/gui/ModalForm.h"
#include "post_processor/chart_data/dialogs/CutLineSelection.h"

class ChartWindowServices;
class Dim3DOutp;
class DataGrid;
class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;

namespace PLATFORM {
class MessageBoxes;
class ModalRunner;
}

/*! "Select Profiles": the choice of grid lines of a profile, turned by the
    chart window into one time series per line in a new chart ("To Lines")
    or into the profile reduced to those lines in a new chart ("To 3D
    Chart"). The rules of choice live in CutLineSelection. */
class TSelectCutLineForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    TSelectCutLineForm(QWidget * owner, PLATFORM::ModalRunner & runner, PLATFORM::MessageBoxes & boxes);

    /*! Shows the lines of \a profile in \a direction (1 first coordinate,
        2 second) modally; a profile of fewer than 3 lines is not shown
        (mrCancel). The form's result. */
    int Execute(const Dim3DOutp * profile, ChartWindowServices * window, int direction);

    CutLineSelection & selection() { return m_selection; }

    void SelKindGroupClick();
    void ListGridDblClick();
    void CreateLinesButtonClick();
    void Create3DchartButtonClick();
    void CancelButtonClick();
    void SelectLinesItemClick();
    void RemoSelLinesItemClick();
    void SelectRangeItemClick();
    void SelectWholeRangeItemClick();
    void RemoveAllButtonClick();
    void SelectAllButtonClick();
    void AddSelButtonClick();
    void ExchangeSelButtonClick();
    void BeginSpinChange();
    void EndSpinChange();
    void BeginSpin2Change();
    void EndSpin2Change();
    void NumberSpinChange();
    void DistanceEditExit();

    QLabel *        Label1;
    QLabel *        FileNameLabel;
    QLabel *        Label2;
    QLabel *        RangeDescLabel;
    DataGrid *    ListGrid;
    QMenu *         GridPopup;
    QAction *       SelectLinesItem;
    QAction *       RemoSelLinesItem;
    QAction *       SelectRangeItem;
    QAction *       SelectWholeRangeItem;
    QLabel *        CheckedImage;
    QGroupBox *     SelKindGroup;
    QButtonGroup *  SelKindButtons;
    QGroupBox *     SelectNumbersGroup;
    QSpinBox *      NumberSpin;
    QSpinBox *      BeginSpin;
    QSpinBox *      EndSpin;
    QGroupBox *     SelDistancesGroup;
    QLineEdit *     DistanceEdit;
    QLabel *        UnitLabel;
    QSpinBox *      BeginSpin2;
    QSpinBox *      EndSpin2;
    QPushButton *   AddSelButton;
    QPushButton *   ExchangeSelButton;
    QPushButton *   SelectAllButton;
    QPushButton *   RemoveAllButton;
    QPushButton *   CreateLinesButton;
    QPushButton *   Create3DchartButton;
    QPushButton *   CancelButton;

private:
    void FillLineList();
    /*! The chart window's conversion, or the question when nothing is chosen. */
    void Convert(bool toLines);
    /*! A begin spin changed: \a spin is read, \a twin follows. */
    void BeginChanged(QSpinBox * spin, QSpinBox * twin);
    void EndChanged(QSpinBox * spin, QSpinBox * twin);
    /*! Sets \a spin to \a value with the mirror guard down. */
    void Mirror(QSpinBox * spin, int value);
    void SetBeginMaximum(int maximum);
    void SetEndMinimum(int minimum);
    void ConnectSpins();
    void Repaint();

    PLATFORM::ModalRunner &     m_runner;
    PLATFORM::MessageBoxes &    m_boxes;
    CutLineSelection            m_selection;
    const Dim3DOutp *           m_profile = nullptr;
    ChartWindowServices *       m_window = nullptr;
    bool                        m_mirrorGuard = true;
    bool                        m_spinsConnected = false;
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_TSELECTCUTLINEFORM_H
