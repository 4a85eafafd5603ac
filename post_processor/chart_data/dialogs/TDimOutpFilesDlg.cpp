/*
 * Lets the user mark result files of a project in a grid and returns the paths of the marked ones.
 * Execute builds a ResultFileChoice for the given directory structure, copies its texts into the
 * grid and runs the form; double clicks and the OK button change the choice, from which the paths
 * are read at the end. The marks are held by m_choice and not by the grid, so drawCell asks it for
 * each row. Grid rows are one higher than the indices of m_choice because row 0 holds the headers.
 */
#include "post_processor/chart_data/dialogs/TDimOutpFilesDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"
#include "post_processor/chart_data/TDimOutpDirStruct.h"
#include "post_processor/chart_data/dialogs/DataGrid.h"
#include "post_processor/chart_data/dialogs/DataGridTools.h"

using PLATFORM::StringGrid;

TDimOutpFilesDlg::TDimOutpFilesDlg(QWidget * owner, PLATFORM::ModalRunner & runner) :
    PLATFORM::ModalForm(owner),
    Label1(new QLabel("Double Click selects chart", this)),
    strngrd_fileList(new DataGrid(this)),
    CheckImage(new QLabel(this)),
    OkButton(new QPushButton("Create Chart", this)),
    CancelButton(new QPushButton("Cancel", this)),
    m_runner(runner)
{
    setObjectName("DimOutpFilesDlg");
    setWindowTitle("Output Files");
    Label1->setObjectName("Label1");
    strngrd_fileList->setObjectName("strngrd_fileList");
    CheckImage->setObjectName("CheckImage");
    // The label stays hidden; the marks in the grid are drawn by drawCell.
    CheckImage->hide();
    OkButton->setObjectName("OkButton");
    OkButton->setDefault(true);
    CancelButton->setObjectName("CancelButton");

    DataGrid & grid = *strngrd_fileList;
    grid.SetColCount(5);
    grid.SetRowCount(2);
    grid.SetFixedRows(1);
    grid.SetOptions(StringGrid::DEFAULT_OPTIONS | StringGrid::bit(StringGrid::goRowSelect));
    grid.SetColWidth(0, 32);
    grid.SetColWidth(2, 110);
    grid.SetColWidth(3, 150);
    grid.SetColWidth(4, 60);
    grid.setMinimumSize(640, 240);
    grid.SelectRowOnMarkColumn();
    grid.drawCell = [this](PLATFORM::GridCanvas & c, int col, int row, const QRect & r, int s) {
        return drawCell(c, col, row, r, s);
    };
    grid.OnDblClick = [this](StringGrid &) { ToggleSelectedRows(); };

    // There is no choice object until Execute has run, so the button does nothing before that.
    connect(OkButton, &QPushButton::clicked, this, [this]() {
        if (!m_choice)
            return;
        // Confirm gets the first selected row as an index, for example 2 for grid row 3. It has to
        // run before the form closes, because Execute reads the chosen paths as soon as the runner
        // returns.
        m_choice->Confirm(strngrd_fileList->Selection().top - 1);
        closeWith(PLATFORM::mrOk);
    });
    connect(CancelButton, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrCancel); });

    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(strngrd_fileList, 1);
    layout->addLayout(buttons);
    setMinimumSize(sizeHint());
    grid.SetStretchColumn(1);
}

TDimOutpFilesDlg::~TDimOutpFilesDlg() = default;

// Each call starts with a new choice object, so the rows shown are those of the given structure.
bool TDimOutpFilesDlg::Execute(TDimOutpDirStruct & dirs, std::vector<std::string> & paths) {
    m_choice = std::make_unique<ResultFileChoice>(dirs);
    setWindowTitle(PLATFORM::qtText(dirs.projectPath));
    DataGrid & grid = *strngrd_fileList;
    const char * const headers[] = {"File Name", "Output Type", "Parameter", "actual ?"};
    // The headers start in column 1, as column 0 is kept for the check mark.
    for (int c = 0; c < 4; ++c)
        grid.SetCells(c + 1, 0, headers[c]);
    grid.SetRowCount(static_cast<int>(m_choice->RowCount()) + 1);
    for (std::size_t r = 0; r < m_choice->RowCount(); ++r) {
        const std::vector<std::string> texts = m_choice->RowTexts(static_cast<int>(r));
        for (int c = 0; c < 4; ++c)
            grid.SetCells(c + 1, static_cast<int>(r) + 1, texts[c]);
    }
    // Makes the first file the current row, so that OK has a row to work with even if the user
    // selects nothing.
    if (m_choice->RowCount() > 0)
        grid.setCurrentCell(1, 1);
    // Clearing first means that Cancel ends with an empty list and false. OK also gives false when
    // no path was chosen.
    paths.clear();
    if (m_runner.run(*this) == PLATFORM::mrOk)
        paths = m_choice->ChosenPaths();
    return !paths.empty();
}

void TDimOutpFilesDlg::ToggleSelectedRows() {
    if (!m_choice)
        return;
    const PLATFORM::GridRect s = strngrd_fileList->Selection();
    // A selection that starts above row 1 touches the header or is no selection at all, and is
    // ignored as a whole.
    if (s.top < 1)
        return;
    // Both ends are included: grid rows 2 to 4 become the indices 1 to 3. No cell text changes
    // with the marks, so the repaint is needed to make them visible.
    m_choice->ToggleRows(s.top - 1, s.bottom - 1);
    strngrd_fileList->Repaint();
}

// Column 0 returns false even after drawing the mark, whereas column 1 is painted completely here
// and returns true.
bool TDimOutpFilesDlg::drawCell(PLATFORM::GridCanvas & canvas, int col, int row, const QRect & rect, int) {
    if (!m_choice || row < 1 || canvas.painter == nullptr)
        return false;
    if (col == 0) {
        if (m_choice->IsChosen(row - 1))
            DataGridTools::DrawCheckMark(*canvas.painter, rect);
        return false;
    }
    if (col == 1) {
        DataGridTools::DrawPathCell(canvas, rect, strngrd_fileList->Cells(1, row));
        return true;
    }
    return false;
}
