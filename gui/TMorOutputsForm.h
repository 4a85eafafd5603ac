#ifndef GUI_TMOROUTPUTSFORM_H
#define GUI_TMOROUTPUTSFORM_H

#include "gui/MorViewForm.h"

class QTabWidget;
class QTableWidget;

namespace MORVENA {

/*! The outputs view: the pages "Output Files", "Output Formats" and
    "Output Grids", placed by the layout manager as "OutputsForm". This build
    lists the definitions; the editing commands are the output editor's. */
class TMorOutputsForm : public MorViewForm {
    Q_OBJECT
public:
    explicit TMorOutputsForm(QWidget * parent = nullptr);
    void updateView() override;

    /*! Whether the page "Output Files" is active. */
    bool filesPageActive() const;

    QTabWidget *    PageControlOutputs;
    QWidget *       TabSheetFiles;
    QTableWidget *  StringGridFiles;
    QTableWidget *  StringGridFormats;
    QTableWidget *  StringGridGrids;
};

extern TMorOutputsForm * MorOutputsForm;

} // namespace MORVENA

#endif // GUI_TMOROUTPUTSFORM_H
