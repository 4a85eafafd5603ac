#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_TDATAFILESDLG_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_TDATAFILESDLG_H

#include <functional>
#include <memory>
#include <vector>

#include "platform/gui/ModalForm.h"
#include "post_processor/chart_data/dialogs/DataFileList.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class ChartManager;
class DataGrid;

namespace PLATFORM {
class HintOverride;
class ModalRunner;
class StringGrid;
struct GridCanvas;
}

/*! "Output Files": the modified data sets of a closing chart window; the
    user marks the ones to keep and saves them as data files or, for
    temperature and humidity series, as climate files. */
class TDataFilesDlg : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    TDataFilesDlg(QWidget * owner, ChartManager & charts, DimDataManager & data, PLATFORM::ModalRunner & runner,
                  PLATFORM::MessageBoxes & boxes, PLATFORM::FileDialogs & dialogs);
    ~TDataFilesDlg() override;

    /*! Lists the data sets and shows the dialog; true when it closed with
        Save. */
    bool Execute();

    /*! Saves climate series (their ids) as climate files; the button
        "Save as Clima" works only when it is set. */
    std::function<void(DimDataManager & data, const std::vector<int> & ids)> saveClimateFiles;

    DataFileList & model() { return m_model; }

    void FillGrid();
    void UpdateButtons();
    /*! Inverts the marks of the grid's selected rows. */
    void SetSelectionItemClick();

    QLabel *                Label1;
    DataGrid *              FileListGrid;
    QLabel *                CheckImage;
    QCheckBox *             SaveQuestionCheck;
    QPushButton *           SaveButton;
    QPushButton *           CancelButton;
    QPushButton *           SaveAsClimaButton;
    QMenu *                 FileListGridPopup;
    QAction *               SetSelectionItem;
    QAction *               SelectAllItem;
    QAction *               DeselectAllItem;
    QAction *               SelectClimatItem;

private:
    bool drawCell(PLATFORM::GridCanvas & canvas, int col, int row, const QRect & rect, int state);
    void changed();

    DataFileList                            m_model;
    PLATFORM::ModalRunner &                 m_runner;
    DimDataManager &                        m_data;
    std::unique_ptr<PLATFORM::HintOverride> m_hints;
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_TDATAFILESDLG_H
