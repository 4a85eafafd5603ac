/*
 * Shows the properties of one data set on an information page and on a second page that depends on
 * how the data set was created. The constructor builds all pages and labels; Fill has DataSetInfo
 * describe the data set, copies the texts into the labels and makes the matching creator page
 * visible. ShowDataInfo does this and then runs the form. The description is kept in m_info
 * because the name and file name are shown shortened, and elideNames needs the full texts again
 * whenever one of these labels is resized.
 */
#include "post_processor/chart_data/dialogs/TInfoForm.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_data/dialogs/ElidedPath.h"

namespace {

QLabel * namedLabel(const char * name, const QString & text, QWidget * parent) {
    QLabel * label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QFrame * bevel(QFrame::Shape shape, QWidget * parent) {
    QFrame * line = new QFrame(parent);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

TInfoForm::TInfoForm(QWidget * owner, DimDataManager & dataManager, PLATFORM::ModalRunner & runner) :
    PLATFORM::ModalForm(owner),
    m_data(dataManager),
    m_runner(runner)
{
    setObjectName("InfoForm");
    setWindowTitle("Info");
    // Setting the flags explicitly leaves the title bar with the system menu and the close button
    // only.
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    pgc_1 = new QTabWidget(this);
    pgc_1->setObjectName("pgc_1");
    // The pages are created without a parent, as the tab widget takes them over in addTab.
    ts_Info = new QWidget;
    ts_Info->setObjectName("ts_Info");
    ts_CreatorFile = new QWidget;
    ts_CreatorFile->setObjectName("ts_CreatorFile");
    ts_CreatorData = new QWidget;
    ts_CreatorData->setObjectName("ts_CreatorData");
    ts_CreatorCalculated = new QWidget;
    ts_CreatorCalculated->setObjectName("ts_CreatorCalculated");
    // The order of the tabs matters: Fill compares the tab index with the value of creatorPage, so
    // file, data and calculated have to stay at 1, 2 and 3.
    pgc_1->addTab(ts_Info, "Info");
    pgc_1->addTab(ts_CreatorFile, "Creator");
    pgc_1->addTab(ts_CreatorData, "Creator");
    pgc_1->addTab(ts_CreatorCalculated, "Creator");
    // The three creator pages carry the same title and stay hidden until Fill has decided which
    // one applies.
    for (int page = 1; page <= 3; ++page)
        pgc_1->setTabVisible(page, false);

    // "Info": name, kind and the table of quantities
    QGridLayout * info = new QGridLayout(ts_Info);
    info->addWidget(namedLabel("lbl_Name", "Name:", ts_Info), 0, 0);
    lbl_NameLabel = namedLabel("lbl_NameLabel", QString(), ts_Info);
    lbl_NameLabel->setMinimumWidth(120);
    // With the Ignored policy the length of the text has no influence on the label's width. This
    // matters because the text is itself cut to that width; a long name would otherwise push the
    // layout wider.
    lbl_NameLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    info->addWidget(lbl_NameLabel, 0, 1);
    info->addWidget(namedLabel("lbl_OutputType", "Output Type:", ts_Info), 1, 0);
    lbl_OutpTypeLabel = namedLabel("lbl_OutpTypeLabel", QString(), ts_Info);
    info->addWidget(lbl_OutpTypeLabel, 1, 1);
    info->setColumnStretch(1, 1);

    QFrame * pnl_Info = new QFrame(ts_Info);
    pnl_Info->setObjectName("pnl_Info");
    pnl_Info->setFrameShape(QFrame::StyledPanel);
    QGridLayout * table = new QGridLayout(pnl_Info);
    const char * captionNames[] = {"lbl_CaptionNumber", "lbl_CaptionMaximum", "lbl_CaptionMinimum", "lbl_CaptionLabel"};
    const char * captions[] = {"Number", "Maximum", "Minimum", "Label"};
    // Texts stand in the even grid columns and the vertical lines in the odd ones: "Number" is in
    // column 2 behind the line in column 1, "Label" in column 8 behind the line in column 7. Each
    // line spans six rows, namely the captions, the horizontal line and the four quantities.
    for (int c = 0; c < 4; ++c) {
        table->addWidget(namedLabel(captionNames[c], captions[c], pnl_Info), 0, 2 * c + 2);
        table->addWidget(bevel(QFrame::VLine, pnl_Info), 0, 2 * c + 1, 6, 1);
    }
    table->addWidget(bevel(QFrame::HLine, pnl_Info), 1, 0, 1, 9);
    const char * rowTitles[] = {"X-Values:", "Y-Values:", "Z-Values:", "T-Values:"};
    // Holds the addresses of the label members, so that the loop below can create each label and
    // store it in its member. The Z row has no number label, hence the null entry. The names that
    // follow have to keep the same arrangement.
    QLabel ** cells[4][4] = {
        {&lbl_NumXValues, &lbl_MaxXValues, &lbl_MinXValues, &lbl_XAxLabel},
        {&lbl_NumYValues, &lbl_MaxYValues, &lbl_MinYValues, &lbl_YAxLabel},
        {nullptr, &lbl_MaxZValues, &lbl_MinZValues, &lbl_ZAxLabel},
        {&lbl_NumTValues, &lbl_MaxTValues, &lbl_MinTValues, &lbl_TAxLabel}};
    const char * cellNames[4][4] = {
        {"lbl_NumXValues", "lbl_MaxXValues", "lbl_MinXValues", "lbl_XAxLabel"},
        {"lbl_NumYValues", "lbl_MaxYValues", "lbl_MinYValues", "lbl_YAxLabel"},
        {nullptr, "lbl_MaxZValues", "lbl_MinZValues", "lbl_ZAxLabel"},
        {"lbl_NumTValues", "lbl_MaxTValues", "lbl_MinTValues", "lbl_TAxLabel"}};
    for (int r = 0; r < 4; ++r) {
        // Rows 0 and 1 are taken by the captions and the horizontal line, so quantity r goes into
        // row r + 2. The maximum of Y, with r = 1 and c = 1, lands in row 3 and column 4.
        table->addWidget(new QLabel(rowTitles[r], pnl_Info), r + 2, 0);
        for (int c = 0; c < 4; ++c) {
            // The place of the missing label stays empty in the grid, which keeps the other cells
            // under their captions.
            if (cells[r][c] == nullptr)
                continue;
            *cells[r][c] = namedLabel(cellNames[r][c], QString(), pnl_Info);
            (*cells[r][c])->setMinimumWidth(c == 3 ? 160 : 70);
            table->addWidget(*cells[r][c], r + 2, 2 * c + 2);
        }
    }
    // Spare width goes to the last column, which holds the axis labels.
    table->setColumnStretch(8, 1);
    info->addWidget(pnl_Info, 2, 0, 1, 2);
    info->setRowStretch(3, 1);

    // creator read from a file
    QGridLayout * file = new QGridLayout(ts_CreatorFile);
    file->addWidget(new QLabel("Creator Type:", ts_CreatorFile), 0, 0);
    lbl_CreatorTypeFile = namedLabel("lbl_CreatorTypeFile", QString(), ts_CreatorFile);
    file->addWidget(lbl_CreatorTypeFile, 0, 1);
    file->addWidget(new QLabel("Filename:", ts_CreatorFile), 1, 0, Qt::AlignTop);
    lbl_Filename = namedLabel("lbl_Filename", QString(), ts_CreatorFile);
    lbl_Filename->setWordWrap(true);
    // As for the name label, the file name must not determine the width to which it is shortened.
    lbl_Filename->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    file->addWidget(lbl_Filename, 1, 1);
    file->addWidget(new QLabel("File Kind:", ts_CreatorFile), 2, 0);
    lbl_FileKind = namedLabel("lbl_FileKind", QString(), ts_CreatorFile);
    file->addWidget(lbl_FileKind, 2, 1);
    file->setColumnStretch(1, 1);
    file->setRowStretch(3, 1);

    // creator that derives the data set from others
    QGridLayout * derived = new QGridLayout(ts_CreatorData);
    derived->addWidget(new QLabel("Creator Type:", ts_CreatorData), 0, 0);
    lbl_CreatorTypeData = namedLabel("lbl_CreatorTypeData", QString(), ts_CreatorData);
    derived->addWidget(lbl_CreatorTypeData, 0, 1);
    derived->addWidget(new QLabel("Data Kind:", ts_CreatorData), 1, 0);
    lbl_DataKind = namedLabel("lbl_DataKind", QString(), ts_CreatorData);
    derived->addWidget(lbl_DataKind, 1, 1);
    derived->addWidget(namedLabel("lbl_Parents", "Parents", ts_CreatorData), 2, 0);
    lst_parents = new QListWidget(ts_CreatorData);
    lst_parents->setObjectName("lst_parents");
    derived->addWidget(lst_parents, 3, 0, 1, 2);
    derived->setColumnStretch(1, 1);

    // calculated creator
    QGridLayout * calculated = new QGridLayout(ts_CreatorCalculated);
    calculated->addWidget(new QLabel("Creator Type:", ts_CreatorCalculated), 0, 0);
    lbl_CreatorTypeCalc = namedLabel("lbl_CreatorTypeCalc", QString(), ts_CreatorCalculated);
    calculated->addWidget(lbl_CreatorTypeCalc, 0, 1);
    calculated->addWidget(new QLabel("File Kind:", ts_CreatorCalculated), 1, 0);
    lbl_CalcKind = namedLabel("lbl_CalcKind", QString(), ts_CreatorCalculated);
    calculated->addWidget(lbl_CalcKind, 1, 1);
    calculated->setColumnStretch(1, 1);
    calculated->setRowStretch(2, 1);

    OkButton = new QPushButton("OK", this);
    OkButton->setObjectName("OkButton");
    OkButton->setDefault(true);
    connect(OkButton, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });

    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(pgc_1, 1);
    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkButton);
    layout->addLayout(buttons);
    resize(560, 300);
    // The form cannot be made smaller than its layout asks for, nor smaller than 460 by 260.
    setMinimumSize(sizeHint().expandedTo(QSize(460, 260)));
    // Resize events may arrive before the first Fill; elideNames ignores them until m_filled is
    // set.
    lbl_NameLabel->installEventFilter(this);
    lbl_Filename->installEventFilter(this);
}

// Takes the tab index: 0 is the information page, 1 to 3 are the creator pages in the order in
// which the constructor adds them.
bool TInfoForm::IsPageVisible(int page) const {
    return pgc_1->isTabVisible(page);
}

// Can be called again for another data set, since each label is set anew. It does not show the
// form. m_filled is set once m_info holds a description and before elideNames is called, which
// would otherwise return at once.
void TInfoForm::Fill(DimOutp & data) {
    m_info = DataSetInfo::describe(data, m_data);
    m_filled = true;
    lbl_OutpTypeLabel->setText(PLATFORM::qtText(m_info.outputType));
    // Same arrangement as the table in the constructor, here with the labels themselves. The row
    // and column also index m_info.cells, so the orders have to agree; the null entry skips the
    // number of Z.
    QLabel * cells[4][4] = {
        {lbl_NumXValues, lbl_MaxXValues, lbl_MinXValues, lbl_XAxLabel},
        {lbl_NumYValues, lbl_MaxYValues, lbl_MinYValues, lbl_YAxLabel},
        {nullptr, lbl_MaxZValues, lbl_MinZValues, lbl_ZAxLabel},
        {lbl_NumTValues, lbl_MaxTValues, lbl_MinTValues, lbl_TAxLabel}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (cells[r][c] != nullptr)
                cells[r][c]->setText(PLATFORM::qtText(m_info.cells[std::size_t(r)][std::size_t(c)]));

    // At most one creator page becomes visible, and none if creatorPage lies outside 1 to 3.
    for (int page = 1; page <= 3; ++page)
        pgc_1->setTabVisible(page, page == int(m_info.creatorPage));
    // The hidden pages are written too. Their creator type is set to an empty text, so that
    // nothing from an earlier data set is left there.
    lbl_CreatorTypeFile->setText(PLATFORM::qtText(m_info.creatorPage == DataSetInfo::FilePage ? m_info.creatorType : ""));
    lbl_FileKind->setText(PLATFORM::qtText(m_info.fileKind));
    lbl_CreatorTypeData->setText(PLATFORM::qtText(m_info.creatorPage == DataSetInfo::DataPage ? m_info.creatorType : ""));
    lbl_DataKind->setText(PLATFORM::qtText(m_info.dataKind));
    // Without this the parents of the previous data set would stay in the list, as the loop only
    // appends.
    lst_parents->clear();
    for (const std::string & parent : m_info.parents)
        lst_parents->addItem(PLATFORM::qtText(parent));
    lbl_CreatorTypeCalc->setText(
        PLATFORM::qtText(m_info.creatorPage == DataSetInfo::CalculatedPage ? m_info.creatorType : ""));
    lbl_CalcKind->setText(PLATFORM::qtText(m_info.calculatedKind));
    // Keeps 2 pixels of the name label free: a label 120 pixels wide gets a text cut to 118. A
    // later resize uses the full width.
    elideNames(2);
}

// The labels are filled first so that the form appears with the data of this call.
void TInfoForm::ShowDataInfo(DimOutp & data) {
    Fill(data);
    m_runner.run(*this);
}

// Starts from the full texts in m_info each time, so a label that grows shows more of its text
// again. The spare pixels apply to the name only, and the tool tip carries the name at full
// length.
void TInfoForm::elideNames(int spare) {
    if (!m_filled)
        return;
    lbl_NameLabel->setText(PLATFORM::qtText(elidedPath(m_info.name, lbl_NameLabel->width() - spare, lbl_NameLabel->font())));
    lbl_NameLabel->setToolTip(PLATFORM::qtText(m_info.name));
    lbl_Filename->setText(PLATFORM::qtText(elidedPath(m_info.fileName, lbl_Filename->width(), lbl_Filename->font())));
}

// Only the resize of the two shortened labels matters here; the event then takes its normal way
// through the base class.
bool TInfoForm::eventFilter(QObject * watched, QEvent * event) {
    if ((watched == lbl_NameLabel || watched == lbl_Filename) && event->type() == QEvent::Resize)
        elideNames(0);
    return PLATFORM::ModalForm::eventFilter(watched, event);
}
