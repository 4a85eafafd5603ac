#include "resultconv/window/TMainForm.h"

#include <exception>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "base/DllHandler.h"
#include "base/HelpViewer.h"
#include "resultconv/ConversionOptions.h"
#include "resultconv/window/QtConverterDialogs.h"
#include "resultconv/window/TProgressForm.h"

using RESULTCONV::ConverterModel;

namespace {

QString toQt(const std::string & s) { return QString::fromUtf8(s.c_str()); }
std::string fromQt(const QString & s) { return s.toUtf8().toStdString(); }

/// The program through which the desktop opens web pages and documents.
const char * const URL_LAUNCHER = "xdg-open";

/// Opens a help page in the desktop's browser when no other viewer is bound;
/// a page that cannot be shown leaves its reason for the caller's message.
std::intptr_t openHelpPage(void *, const std::string & file, unsigned int, std::uintptr_t) {
    const QString page = toQt(file);
    if (!QFileInfo(page).exists()) {
        ZBL::HtmlHelpA::reportFailure("The page does not exist.");
        return 0;
    }
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(page)))
        return 1;
    if (QStandardPaths::findExecutable(URL_LAUNCHER).isEmpty())
        ZBL::HtmlHelpA::reportFailure(std::string("No program to open web pages was found: ") + URL_LAUNCHER
                                      + " is not installed.");
    else
        ZBL::HtmlHelpA::reportFailure(std::string(URL_LAUNCHER) + " could not open the page.");
    return 0;
}

/// Shows a choice list's items and selection; items are only replaced when they changed.
void showChoices(QComboBox * combo, const ConverterModel::ChoiceList & list) {
    QStringList items;
    for (const std::string & item : list.items)
        items << toQt(item);
    QStringList current;
    for (int i = 0; i < combo->count(); ++i)
        current << combo->itemText(i);
    if (current != items) {
        combo->clear();
        combo->addItems(items);
    }
    combo->setCurrentIndex(list.itemIndex);
    combo->setEnabled(list.enabled);
}

/// The file list. A key or mouse button released in it is told once the
/// list has handled the event itself: a click on a row of a selection
/// changes the selection only when the button is released, so what is
/// selected is read after that.
class FileListTable : public QTableWidget {
public:
    FileListTable(int rows, int columns, QWidget * parent, const std::function<void()> & released)
        : QTableWidget(rows, columns, parent), m_released(released) {}

protected:
    void mouseReleaseEvent(QMouseEvent * event) override {
        QTableWidget::mouseReleaseEvent(event);
        m_released();
    }
    void keyReleaseEvent(QKeyEvent * event) override {
        QTableWidget::keyReleaseEvent(event);
        m_released();
    }

private:
    std::function<void()> m_released;
};

QPushButton * button(const char * name, const char * text, QWidget * parent) {
    QPushButton * b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

QComboBox * combo(const char * name, QWidget * parent) {
    QComboBox * c = new QComboBox(parent);
    c->setObjectName(name);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(40);
    return c;
}

} // namespace

TMainForm::TMainForm(RESULTCONV::ConverterDialogs * dialogs, RESULTCONV::ProgressView * progress, QWidget * parent) :
    QDialog(parent)
{
    setObjectName("MainForm");
    if (dialogs == nullptr) {
        m_ownDialogs.reset(new RESULTCONV::QtConverterDialogs(this));
        dialogs = m_ownDialogs.get();
    }
    m_dialogs = dialogs;
    if (progress == nullptr) {
        m_progressForm = new TProgressForm(this);
        progress = m_progressForm;
    }
    m_model.reset(new ConverterModel(*dialogs, *progress, ZBL::DllHandler::installationDirectory().str()));
    if (!ZBL::HtmlHelpA::instance().isLoaded())
        ZBL::HtmlHelpA::setViewer(&openHelpPage);

    setWindowTitle(QString("Morvena 5/TRIVEX Output File Converter - Version ") + RESULTCONV::VERSION);
    QFont font("Arial");
    font.setPixelSize(12);
    setFont(font);
    buildControls();
    resize(756, 691);
    setMinimumSize(size());
    syncFromModel();
}

TMainForm::~TMainForm() = default;

