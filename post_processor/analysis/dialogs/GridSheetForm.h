#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_GRIDSHEETFORM_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_GRIDSHEETFORM_H

#include <functional>
#include <string>

#include "platform/TColor.h"
#include "platform/gui/ModalForm.h"
#include "post_processor/analysis/dialogs/SheetTexts.h"

class DataGrid;
class QAction;
class QGridLayout;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QPushButton;

namespace PLATFORM {
class Clipboard;
class FileDialogs;
class MessageBoxes;
class ModalRunner;
}

/*! What the data sheets show themselves with: the modal runner, the
    message boxes, the clipboard and (for the cut lists) the file dialogs.
    None is owned. */
struct SheetSeams {
    PLATFORM::ModalRunner *     runner = nullptr;
    PLATFORM::MessageBoxes *    boxes = nullptr;
    PLATFORM::Clipboard *       clipboard = nullptr;
    PLATFORM::FileDialogs *     fileDialogs = nullptr;
};

/*! The base of the data sheets: a modal form around a table of texts
    (`DataGrid1`, one fixed row and column) with its popup menu, "OK" and
    "Cancel", and the question that every way of closing asks after edits
    ("The values are changed!\n Do you want to change the chart?": Yes
    writes back, No discards, Cancel stays). Failures of a command go to an
    error box. */
class GridSheetForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    GridSheetForm(QWidget * owner, const SheetSeams & seams, const char * name, const char * caption);
    ~GridSheetForm() override;

    bool closeQuery(int result) override;

    /*! The grid's selected block. */
    SheetBlock GridBlock() const;
    /*! Selects a block of the grid (as the user would). */
    void SelectBlock(const SheetBlock & block);
    /*! Switches the value editing of the grid on or off. */
    void SetEditMode(bool on);
    bool EditMode() const { return m_editMode; }

    DataGrid *      DataGrid1 = nullptr;
    QMenu *         popup = nullptr;
    QAction *       EditItem = nullptr;
    QPushButton *   OkBtn1 = nullptr;
    QPushButton *   CancelBtn1 = nullptr;

protected:
    /*! Escape presses "Cancel". */
    void keyPressEvent(QKeyEvent * event) override;
    /*! Whether edits wait to be written back or dropped. */
    virtual bool Modified() const = 0;
    /*! Writes the edits back (Yes of the close question). */
    virtual void WriteBack() = 0;
    /*! The caption of the close question. */
    virtual std::string QuestionCaption() const { return "Confirmation"; }
    /*! A user's edit of cell (col, row). */
    virtual void CellEdited(int col, int row) = 0;
    /*! The colour a cell is painted over with; clNone leaves the grid's
        own drawing. */
    virtual PLATFORM::TColor CellColour(int col, int row, bool inGridSelection) const = 0;

    /*! The colour of a cell in the data's selection (none outside):
        blue when the grid selects it too and values are not edited, else
        yellow. */
    PLATFORM::TColor SelectionColour(bool inDataSelection, bool inGridSelection) const;
    /*! Runs \a command; an exception's text goes to an error box. */
    void Guarded(const std::function<void()> & command);
    /*! Fills the grid: counts, cells from \a cell, column widths by the
        widest text of the column (headers included, so that they stay
        readable) plus "9" plus 4 pixels. Not an edit. */
    void FillGrid(int rows, int cols, const SheetTexts::CellText & cell);
    SheetTexts::CellText GridText() const;
    /*! A label and a line edit in row \a row of \a layout. */
    QLineEdit * AddEdit(QGridLayout * layout, int row, int col, const char * caption, const char * name);
    /*! The buttons in a row at the bottom of \a layout. */
    void AddButtons(QGridLayout * layout, int row, int columns);
    /*! The grid options of a shown sheet; \a rowSelect adds row selection. */
    void ResetGridOptions(bool rowSelect);
    void Information(const std::string & text);
    /*! The error box of a typed \a text that is no number. */
    void NotANumber(const std::string & text);
    void Error(const std::string & caption, const std::string & text);
    void Copy(const std::string & text);
    /*! The text of \a make on the clipboard; a failure goes to an error box. */
    void CopyMade(const std::function<std::string()> & make);
    /*! \a text on the clipboard unless it is empty. */
    void CopyIfAny(const std::string & text);
    int Run();

    SheetSeams  m_seams;
    bool        m_filling = false;     ///< programmatic changes, no edits
    bool        m_editMode = false;
    bool        m_rowSelect = false;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_GRIDSHEETFORM_H
