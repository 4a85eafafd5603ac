#ifndef GUI_TFRM_MATERIALEDITFUNCTIONSEDIT_H
#define GUI_TFRM_MATERIALEDITFUNCTIONSEDIT_H

#include <string>
#include <utility>
#include <vector>

#include "gui/materials/Tfrm_materialEditFrameBase.h"
#include "platform/gui/ChartModel.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;

namespace PLATFORM {
class ChartView;
}

namespace MORVENA {

class MaterialEditQuestions;

/*! The page of one material function: its points as a table of x and y
    values and as a chart, a comment on its scaling, and for Kl and Dl a
    rescaling to a new saturation value KLEFF or DLEFF (the coefficient
    itself, not its logarithm). Rows whose x does not increase are red. */
class Tfrm_materialEditFunctionsEdit : public Tfrm_materialEditFrameBase {
    Q_OBJECT
public:
    Tfrm_materialEditFunctionsEdit(MaterialEditModel & model, const std::function<int(int)> & changeCallback,
                                   QWidget * parent);
    void showFunction(const std::string & nodeText);
    bool applyFunction(const std::string & nodeText, MaterialEditQuestions & questions);
    /*! The table's cells, row by row. */
    std::vector<std::pair<std::string, std::string>> cells() const;
    /*! Marks the rows whose x values do not increase (and after a change
        of the table sends code 3). */
    void tableEdited();

    PLATFORM::ChartModel    chart;
    PLATFORM::ChartView *   chart_1;
    QPlainTextEdit *        mmo_comments;
    QTableWidget *          strngrd_values;
    QGroupBox *             grp_Formula;
    QLabel *                lbl_ParameterCaption;
    QLineEdit *             edt_parameter;
    QCheckBox *             chk_formula;
    QLabel *                lbl_explaination;

private:
    void reset();
    void markRows();
    std::string m_nodeText;
    std::vector<std::pair<std::string, std::string>> m_shown;
    bool m_check = false;
};

} // namespace MORVENA

#endif // GUI_TFRM_MATERIALEDITFUNCTIONSEDIT_H