void TMainForm::buildControls() {
    QFont fixed("Courier New");
    fixed.setStyleHint(QFont::TypeWriter);

    // output directory
    QGroupBox * dirBox = new QGroupBox("Output directory", this);
    dirBox->setObjectName("GroupBox1");
    outputDirEdit = new QLineEdit(dirBox);
    outputDirEdit->setObjectName("outputDirEdit");
    outputDirBrowse = new QToolButton(dirBox);
    outputDirBrowse->setObjectName("outputDirBrowse");
    outputDirBrowse->setText("...");
    refreshBtn = button("refreshBtn", "Refresh output file list ...", dirBox);
    refreshBtn->setDefault(true);
    QGridLayout * dirLayout = new QGridLayout(dirBox);
    dirLayout->addWidget(new QLabel("Select directory that contains the Morvena 5/TRIVEX output files:", dirBox),
                         0, 0, 1, 3);
    dirLayout->addWidget(outputDirEdit, 1, 0);
    dirLayout->addWidget(outputDirBrowse, 1, 1);
    dirLayout->addWidget(refreshBtn, 1, 2);
    dirLayout->setColumnStretch(0, 1);

    // file list and information
    QGroupBox * fileBox = new QGroupBox("Available output files", this);
    fileBox->setObjectName("fileBox");
    fileList = new FileListTable(1, 2, fileBox, [this] {
        if (fileList->isEnabled())
            selectionChanged();
    });
    fileList->setObjectName("fileList");
    fileList->setFont(fixed);
    fileList->horizontalHeader()->hide();
    fileList->verticalHeader()->hide();
    fileList->verticalHeader()->setDefaultSectionSize(20);
    fileList->setSelectionBehavior(QAbstractItemView::SelectRows);
    fileList->setSelectionMode(QAbstractItemView::ContiguousSelection);
    fileList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fileList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fileList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    fileList->installEventFilter(this);
    fileList->viewport()->installEventFilter(this);
    (new QVBoxLayout(fileBox))->addWidget(fileList);

    QGroupBox * infoBox = new QGroupBox("Output file information", this);
    infoBox->setObjectName("fileInfoBox");
    infoBox->setFixedWidth(382);
    fileInfoMemo = new QPlainTextEdit(infoBox);
    fileInfoMemo->setObjectName("fileInfoMemo");
    fileInfoMemo->setReadOnly(true);
    fileInfoMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    fileInfoMemo->setFont(fixed);
    (new QVBoxLayout(infoBox))->addWidget(fileInfoMemo);

    QHBoxLayout * lists = new QHBoxLayout;
    lists->addWidget(fileBox, 1);
    lists->addWidget(infoBox, 0);

    // conversions
    QGroupBox * exportBox = new QGroupBox("Export and Convert operations", this);
    exportBox->setObjectName("exportGroupBox");
    binaryFileCheck = new QCheckBox("Write binary files", exportBox);
    binaryFileCheck->setObjectName("binaryFileCheck");
    tecplotAutoConvertBtn = button("tecplotAutoConvertBtn", "Auto-convert files", exportBox);
    tecplotChoiceCombo = combo("tecplotChoiceCombo", exportBox);
    tecplotConvertBtn = button("tecplotConvertBtn", "Convert to selected format", exportBox);
    geometryChoicesCombo = combo("geometryChoicesCombo", exportBox);
    geometryChoicesCombo->addItems({ "Create TecPlot geometry file", "Create TecPlot boundary zone file" });
    geometryExportBtn = button("geometryExportBtn", "Create files ...", exportBox);
    genericAutoConvertBtn = button("genericAutoConvertBtn", "Auto-convert files", exportBox);
    genericChoiceCombo = combo("genericChoiceCombo", exportBox);
    genericConvertBtn = button("genericConvertBtn", "Convert to selected format", exportBox);
    QGridLayout * ex = new QGridLayout(exportBox);
    QHBoxLayout * tecplotCaption = new QHBoxLayout;
    tecplotCaption->addWidget(new QLabel("TecPlot output options:", exportBox));
    tecplotCaption->addWidget(binaryFileCheck);
    tecplotCaption->addStretch(1);
    ex->addLayout(tecplotCaption, 0, 0);
    ex->addWidget(tecplotAutoConvertBtn, 0, 1);
    ex->addWidget(tecplotChoiceCombo, 1, 0);
    ex->addWidget(tecplotConvertBtn, 1, 1);
    ex->addWidget(geometryChoicesCombo, 2, 0);
    ex->addWidget(geometryExportBtn, 2, 1);
    ex->setRowMinimumHeight(3, 12);
    ex->addWidget(new QLabel("Generic output file options:", exportBox), 4, 0);
    ex->addWidget(genericAutoConvertBtn, 4, 1);
    ex->addWidget(genericChoiceCombo, 5, 0);
    ex->addWidget(genericConvertBtn, 5, 1);
    ex->setColumnStretch(0, 1);
    ex->setColumnMinimumWidth(1, 184);

    helpBtn = button("helpBtn", "&Help", this);
    closeBtn = button("closeBtn", "&Close", this);
    QHBoxLayout * bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(helpBtn);
    bottom->addWidget(closeBtn);

    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(dirBox);
    layout->addLayout(lists, 1);
    layout->addWidget(exportBox);
    layout->addLayout(bottom);

    // the merge action: no control shows it
    mergeSameQuantity = new QAction("Merge output files (same quantity)", this);
    mergeSameQuantity->setObjectName("mergeSameQuantity");
    mergeSameQuantity->setToolTip("Different output files (same format, same quantity) are merged into one file. "
        "Use this function to join files created of the same output format but differnt output intervals. If values "
        "for the same time point exist in multiple files the time point (and corresponding values) will only be "
        "written once in the output file.");

    // forwarding
    ConverterModel & m = *m_model;
    connect(outputDirEdit, &QLineEdit::textEdited, this, [this, &m](const QString & text) {
        forward([&] { m.directoryChanged(fromQt(text)); });
    });
    connect(outputDirBrowse, &QToolButton::clicked, this, [this, &m] {
        forward([&] {
            std::string folder;
            if (m_dialogs->chooseFolder(m.state().directoryText, folder))
                m.directoryChanged(folder);
        });
    });
    connect(refreshBtn, &QPushButton::clicked, this, [this, &m] { forward([&] { m.refresh(); }); });
    connect(binaryFileCheck, &QCheckBox::toggled, this, [&m](bool on) { m.setBinaryFiles(on); });
    connect(tecplotChoiceCombo, qOverload<int>(&QComboBox::activated), this, [&m](int i) { m.setTecplotChoice(i); });
    connect(genericChoiceCombo, qOverload<int>(&QComboBox::activated), this, [&m](int i) { m.setGenericChoice(i); });
    connect(geometryChoicesCombo, qOverload<int>(&QComboBox::activated), this, [&m](int i) { m.setGeometryChoice(i); });
    connect(tecplotConvertBtn, &QPushButton::clicked, this, [this, &m] { forward([&] { m.tecplotConvert(); }); });
    connect(tecplotAutoConvertBtn, &QPushButton::clicked, this, [this, &m] { forward([&] { m.tecplotAutoConvert(); }); });
    connect(geometryExportBtn, &QPushButton::clicked, this, [this, &m] { forward([&] { m.geometryExport(); }); });
    connect(genericConvertBtn, &QPushButton::clicked, this, [this, &m] { forward([&] { m.genericConvert(); }); });
    connect(genericAutoConvertBtn, &QPushButton::clicked, this, [this, &m] { forward([&] { m.genericAutoConvert(); }); });
    connect(mergeSameQuantity, &QAction::triggered, this, [this, &m] { forward([&] { m.mergeSameQuantity(); }); });
    connect(helpBtn, &QPushButton::clicked, this, [this, &m] { forward([&] { m.showHelp(this); }); });
    QShortcut * f1 = new QShortcut(QKeySequence::HelpContents, this);
    connect(f1, &QShortcut::activated, this, [this, &m] { forward([&] { m.showHelp(this); }); });
    connect(closeBtn, &QPushButton::clicked, this, &QDialog::close);
}

