#ifndef GUI_TMOROUTPUTGRIDEDITFORM_H
#define GUI_TMOROUTPUTGRIDEDITFORM_H

#include <string>
#include <vector>

#include "gui/outputs/OutputGridModel.h"
#include "model/MorOutputGrid.h"
#include "platform/gui/ModalForm.h"

class QLineEdit;
class QSpinBox;
class QTableWidget;

namespace MORVENA {

/*! The output grid dialog: the name and the intervals (duration and output
    step, one table column each) of the working copy `outputGrid`, with the
    number of outputs and the start of every interval. Created once at
    start, shown modally. */
class TMorOutputGridEditForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorOutputGridEditForm(QWidget * parent = nullptr);

    /*! Edits the project's grid at \a position in place; false only when
        the user declines renaming the references of output files. */
    bool editGrid(std::size_t position);

    void formShow() override;
    bool closeQuery(int result) override;
    /*! The spin edit changed the number of intervals. */
    void numIntervalsSpinModified();
    /*! Draws the table from the interval table. */
    void fillGrid();
    /*! Reads the table into the interval table; with \a messages the first
        faulty cell is selected and reported. */
    bool parseIntervals(bool messages);

    MorOutputGrid               outputGrid;
    OutputGridModel             intervals;
    std::vector<std::string>    existingNames;

    QLineEdit *     nameEdit;
    QSpinBox *      numIntervalsSpin;
    QTableWidget *  grid;

private:
    void updateIntervalStarts();
    bool m_filling = false;
};

/*! The one instance; null before the main window's first show. */
extern TMorOutputGridEditForm * MorOutputGridEditForm;

} // namespace MORVENA

#endif // GUI_TMOROUTPUTGRIDEDITFORM_H
