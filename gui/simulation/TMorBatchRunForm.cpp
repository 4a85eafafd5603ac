#include "gui/simulation/TMorBatchRunForm.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/common/MorConfig.h"
#include "gui/common/MainWindowLink.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

TMorBatchRunForm * MorBatchRunForm = nullptr;

namespace {

MorConfig & settings() {
    return MorMainWindow != nullptr ? MorMainWindow->config() : MorConfig::instance();
}

} // namespace

TMorBatchRunForm::TMorBatchRunForm(QWidget * parent) :
    PLATFORM::ModalForm(parent),
    edt_batchFileName(new QLineEdit(this)),
    ButtonBrowse(new QPushButton("Browse ...", this)),
    lstbox_batchLines(new QListWidget(this)),
    btn_editExternal(new QPushButton("Edit in text editor...", this)),
    btn_reload(new QPushButton("Reload", this)),
    EditStatus(new QLineEdit(this)),
    btn_save(new QPushButton("Save", this)),
    btn_run(new QPushButton("Run", this)),
    ButtonClose(new QPushButton("Close", this)),
    helpBtn(new QPushButton("&Help", this)),
    AddJobs(new QAction("Add jobs...", this)),
    Delete(new QAction("Delete selected job", this)),
    m_model(settings(), PLATFORM::GuiServices::messageBoxes(), PLATFORM::GuiServices::fileDialogs(),
            PLATFORM::GuiServices::processLauncher())
{
    setObjectName("MorBatchRunForm");
    setWindowTitle("Batch run setup...");
    setProperty("helpKeyword", "MorDlgBatchRunForm");
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setModal(false);
    edt_batchFileName->setObjectName("edt_batchFileName");
    ButtonBrowse->setObjectName("ButtonBrowse");
    lstbox_batchLines->setObjectName("lstbox_batchLines");
    lstbox_batchLines->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstbox_batchLines->setContextMenuPolicy(Qt::CustomContextMenu);
    btn_editExternal->setObjectName("btn_editExternal");
    btn_reload->setObjectName("btn_reload");
    EditStatus->setObjectName("EditStatus");
    EditStatus->setReadOnly(true);
    btn_save->setObjectName("btn_save");
    btn_run->setObjectName("btn_run");
    ButtonClose->setObjectName("ButtonClose");
    helpBtn->setObjectName("helpBtn");
    helpBtn->setEnabled(false);
    AddJobs->setObjectName("AddJobs");
    Delete->setObjectName("Delete");
    Delete->setShortcut(QKeySequence::Delete);
    Delete->setShortcutContext(Qt::WidgetShortcut);
    lstbox_batchLines->addAction(Delete);

    QGroupBox * group = new QGroupBox("Batch file for running several simulations", this);
    QGridLayout * g = new QGridLayout(group);
    g->addWidget(new QLabel("Select/Enter batch file name:", group), 0, 0, 1, 2);
    g->addWidget(edt_batchFileName, 1, 0);
    g->addWidget(ButtonBrowse, 1, 1);
    g->addWidget(new QLabel("Batch jobs to be executed (use the  context menu to manage jobs):", group), 2, 0, 1, 2);
    g->addWidget(lstbox_batchLines, 3, 0, 1, 2);
    QHBoxLayout * editRow = new QHBoxLayout;
    editRow->addWidget(btn_editExternal);
    editRow->addWidget(btn_reload);
    editRow->addStretch(1);
    editRow->addWidget(new QLabel("Status:", group));
    editRow->addWidget(EditStatus);
    g->addLayout(editRow, 4, 0, 1, 2);

    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addWidget(helpBtn);
    buttons->addStretch(1);
    buttons->addWidget(btn_save);
    buttons->addWidget(btn_run);
    buttons->addWidget(ButtonClose);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    resize(640, 420);

    connect(ButtonBrowse, &QPushButton::clicked, this, [this]() { selectBatchFile(); });
    connect(btn_save, &QPushButton::clicked, this, [this]() { saveBatchFile(); });
    connect(btn_reload, &QPushButton::clicked, this, [this]() { reloadBatchFile(); });
    connect(btn_run, &QPushButton::clicked, this, [this]() { btn_runClick(); });
    connect(btn_editExternal, &QPushButton::clicked, this, [this]() { btn_editExternalClick(); });
    connect(ButtonClose, &QPushButton::clicked, this, [this]() { ButtonCloseClick(); });
    connect(AddJobs, &QAction::triggered, this, [this]() { AddJobsClick(); });
    connect(Delete, &QAction::triggered, this, [this]() { DeleteClick(); });
    connect(edt_batchFileName, &QLineEdit::textChanged, this, [this](const QString & text) {
        if (m_filling)
            return;
        m_model.fileName = PLATFORM::modelText(text);
        updateControls();
    });
    connect(lstbox_batchLines, &QWidget::customContextMenuRequested, this, [this](const QPoint & at) {
        lstbox_batchLinesContextPopup();
        QMenu menu(this);
        menu.addAction(AddJobs);
        menu.addAction(Delete);
        menu.exec(lstbox_batchLines->mapToGlobal(at));
    });
    // Every way of closing asks about changed jobs; the window closes anyway.
    onCloseQuery = [this](PLATFORM::ModalForm &, int) {
        bind();
        m_model.closeQuery();
        updateControls();
        return true;
    };
    updateControls();
}

