#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_TDIMOUTPFILESDLG_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_TDIMOUTPFILESDLG_H

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/ModalForm.h"
#include "post_processor/chart_data/dialogs/ResultFileChoice.h"

class QLabel;
class QPushButton;
class DataGrid;

namespace PLATFORM {
class ModalRunner;
struct GridCanvas;
}

/*! "Output Files": the result files of a version-4 project; the user
    chooses the ones to open in a new chart window. */
class TDimOutpFilesDlg : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    TDimOutpFilesDlg(QWidget * owner, PLATFORM::ModalRunner & runner);
    ~TDimOutpFilesDlg() override;

    /*! Lists \a dirs (whose selected flags record the choice) and fills
        \a paths with the chosen files; true when there is one. */
    bool Execute(TDimOutpDirStruct & dirs, std::vector<std::string> & paths);

    /*! Inverts the choice of the grid's selected rows. */
    void ToggleSelectedRows();

    QLabel *        Label1;
    DataGrid *      strngrd_fileList;
    QLabel *        CheckImage;
    QPushButton *   OkButton;
    QPushButton *   CancelButton;

private:
    bool drawCell(PLATFORM::GridCanvas & canvas, int col, int row, const QRect & rect, int state);

    PLATFORM::ModalRunner &             m_runner;
    std::unique_ptr<ResultFileChoice>   m_choice;
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_TDIMOUTPFILESDLG_H
