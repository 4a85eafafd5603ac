#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_TDATAMANAGEMENTDIALOG_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_TDATAMANAGEMENTDIALOG_H

#include <functional>
#include <memory>

#include <QPixmap>

#include "platform/gui/ModalForm.h"
#include "post_processor/chart_data/dialogs/DataManagementList.h"

class QGroupBox;
class QLabel;
class QPushButton;
class DataGrid;

namespace PLATFORM {
class HintOverride;
class ModalRunner;
struct GridCanvas;
}

/*! "Series Dialog": every data set of a chart window with an icon for how
    it is used; imports data files, removes unused data sets, opens a data
    set's sheet or its information. */
class TDataManagementDialog : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    TDataManagementDialog(QWidget * owner, DimDataManager & data, PLATFORM::ModalRunner & runner,
                          PLATFORM::MessageBoxes & boxes, PLATFORM::FileDialogs & dialogs);
    ~TDataManagementDialog() override;

    /*! Shows the data sets, \a chart's marked "in selected Chart"; with no
        data set at all it closes at once. */
    void Execute(ChartWindowServices * window, const PLATFORM::ChartModel * chart);

    /*! Opens the sheets (none: "Spreadsheet" does nothing). Not owned. */
    DataSheetFactory * sheets = nullptr;
    /*! Shows the information window of a data set (unset: "Information"
        does nothing). */
    std::function<void(DimDataManager & data, int id)> showInfo;

    DataManagementList & model() { return m_model; }

    void FillGrid();
    /*! The id of the selected data row, -1 for none. */
    int SelectedId() const;
    /*! The picture of a DataManagementList::Usage. */
    static QPixmap UsageIcon(int usage);

    QLabel *        Label1;
    DataGrid *      strngrd_availableData;
    QPushButton *   DatOpenBtn;
    QPushButton *   RemoveBtn1;
    QPushButton *   SpreadBtn1;
    QPushButton *   InfoButton;
    QGroupBox *     grp_explanation;
    QLabel *        inChartImage;
    QLabel *        Label2;
    QLabel *        inFileImage;
    QLabel *        Label3;
    QLabel *        notReferencedImage;
    QLabel *        Label4;
    QLabel *        img_parentReference;
    QLabel *        lbl_parentReference;
    QPushButton *   OkButton;

private:
    bool drawCell(PLATFORM::GridCanvas & canvas, int col, int row, const QRect & rect, int state);

    DataManagementList                      m_model;
    DimDataManager &                        m_data;
    PLATFORM::ModalRunner &                 m_runner;
    ChartWindowServices *                   m_window = nullptr;
    std::vector<int>                        m_ids;
    std::unique_ptr<PLATFORM::HintOverride> m_hints;
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_TDATAMANAGEMENTDIALOG_H