void TMorBatchRunForm::bind() {
    m_model.setServices(settings(), PLATFORM::GuiServices::messageBoxes(), PLATFORM::GuiServices::fileDialogs(),
                        PLATFORM::GuiServices::processLauncher());
}

void TMorBatchRunForm::showJobs() {
    m_filling = true;
    if (PLATFORM::modelText(edt_batchFileName->text()) != m_model.fileName)
        edt_batchFileName->setText(PLATFORM::qtText(m_model.fileName));
    // refilled only when the jobs changed, so that the selection stays
    bool same = lstbox_batchLines->count() == static_cast<int>(m_model.jobs.size());
    for (int i = 0; same && i < lstbox_batchLines->count(); ++i)
        same = PLATFORM::modelText(lstbox_batchLines->item(i)->text()) == m_model.jobs[static_cast<std::size_t>(i)];
    if (!same) {
        lstbox_batchLines->clear();
        for (const std::string & j : m_model.jobs)
            lstbox_batchLines->addItem(PLATFORM::qtText(j));
    }
    EditStatus->setText(BatchRunModel::statusText(m_model.status));
    m_filling = false;
}

void TMorBatchRunForm::updateControls() {
    showJobs();
    const bool valid = m_model.nameValid();
    btn_save->setEnabled(valid);
    btn_editExternal->setEnabled(valid);
    btn_reload->setEnabled(valid);
    lstbox_batchLines->setEnabled(valid);
    btn_run->setEnabled(m_model.runEnabled());
}

void TMorBatchRunForm::addJob(const std::string & line) {
    bind();
    m_model.addJob(line);
    updateControls();
}

void TMorBatchRunForm::addJobAndShow(const std::string & line) {
    // Showing asks for the batch file when none is named yet and loads it,
    // which replaces the list: the job is appended after that, so that it is
    // not lost and a job the file already holds is reported.
    show();
    raise();
    addJob(line);
}

bool TMorBatchRunForm::selectBatchFile() {
    bind();
    const bool chosen = m_model.selectBatchFile();
    updateControls();
    return chosen;
}

bool TMorBatchRunForm::saveBatchFile() {
    bind();
    const bool saved = m_model.saveBatchFile();
    updateControls();
    return saved;
}

bool TMorBatchRunForm::reloadBatchFile() {
    bind();
    const bool read = m_model.reloadBatchFile();
    updateControls();
    return read;
}

void TMorBatchRunForm::FormShow() {
    if (m_model.fileName.empty())
        selectBatchFile();
}

void TMorBatchRunForm::btn_runClick() {
    bind();
    m_model.run();
    updateControls();
}

void TMorBatchRunForm::btn_editExternalClick() {
    bind();
    m_model.editExternal();
    updateControls();
}

void TMorBatchRunForm::AddJobsClick() {
    bind();
    m_model.addJobs();
    updateControls();
}

void TMorBatchRunForm::DeleteClick() {
    const int row = lstbox_batchLines->currentRow();
    if (row < 0 || lstbox_batchLines->selectedItems().isEmpty())
        return;
    m_model.deleteJob(row);
    updateControls();
}

void TMorBatchRunForm::lstbox_batchLinesContextPopup() {
    updateControls();
    Delete->setEnabled(!lstbox_batchLines->selectedItems().isEmpty());
}

void TMorBatchRunForm::ButtonCloseClick() {
    closeWith(PLATFORM::mrCancel);
}

void TMorBatchRunForm::showEvent(QShowEvent * event) {
    PLATFORM::ModalForm::showEvent(event);
    FormShow();
}


} // namespace MORVENA