void TMainForm::setDirectory(const std::string & directory) {
    m_model->setDirectoryText(directory);
    outputDirEdit->setText(toQt(directory));
}

void TMainForm::setHelpFile(const std::string & folder) {
    m_model->setHelpFolder(folder);
}

void TMainForm::forward(const std::function<void()> & operation) {
    try {
        operation();
    }
    catch (const std::exception & e) {
        m_dialogs->messageBox(RESULTCONV::ConverterDialogs::ERROR_BOX, e.what());
    }
    syncFromModel();
}

void TMainForm::syncFromModel() {
    const ConverterModel::State & s = m_model->state();
    if (fromQt(outputDirEdit->text()) != s.directoryText)
        outputDirEdit->setText(toQt(s.directoryText));

    fileList->setRowCount(static_cast<int>(s.rows.size()));
    for (int r = 0; r < static_cast<int>(s.rows.size()); ++r) {
        const auto & row = s.rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < 2; ++c) {
            const QString text = toQt(c == 0 ? row.first : row.second);
            QTableWidgetItem * item = fileList->item(r, c);
            if (item == nullptr)
                fileList->setItem(r, c, new QTableWidgetItem(text));
            else if (item->text() != text)
                item->setText(text);
        }
    }
    fileList->setEnabled(s.fileListEnabled);
    fileList->clearSelection();
    if (s.selectionTop >= 0 && !s.rows.empty()) {
        fileList->setRangeSelected(QTableWidgetSelectionRange(s.selectionTop, 0, s.selectionBottom, 1), true);
        fileList->selectionModel()->setCurrentIndex(fileList->model()->index(s.selectionTop, 0),
                                                    QItemSelectionModel::NoUpdate);
    }

    QStringList info;
    for (const std::string & line : s.informationLines)
        info << toQt(line);
    if (fileInfoMemo->toPlainText() != info.join('\n'))
        fileInfoMemo->setPlainText(info.join('\n'));
    fileInfoMemo->setEnabled(s.fileListEnabled);

    tecplotConvertBtn->setEnabled(s.tecplotConvertEnabled);
    tecplotAutoConvertBtn->setEnabled(s.tecplotAutoConvertEnabled);
    showChoices(tecplotChoiceCombo, s.tecplotChoice);
    geometryChoicesCombo->setEnabled(s.geometryChoiceEnabled);
    geometryChoicesCombo->setCurrentIndex(s.geometryChoiceIndex);
    geometryExportBtn->setEnabled(s.geometryExportEnabled);
    genericConvertBtn->setEnabled(s.genericConvertEnabled);
    genericAutoConvertBtn->setEnabled(s.genericAutoConvertEnabled);
    showChoices(genericChoiceCombo, s.genericChoice);
    mergeSameQuantity->setEnabled(s.mergeSameQuantityEnabled);
    if (binaryFileCheck->isChecked() != s.binaryFiles)
        binaryFileCheck->setChecked(s.binaryFiles);
}

