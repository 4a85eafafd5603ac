#ifndef POST_PROCESSOR_STYLING_TINSERTLINEFORM_H
#define POST_PROCESSOR_STYLING_TINSERTLINEFORM_H

#include <string>
#include <vector>

#include "platform/gui/ModalForm.h"
#include "post_processor/chart_model/Chart2DLine.h"
#include "post_processor/styling/LineListEditor.h"

class ColourBoxWithNone;
class DimDataManager;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace PLATFORM {
class ChartModel;
class FileDialogs;
class MessageBoxes;
class ModalRunner;
class StringGrid;
}

/*! "Insert Lines": the vertical and horizontal lines a user puts on a 2D
    chart beside the data, each at a position, between two values or across
    the axis, with width and colour. Edits show on the chart at once; OK
    writes them to the chart's list, Cancel shows the earlier lines again.
    Line lists are saved to and loaded from ".lid" files. */
class TInsertLineForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    TInsertLineForm(QWidget * owner, DimDataManager * dataManager, PLATFORM::ModalRunner & runner,
                    PLATFORM::FileDialogs & files, PLATFORM::MessageBoxes & boxes);

    /*! Edits \a lines (the chart's list) for \a chart; the changed flag
        after OK, false after Cancel (the list and the chart's lines as before). */
    bool Execute(PLATFORM::ChartModel * chart, std::vector<KX::Chart2DLine> & lines);

    void FillGrids();
    void ReadVerticalSelection();
    void ReadHorizontalSelection();

    void XPosEditExit();
    void YBeginEditExit();
    void YEndEditExit();
    void YPosEditExit();
    void XBeginEditExit();
    void XEndEditExit();
    void VertSetMaxLengthCheckClick();
    void HorizSetMaxLengthCheckClick();
    void InsertVertButtonClick();
    void InsertHorizButtonClick();
    void MoveVertButtonClick();
    void MoveHorizButtonClick();
    void DeleteVertButtonClick();
    void DeleteHorizButtonClick();
    void DeleteAllVertButtonClick();
    void DeleteAllHorizButtonClick();
    void InsertPageControlChange();
    void spedt_LineWidthChange();
    void clrbx_colChange();
    void SaveButtonClick();
    void LoadButtonClick();

    const LineListEditor & editor() const { return m_editor; }

    QTabWidget *         InsertPageControl;
    QWidget *            VerticalSheet;
    QWidget *            HorizontalSheet;
    QWidget *            LineStyleSheet;
    QLabel *             Label4;
    QLabel *             Label5;
    QLabel *             Label6;
    QLineEdit *          XPosEdit;
    QLineEdit *          YBeginEdit;
    QLineEdit *          YEndEdit;
    QCheckBox *          VertSetMaxLengthCheck;
    PLATFORM::StringGrid * VerticalShowGrid;
    QPushButton *        InsertVertButton;
    QPushButton *        MoveVertButton;
    QPushButton *        DeleteVertButton;
    QPushButton *        DeleteAllVertButton;
    QLabel *             Label1;
    QLabel *             Label2;
    QLabel *             Label3;
    QLineEdit *          YPosEdit;
    QLineEdit *          XBeginEdit;
    QLineEdit *          XEndEdit;
    QCheckBox *          HorizSetMaxLengthCheck;
    PLATFORM::StringGrid * HorizShowGrid;
    QPushButton *        InsertHorizButton;
    QPushButton *        MoveHorizButton;
    QPushButton *        DeleteHorizButton;
    QPushButton *        DeleteAllHorizButton;
    QGroupBox *          GroupBox1;
    QLabel *             lbl_1;
    QSpinBox *           spedt_LineWidth;
    QLabel *             lbl_2;
    ColourBoxWithNone *  clrbx_col;
    QPushButton *        OkButton;
    QPushButton *        CancelButton;
    QPushButton *        SaveButton;
    QPushButton *        LoadButton;

private:
    typedef LineListEditor::Sheet Sheet;
    /*! The edits, box and grid of a sheet. */
    struct SheetControls {
        QLineEdit *            edits[3];   ///< position, begin, end
        QCheckBox *            maxLength;
        PLATFORM::StringGrid * grid;
    };
    SheetControls controls(Sheet s) const;
    Sheet activeSheet() const;
    void readSelection(Sheet s);
    void enterValue(Sheet s, LineListEditor::Field f);
    void showValue(Sheet s, LineListEditor::Field f);
    void maxLengthClicked(Sheet s);
    void insertLine(Sheet s);
    void moveLine(Sheet s);
    void deleteLine(Sheet s);
    void deleteAll(Sheet s);
    bool editsFilled(Sheet s) const;
    /*! False (after telling the user) when an entry of \a s was refused
        since it was last accepted: a line is then not made from the value
        the refused edit fell back to. Clears the refusals. */
    bool noEntryRefused(Sheet s);
    int gridRow(Sheet s) const;
    void selectRow(Sheet s, int row);
    void lineLookChanged(bool width);
    void fillGrid(Sheet s);
    void showError(const std::string & text);

    PLATFORM::ModalRunner &  m_runner;
    PLATFORM::FileDialogs &  m_files;
    PLATFORM::MessageBoxes & m_boxes;
    LineListEditor           m_editor;
    bool                     m_active = false;
    // the text of each sheet's refused entry per field, empty when accepted
    std::string              m_refused[2][3];
    std::string              m_folder;      ///< of the line list file last saved
    std::string              m_fileName;
};

#endif // POST_PROCESSOR_STYLING_TINSERTLINEFORM_H
