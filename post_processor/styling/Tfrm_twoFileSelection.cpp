/*
 * Lets the user choose an X and a Y data file and a time range with step. A file name, typed or
 * picked in the dialog, ends in fileEdited(), which has the model read it, shows its times and
 * units, proposes the common range and reports to the owner through the callback. Init() supplies
 * the model's data manager and that callback. The time edits are the source for TimeBegin(),
 * TimeEnd() and TimeStep(), which read them anew at each call; m_readText remembers which name was
 * last read for a side, to avoid reading it twice.
 */
#include "post_processor/styling/Tfrm_twoFileSelection.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

#include "base/Exception.h"
#include "base/StringUtils.h"
#include "platform/NumberText.h"
#include "platform/gui/EnterKeyFocus.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/QtConversions.h"
#include "post_processor/chart_model/KurvexGlobals.h"

namespace {

QLabel * namedLabel(QWidget * parent, const char * name, const char * text = "") {
    QLabel * label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QLineEdit * namedEdit(QWidget * parent, const char * name) {
    QLineEdit * edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

// The unit a unit label names; hours when it names none.
ZBL::Unit unitOfLabel(const QLabel * label) {
    try {
        return ZBL::Unit(PLATFORM::modelText(label->text()));
    } catch (const ZBL::Exception &) {
        // A label text that ZBL::Unit refuses counts as hours, so callers get a usable unit
        // instead of an exception.
        return ZBL::Unit("h");
    }
}

bool parseNumber(const QString & text, double & value) {
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok;
}

// Pairs of description and masks, separated by "|"; several masks of one entry are separated by
// ";".
const char * const DataFileFilter = "Data Files| *.dat; *.txt; *.out|Morvena4 Output| *.dat|Morvena4 Clima File| "
                                    "*.cli|Morvena5 Output| *.out|Morvena6 Output| *.q6o; *.q6b|Morvena5 Clima "
                                    "File| *.ccd";
const char * const DataFileMask = "*.dat; *.txt; *.out; *.q6o; *.q6b; *.ccd; *.cli";

} // namespace

// Begin and end start at -1 h, the value timeEdited() also stores for an emptied edit. Each file
// takes two grid rows, one for the name and one for its times, so X starts at row 0, Y at row 2
// and the time box follows at row 4.
Tfrm_twoFileSelection::Tfrm_twoFileSelection(QWidget * owner) :
    QFrame(owner),
    m_begin("Begin time", -1.0, ZBL::Unit("h")),
    m_end("End time", -1.0, ZBL::Unit("h")),
    m_step("Time step", 1.0, ZBL::Unit("h"))
{
    setObjectName("frm_twoFileSelection");
    setMinimumSize(600, 223);
    QGridLayout * grid = new QGridLayout(this);
    // The widget pointers are passed by reference, so the lambda fills the frame's members. Object
    // names are built from the suffix: "X" gives edt_XFile, btn_XFileDialog and lbl_XBegin.
    const auto makeRow = [this, grid](int row, const char * suffix, const char * caption, QLabel *& captionLabel,
                                      QLineEdit *& edit, QToolButton *& button, QLabel *& beginCaption,
                                      QLabel *& begin, QLabel *& endCaption, QLabel *& end, QLabel *& unit) {
        const std::string s(suffix);
        captionLabel = namedLabel(this, ("lbl_caption" + s).c_str(), caption);
        edit = namedEdit(this, ("edt_" + s + "File").c_str());
        button = new QToolButton(this);
        button->setObjectName(("btn_" + s + "FileDialog").c_str());
        button->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
        beginCaption = namedLabel(this, ("lbl_beginCaption" + s).c_str(), "Begin");
        begin = namedLabel(this, ("lbl_" + s + "Begin").c_str());
        endCaption = namedLabel(this, ("lbl_endCaption" + s).c_str(), "End");
        end = namedLabel(this, ("lbl_" + s + "End").c_str());
        unit = namedLabel(this, ("lbl_" + s + "Unit").c_str());
        QHBoxLayout * line = new QHBoxLayout;
        line->addWidget(edit, 1);
        line->addWidget(button);
        QHBoxLayout * times = new QHBoxLayout;
        for (QLabel * l : { beginCaption, begin, endCaption, end, unit })
            times->addWidget(l);
        times->addStretch(1);
        grid->addWidget(captionLabel, row, 0);
        grid->addLayout(line, row, 1);
        grid->addLayout(times, row + 1, 1);
        // A long path may not fit the edit, so the tool tip repeats it; textChanged also covers
        // names set from code.
        connect(edit, &QLineEdit::textChanged, edit, [edit](const QString & text) { edit->setToolTip(text); });
    };
    makeRow(0, "X", "X File", lbl_captionX, edt_XFile, btn_XFileDialog, lbl_beginCaptionX, lbl_XBegin,
            lbl_endCaptionX, lbl_XEnd, lbl_XUnit);
    makeRow(2, "Y", "Y File", lbl_captionY, edt_YFile, btn_YFileDialog, lbl_beginCaptionY, lbl_YBegin,
            lbl_endCaptionY, lbl_YEnd, lbl_YUnit);
    // Copies the pointers, so it has to come after makeRow() has created the widgets. From here on
    // the code can treat both files alike, by side.
    m_rows[TwoFileSelection::X] = { edt_XFile, lbl_XBegin, lbl_XEnd, lbl_XUnit, "Error in X-Data set." };
    m_rows[TwoFileSelection::Y] = { edt_YFile, lbl_YBegin, lbl_YEnd, lbl_YUnit, "Error in Y-Data set." };

    grp_timeBox = new QGroupBox("Time", this);
    grp_timeBox->setObjectName("grp_timeBox");
    QGridLayout * timeGrid = new QGridLayout(grp_timeBox);
    lbl_timeBegin = namedLabel(grp_timeBox, "lbl_timeBegin", "Begin");
    edt_timeBegin = namedEdit(grp_timeBox, "edt_timeBegin");
    lbl_u1 = namedLabel(grp_timeBox, "lbl_u1");
    lbl_timeEnd = namedLabel(grp_timeBox, "lbl_timeEnd", "End");
    edt_timeEnd = namedEdit(grp_timeBox, "edt_timeEnd");
    lbl_u2 = namedLabel(grp_timeBox, "lbl_u2");
    lbl_timeStep = namedLabel(grp_timeBox, "lbl_timeStep", "Step");
    edt_timeStep = namedEdit(grp_timeBox, "edt_timeStep");
    lbl_u3 = namedLabel(grp_timeBox, "lbl_u3", "h");
    QWidget * timeRow[3][3] = { { lbl_timeBegin, edt_timeBegin, lbl_u1 },
                                { lbl_timeEnd, edt_timeEnd, lbl_u2 },
                                { lbl_timeStep, edt_timeStep, lbl_u3 } };
    // One line of nine columns: the End edit (c = 1, k = 1) lands in column 4.
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 3; ++k)
            timeGrid->addWidget(timeRow[c][k], 0, c * 3 + k);
    grid->addWidget(grp_timeBox, 4, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);

    // editingFinished is not raised by setText(), which is why browse() calls fileEdited() itself.
    // Enter can raise it again with unchanged text; fileEdited() filters that out.
    connect(edt_XFile, &QLineEdit::editingFinished, this, [this]() { fileEdited(TwoFileSelection::X); });
    connect(edt_YFile, &QLineEdit::editingFinished, this, [this]() { fileEdited(TwoFileSelection::Y); });
    connect(btn_XFileDialog, &QToolButton::clicked, this, [this]() { browse(TwoFileSelection::X); });
    connect(btn_YFileDialog, &QToolButton::clicked, this, [this]() { browse(TwoFileSelection::Y); });
    for (QLineEdit * e : {edt_timeBegin, edt_timeEnd, edt_timeStep})
        PLATFORM::EnterKeyFocus::install(e, edt_XFile);
    connect(edt_timeBegin, &QLineEdit::editingFinished, this,
            [this]() { timeEdited(edt_timeBegin, lbl_u1, m_begin, "Begin time"); });
    connect(edt_timeEnd, &QLineEdit::editingFinished, this,
            [this]() { timeEdited(edt_timeEnd, lbl_u2, m_end, "End time"); });
    connect(edt_timeStep, &QLineEdit::editingFinished, this,
            [this]() { timeEdited(edt_timeStep, lbl_u3, m_step, "Time step"); });
    ClearLabels();
}

void Tfrm_twoFileSelection::ClearLabels() {
    // lbl_u3 is left out on purpose: the step is in hours, and TimeStep() takes its unit from that
    // label.
    for (QLabel * l : { lbl_XBegin, lbl_XEnd, lbl_YBegin, lbl_YEnd, lbl_XUnit, lbl_YUnit, lbl_u1, lbl_u2 })
        l->clear();
    EnableTimeControls(false);
}

void Tfrm_twoFileSelection::EnableTimeControls(bool enabled) {
    // The list type is spelled out because labels and edits are different classes and no common
    // type would be deduced.
    for (QWidget * w : std::initializer_list<QWidget *>{ lbl_timeBegin, lbl_timeEnd, lbl_timeStep, edt_timeBegin,
                                                         edt_timeEnd, edt_timeStep, lbl_u1, lbl_u2, lbl_u3 })
        w->setEnabled(enabled);
}

// Reads no file and leaves the edits alone. The callback must be callable, since fileEdited()
// invokes it without a test.
void Tfrm_twoFileSelection::Init(kx_lib::DataManager * manager, const ZBL::Path & baseFolder,
                                 ChangeCallback callback, const ZBL::Unit & demandedX, const ZBL::Unit & demandedY,
                                 const std::string & captionX, const std::string & captionY) {
    m_model.Init(manager, baseFolder, demandedX, demandedY);
    m_callback = std::move(callback);
    lbl_captionX->setText(PLATFORM::qtText(captionX));
    lbl_captionY->setText(PLATFORM::qtText(captionY));
}

void Tfrm_twoFileSelection::SetTimeStep(double hours) {
    m_step = ZBL::Parameter("Time step", hours, ZBL::Unit("h"));
    // The edit has to be set too, because TimeStep() reads the edit and not m_step.
    edt_timeStep->setText(PLATFORM::qtText(PLATFORM::FloatToStr(hours)));
}

// Hiding changes no value: TimeStep() still reads the hidden edit, and gives 1 h when that is
// empty.
void Tfrm_twoFileSelection::ShowTimeStep(bool visible) {
    lbl_timeStep->setVisible(visible);
    edt_timeStep->setVisible(visible);
    lbl_u3->setVisible(visible);
}

void Tfrm_twoFileSelection::clearSide(TwoFileSelection::Side side) {
    const Row & row = m_rows[side];
    // Keeps fileEdited() from acting on the clearing itself.
    m_eventsEnabled = false;
    row.edit->clear();
    m_eventsEnabled = true;
    // Must be emptied along with the edit: the two then match and fileEdited() has nothing to do,
    // while the same name entered again is read again.
    m_readText[side].clear();
    row.begin->clear();
    row.end->clear();
    row.unit->clear();
    // The unit of the time edits belongs to the X file, so clearing Y leaves it.
    if (side == TwoFileSelection::X) {
        lbl_u1->clear();
        lbl_u2->clear();
    }
}

void Tfrm_twoFileSelection::showSide(TwoFileSelection::Side side) {
    const Row & row = m_rows[side];
    double begin = 0.0;
    double end = 0.0;
    m_model.SelectionTimes(side, begin, end);
    row.begin->setText(PLATFORM::qtText(ZBL::val2string(begin)));
    row.end->setText(PLATFORM::qtText(ZBL::val2string(end)));
    row.unit->setText(PLATFORM::qtText(m_model.ValueUnitText(side)));
    // X decides the time unit; Y supplies it only while no X file is read. If Y is read first, its
    // unit stands until X is read and replaces it.
    if (side == TwoFileSelection::X || m_model.Id(TwoFileSelection::X) < 0) {
        const QString timeUnit = PLATFORM::qtText(m_model.TimeUnitName(side));
        lbl_u1->setText(timeUnit);
        lbl_u2->setText(timeUnit);
    }
}

void Tfrm_twoFileSelection::fileEdited(TwoFileSelection::Side side) {
    if (!IsReady() || !m_eventsEnabled)
        return;
    const Row & row = m_rows[side];
    const std::string text = PLATFORM::modelText(row.edit->text().trimmed());
    // Unchanged text is skipped when it is empty or its data set is still held. The same name is
    // read again when the model no longer has an id for it.
    if (text == m_readText[side] && (text.empty() || m_model.Id(side) >= 0))
        return;     // nothing new to read
    const TwoFileSelection::ReadResult result = m_model.Read(side, text);
    if (!result.ok) {
        // Cleared before the message box opens: should the focus change raise editingFinished
        // again, edit and m_readText are both empty and the call returns at once.
        clearSide(side);
        EnableTimeControls(false);
        // A failure without a message clears the side silently.
        if (!result.message.empty())
            PLATFORM::GuiServices::messageBoxes().error(row.errorCaption, result.message);
    } else {
        m_readText[side] = text;
        showSide(side);
        EnableTimeControls(true);

        // the other file, when its edit names one that is not read yet
        const TwoFileSelection::Side other = side == TwoFileSelection::X ? TwoFileSelection::Y : TwoFileSelection::X;
        const std::string otherText = PLATFORM::modelText(m_rows[other].edit->text().trimmed());
        if (m_model.Id(other) == -1 && !otherText.empty()) {
            // A failure here shows no message and leaves the other edit's text in place, with
            // m_readText unchanged, so finishing that edit tries the file again and reports it.
            if (m_model.Read(other, otherText).ok) {
                m_readText[other] = otherText;
                showSide(other);
            }
        }
        double begin = 0.0;
        double end = 0.0;
        // Overwrites the range in the edits with the one both selections share. The edits show it
        // with precision 4, while m_begin and m_end take the full values. The units come from
        // lbl_u1 and lbl_u2, so showSide() has to run first.
        if (m_model.CommonRange(begin, end)) {
            edt_timeBegin->setText(PLATFORM::qtText(PLATFORM::FloatToStrF(begin, PLATFORM::ffGeneral, 4, 0)));
            edt_timeEnd->setText(PLATFORM::qtText(PLATFORM::FloatToStrF(end, PLATFORM::ffGeneral, 4, 0)));
            m_begin = ZBL::Parameter("Begin time", begin, unitOfLabel(lbl_u1));
            m_end = ZBL::Parameter("End time", end, unitOfLabel(lbl_u2));
        }
    }
    // Runs after failed reads as well, so the owner can react when a pair is no longer complete.
    // It receives the frame's parent, not the frame.
    m_callback(parent(), m_model.BothRead());
}

void Tfrm_twoFileSelection::browse(TwoFileSelection::Side side) {
    if (!IsReady())
        return;
    PLATFORM::FileDialogOptions options;
    options.defaultExt = "out";
    options.fileName = DataFileMask;
    options.filter = DataFileFilter;
    options.initialDir = single::KurvexGlobals::instance()->lastDataDirectory().str();
    const PLATFORM::FileDialogResult chosen = PLATFORM::GuiServices::fileDialogs().openFile(options);
    // A cancelled dialog changes neither the edit nor the remembered directory.
    if (!chosen.accepted || chosen.file().empty())
        return;
    m_rows[side].edit->setText(PLATFORM::qtText(chosen.file()));
    single::KurvexGlobals::instance()->setLastDataDirectory(ZBL::Path(chosen.file()));
    fileEdited(side);
}

// On unreadable text the result is 0 in the label's unit and ok is false; the caller chooses the
// fallback.
ZBL::Parameter Tfrm_twoFileSelection::readTime(QLineEdit * edit, QLabel * unitLabel, const char * name,
                                               bool & ok) const {
    double value = 0.0;
    ok = parseNumber(edit->text(), value);
    return ZBL::Parameter(name, ok ? value : 0.0, unitOfLabel(unitLabel));
}

// Empty text stores -1 h, a number is stored with the label's unit, and unreadable text is wiped
// from the edit while target keeps its former value.
void Tfrm_twoFileSelection::timeEdited(QLineEdit * edit, QLabel * unitLabel, ZBL::Parameter & target,
                                       const char * name) {
    if (!IsReady())
        return;
    if (edit->text().trimmed().isEmpty()) {
        target = ZBL::Parameter(name, -1.0, ZBL::Unit("h"));
        return;
    }
    bool ok = false;
    const ZBL::Parameter value = readTime(edit, unitLabel, name, ok);
    if (ok)
        target = value;
    else
        edit->clear();
}

// Empty or unreadable text gives 0, since ok is not looked at here.
ZBL::Parameter Tfrm_twoFileSelection::TimeBegin() {
    bool ok = false;
    m_begin = readTime(edt_timeBegin, lbl_u1, "Begin time", ok);
    return m_begin;
}

ZBL::Parameter Tfrm_twoFileSelection::TimeEnd() {
    bool ok = false;
    m_end = readTime(edt_timeEnd, lbl_u2, "End time", ok);
    // Without a readable end the X selection's end is used: for X times from 0 to 48 the result is
    // 48. If X has no selection, the 0 from readTime() stays.
    if (!ok) {
        double begin = 0.0;
        double end = 0.0;
        if (m_model.SelectionTimes(TwoFileSelection::X, begin, end))
            m_end = ZBL::Parameter("End time", end, unitOfLabel(lbl_u2));
    }
    return m_end;
}

ZBL::Parameter Tfrm_twoFileSelection::TimeStep() {
    bool ok = false;
    m_step = readTime(edt_timeStep, lbl_u3, "Time step", ok);
    // The fallback is 1 h, the same step the constructor starts with.
    if (!ok)
        m_step = ZBL::Parameter("Time step", 1.0, ZBL::Unit("h"));
    return m_step;
}
