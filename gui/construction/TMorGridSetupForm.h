#ifndef GUI_TMORGRIDSETUPFORM_H
#define GUI_TMORGRIDSETUPFORM_H

#include <vector>

#include <QPixmap>

#include "platform/gui/ModalForm.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;
class QWidget;

namespace PLATFORM {
class ModalRunner;
}

namespace MORVENA {

/*! The grid set-up dialog: a new construction (type, depth, inclination,
    pie slice angle and the initial columns and rows in mm) or, in edit
    mode, the depth and the two angles of the existing one. It changes no
    project data: after Ok the results are in its members. The rules are
    GridSetupRules'. */
class TMorGridSetupForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorGridSetupForm(QWidget * parent = nullptr);

    /*! New mode; mrCancel without showing while no project is open. */
    int executeNew(PLATFORM::ModalRunner & runner);
    /*! Edit mode with depth, zUnitCombo, the angles and typeCombo set by
        the caller; mrCancel without showing while no project is open. */
    int executeEdit(PLATFORM::ModalRunner & runner);

    void typeComboChange();
    void gridChanged();
    bool closeQuery(int result) override;
    /*! The control that Tab (Shift+Tab with \a back) moves to from the
        current cell of a value grid at its end (last or first cell, also
        while the cell is being typed), or null within the grid. */
    QWidget * tabExit(const QTableWidget * grid, bool back);

    /*! The texts of the value cells. */
    std::vector<std::string> widthCells() const;
    std::vector<std::string> heightCells() const;

    bool                newConstruction = true;
    double              depth = 1;
    double              orientationAngle = 0;
    double              pieSliceAngle = 360;
    std::vector<double> colWidths;
    std::vector<double> rowHeights;
    QPixmap             typeBitmaps[5];

    QComboBox *     typeCombo;
    QLabel *        gridTypeImage;
    QLabel *        zDimCaption;
    QLineEdit *     zEdit;
    QComboBox *     zUnitCombo;
    QLineEdit *     angleEdit;
    QLineEdit *     pieSliceAngleEdit;
    QLabel *        LabelPieSliceAngle;
    QGroupBox *     GroupBox2;
    QSpinBox *      colCountSpin;
    QSpinBox *      rowCountSpin;
    QTableWidget *  colWidthsGrid;
    QTableWidget *  rowHeightsGrid;
    QWidget *       gridPreviewBox;
    QWidget *       anglePreviewBox;

private:
    void enableGridSetup(bool enable);
    void setCells(const std::vector<std::string> & widths, const std::vector<std::string> & heights);
    void emptyCells();
    bool m_changing = false;
};

/*! The one instance; null before the main window's first show. */
extern TMorGridSetupForm * MorGridSetupForm;

} // namespace MORVENA

#endif // GUI_TMORGRIDSETUPFORM_H