void TMainForm::selectionChanged() {
    const QList<QTableWidgetSelectionRange> ranges = fileList->selectedRanges();
    int top = -1;
    int bottom = -1;
    for (const QTableWidgetSelectionRange & r : ranges) {
        top = (top < 0) ? r.topRow() : std::min(top, r.topRow());
        bottom = std::max(bottom, r.bottomRow());
    }
    forward([&] {
        m_model->selectRows(top, bottom);
        m_model->showFileInformation();
    });
}

void TMainForm::updateColumnWidths() {
    const std::pair<int, int> widths = ConverterModel::fileListColumnWidths(fileList->viewport()->width());
    fileList->setColumnWidth(0, widths.first);
    fileList->setColumnWidth(1, std::max(0, widths.second));
}

void TMainForm::showEvent(QShowEvent * event) {
    QDialog::showEvent(event);
    updateColumnWidths();
    if (m_shown)
        return;
    m_shown = true;
    // scan once the window is on screen, so that boxes open over it
    QTimer::singleShot(0, this, [this] { forward([this] { m_model->formShow(); }); });
}

void TMainForm::resizeEvent(QResizeEvent * event) {
    QDialog::resizeEvent(event);
    updateColumnWidths();
}

bool TMainForm::eventFilter(QObject * watched, QEvent * event) {
    if (watched == fileList->viewport() && event->type() == QEvent::Wheel && fileList->isEnabled()) {
        const QWheelEvent * wheel = static_cast<const QWheelEvent *>(event);
        forward([&] {
            if (wheel->angleDelta().y() < 0)
                m_model->mouseWheelDown();
            else if (wheel->angleDelta().y() > 0)
                m_model->mouseWheelUp();
        });
        return true;
    }
    if (watched == fileList->viewport() && event->type() == QEvent::Resize)
        updateColumnWidths();
    return QDialog::eventFilter(watched, event);
}
