#include "post_processor/styling/TRichViewEditForm.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentWriter>
#include <QTextFrame>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/Encoding.h"
#include "base/Message.h"
#include "base/SafeFileWriter.h"
#include "platform/gui/Clipboard.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/RichTextView.h"
#include "platform/gui/RtfTextReader.h"
#include "post_processor/chart_model/TRVTField.h"
#include "post_processor/styling/ColourBoxWithNone.h"
#include "post_processor/styling/ColourChooser.h"
#include "post_processor/styling/PasteContentKinds.h"
#include "post_processor/styling/TInsertSymbolForm.h"
#include "post_processor/styling/TPasteContentForm.h"
#include "post_processor/styling/TRichViewEditOptionsForm.h"
#include "post_processor/styling/TextEditSession.h"
#include "post_processor/styling/TextStyleCollection.h"
#include "post_processor/styling/TextStyleFormats.h"

using namespace PLATFORM;
namespace Conv = TextStyleConversion;

namespace {

const int FONT_SIZES[] = { 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72 };

QAction * action(QWidget * owner, const char * name, const QString & caption, const QKeySequence & key = {},
                 bool checkable = false) {
    QAction * a = new QAction(caption, owner);
    a->setObjectName(name);
    a->setShortcut(key);
    a->setCheckable(checkable);
    owner->addAction(a);
    return a;
}

QToolButton * toolButton(QToolBar * bar, const char * name, const QString & text, const QString & hint) {
    QToolButton * b = new QToolButton(bar);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    bar->addWidget(b);
    return b;
}

/// the tag of the table buttons, which "Show Table Properties" shows or hides
const int TABLE_BUTTON_TAG = 10;

struct TableButton {
    const char * name;
    const char * caption;
    const char * shortText;     ///< what the tool bar shows
    bool         shownAtStart;
};

const TableButton TABLE_BUTTONS[] = {
    { "actTableProperties", "Table &Properties...", "Props", true },
    { "actDeleteTable", "&Delete Table", "Del Tbl", true },
    { "actDeleteColumns", "Delete &Columns", "Del Col", true },
    { "actDeleteRows", "Delete R&ows", "Del Row", false },
    { "actInsertColumnLeft", "Insert Column &Left", "Col Left", false },
    { "actInsertRowBelow", "Insert Row &Below", "Row Below", false },
    { "actShowGridLines", "Show &Grid Lines", "Grid", false },
    { "actAllBorders", "&All Borders", "All", false },
    { "actBottomBorder", "&Bottom Border", "Bottom", false },
    { "actLeftBorder", "&Left Border", "Left", false },
    { "actRightBorder", "&Right Border", "Right", false },
    { "actTopBorder", "&Top Border", "Top", false },
    { "actNoBorders", "&No Borders", "None", false },
};

/*! A stretch of text of one format. */
struct Run {
    int             start;
    int             end;
    QTextCharFormat format;
};

/*! The runs of text of the characters [start, end) of \a document, in
    their order; pictures are left out (a text style or case change would
    turn them into text). */
std::vector<Run> runsBetween(QTextDocument & document, int start, int end) {
    std::vector<Run> runs;
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = std::max(fragment.position(), start);
            const int to = std::min(fragment.position() + fragment.length(), end);
            if (from < to && !fragment.charFormat().isImageFormat())
                runs.push_back({ from, to, fragment.charFormat() });
        }
    }
    return runs;
}

/*! \a text with its case changed; \a sentenceStart: the text begins a sentence. */
QString changedCase(const QString & text, TRichViewEditForm::CaseChange change, bool & sentenceStart,
                    bool & wordStart) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        QString piece(c);
        switch (change) {
        case TRichViewEditForm::LowerCase: piece = piece.toLower(); break;
        case TRichViewEditForm::UpperCase: piece = piece.toUpper(); break;
        case TRichViewEditForm::TitleCase: piece = wordStart ? piece.toUpper() : piece.toLower(); break;
        case TRichViewEditForm::SentenceCase:
            piece = sentenceStart && c.isLetter() ? piece.toUpper() : piece.toLower();
            break;
        case TRichViewEditForm::ToggleCase: piece = c.isUpper() ? piece.toLower() : piece.toUpper(); break;
        }
        out += piece;
        if (c.isLetterOrNumber()) {
            wordStart = false;
            sentenceStart = false;
        }
        else {
            wordStart = true;
            if (c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('?') ||
                c == QChar::ParagraphSeparator)
                sentenceStart = true;
        }
    }
    return out;
}

} // namespace

TRichViewEditForm::TRichViewEditForm(QWidget * owner, ModalRunner & runner)
    : ModalForm(owner), m_runner(runner) {
    setObjectName("RichViewEditForm");
    setWindowTitle("Text Editor");

    actCopy = action(this, "actCopy", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C));
    actCut = action(this, "actCut", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X));
    actPaste = action(this, "actPaste", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V));
    actPasteContents = action(this, "actPasteContents", "Paste &Contents...");
    actRedo = action(this, "actRedo", "&Redo", QKeySequence(Qt::CTRL | Qt::Key_Y));
    actUndo = action(this, "actUndo", "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z));
    actBold = action(this, "actBold", "&Bold", QKeySequence(Qt::CTRL | Qt::Key_B), true);
    actItalic = action(this, "actItalic", "&Italic", QKeySequence(Qt::CTRL | Qt::Key_I), true);
    actUnderline = action(this, "actUnderline", "&Underline", QKeySequence(Qt::CTRL | Qt::Key_U), true);
    actStrikeOut = action(this, "actStrikeOut", "&Strike out", {}, true);
    actOverline = action(this, "actOverline", "&Overline", {}, true);
    actTextColor = action(this, "actTextColor", "Text &Color...");
    actAlignLeft = action(this, "actAlignLeft", "Align &Left", {}, true);
    actAlignRight = action(this, "actAlignRight", "Align &Right", {}, true);
    actAlignCenter = action(this, "actAlignCenter", "Align &Center", {}, true);
    actJustify = action(this, "actJustify", "&Justify", {}, true);
    actIncreaseIndent = action(this, "actIncreaseIndent", "&Increase Indent");
    actDecreaseIndent = action(this, "actDecreaseIndent", "&Decrease Indent");
    actSuperscript = action(this, "actSuperscript", "Superscript", {}, true);
    actSubscript = action(this, "actSubscript", "Subscript", {}, true);
    actBackgroundColor = action(this, "actBackgroundColor", "Background &Color...");
    actInsertPicture = action(this, "actInsertPicture", "&Picture...");
    actInsertSymbol = action(this, "actInsertSymbol", "&Symbol...");
    actInsertTable = action(this, "actInsertTable", "Insert Table");
    actInsertTable->setToolTip("Include table");
    actInsertTable->setEnabled(false);
    actCharacterCase = action(this, "actCharacterCase", "Character Case");
    actExport = action(this, "actExport", "&Export...");
    CharacterCaseMenu = new QMenu(this);
    CharacterCaseMenu->setObjectName("CharacterCaseMenu");
    const std::pair<const char *, CaseChange> cases[] = {
        { "lower case", LowerCase }, { "UPPER CASE", UpperCase }, { "Title Case", TitleCase },
        { "Sentence case", SentenceCase }, { "tOGGLE cASE", ToggleCase },
    };
    for (const auto & c : cases) {
        const CaseChange change = c.second;
        connect(CharacterCaseMenu->addAction(c.first), &QAction::triggered, this, [this, change]() { ChangeCase(change); });
    }
    actCharacterCase->setMenu(CharacterCaseMenu);
    for (const TableButton & t : TABLE_BUTTONS) {
        QAction * a = action(this, t.name, t.caption);
        a->setIconText(t.shortText);
        a->setToolTip(QString(t.caption).remove(QLatin1Char('&')));
        a->setProperty("tag", TABLE_BUTTON_TAG);
        a->setEnabled(false);
        a->setVisible(t.shownAtStart);
        TableButtons.push_back(a);
    }
    // short texts for the tool bars
    actBold->setIconText("B");
    actItalic->setIconText("I");
    actUnderline->setIconText("U");
    actStrikeOut->setIconText("S");
    actOverline->setIconText("O");
    actAlignLeft->setIconText("Left");
    actAlignCenter->setIconText("Center");
    actAlignRight->setIconText("Right");
    actJustify->setIconText("Justify");
    actIncreaseIndent->setIconText("Indent+");
    actDecreaseIndent->setIconText("Indent-");
    actCopy->setIconText("Copy");
    actCut->setIconText("Cut");
    actPaste->setIconText("Paste");
    actUndo->setIconText("Undo");
    actRedo->setIconText("Redo");
    actTextColor->setIconText("Color");
    actSuperscript->setIconText("x\u00B2");
    actSubscript->setIconText("x\u2082");
    actBackgroundColor->setIconText("Back");
    actInsertPicture->setIconText("Picture");
    actInsertTable->setIconText("Table");
    actInsertSymbol->setIconText("Symbol");

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    FontStylesCombo = new QComboBox(ToolBar1);
    FontStylesCombo->setObjectName("FontStylesCombo");
    FontStylesCombo->setMinimumContentsLength(10);
    ToolBar1->addWidget(FontStylesCombo);
    FontNameCombo = new QComboBox(ToolBar1);
    FontNameCombo->setObjectName("FontNameCombo");
    FontNameCombo->addItems(QFontDatabase::families());
    FontNameCombo->setMinimumContentsLength(12);
    ToolBar1->addWidget(FontNameCombo);
    rvfscbb_1 = new QComboBox(ToolBar1);
    rvfscbb_1->setObjectName("rvfscbb_1");
    rvfscbb_1->setEditable(true);
    rvfscbb_1->setInsertPolicy(QComboBox::NoInsert);
    for (int size : FONT_SIZES)
        rvfscbb_1->addItem(QString::number(size));
    rvfscbb_1->setMinimumContentsLength(3);
    ToolBar1->addWidget(rvfscbb_1);
    rvclrcmb_TextColorComboBox = new ColourBoxWithNone(ToolBar1);
    rvclrcmb_TextColorComboBox->setObjectName("rvclrcmb_TextColorComboBox");
    rvclrcmb_TextColorComboBox->setToolTip("Font Color");
    ToolBar1->addWidget(rvclrcmb_TextColorComboBox);
    for (QAction * a : { actBold, actItalic, actUnderline, actStrikeOut, actOverline })
        ToolBar1->addAction(a);
    ToolBar1->addSeparator();
    for (QAction * a : { actAlignLeft, actAlignCenter, actAlignRight, actJustify, actIncreaseIndent,
                         actDecreaseIndent })
        ToolBar1->addAction(a);

    ToolBar2 = new QToolBar(this);
    ToolBar2->setObjectName("ToolBar2");
    ToolButtonOk = toolButton(ToolBar2, "ToolButtonOk", "OK", "Include Text in Chart (Ok)");
    ToolButtonCancel = toolButton(ToolBar2, "ToolButtonCancel", "Cancel", "Discard all Changes (Cancel)");
    ToolButtonOptions = toolButton(ToolBar2, "ToolButtonOptions", "Options", "Options Dialog");
    ToolBar2->addSeparator();
    for (QAction * a : { actCopy, actCut, actPaste, actUndo, actRedo })
        ToolBar2->addAction(a);
    ToolBar2->addSeparator();
    for (QAction * a : { actTextColor, actSuperscript, actSubscript })
        ToolBar2->addAction(a);
    ToolBar2->addSeparator();
    for (QAction * a : { actInsertPicture, actInsertTable, actInsertSymbol })
        ToolBar2->addAction(a);
    for (QAction * a : TableButtons)
        ToolBar2->addAction(a);
    ToolBar2->addSeparator();
    ToolBar2->addAction(actBackgroundColor);

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName("Splitter1");
    rchvedt_1 = new RichTextView(Splitter1);
    rchvedt_1->setObjectName("rchvedt_1");
    rchvedt_1->setReadOnly(false);
    rchvedt_1->setFrameShape(QFrame::NoFrame);
    rchvedt_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rchvedt_1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rchvedt_1->setTabChangesFocus(false);
    rchvedt_1->setLineWrapMode(QTextEdit::FixedPixelWidth);
    rchvedt_1->setMinimumWidth(20);
    rchvedt_1->showDocument(m_document);
    rchvedt_1->setContextMenuPolicy(Qt::CustomContextMenu);
    rchvedt_1->installEventFilter(this);
    Panel1 = new QFrame(Splitter1);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setMinimumWidth(8);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->setStretchFactor(0, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    StatusPanel0 = new QLabel(StatusBar1);
    StatusPanel0->setObjectName("StatusPanel0");
    StatusPanel0->setMinimumWidth(80);
    StatusPanel1 = new QLabel(StatusBar1);
    StatusPanel1->setObjectName("StatusPanel1");
    StatusBar1->addWidget(StatusPanel0);
    StatusBar1->addWidget(StatusPanel1, 1);

    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(ToolBar2);
    layout->addWidget(Splitter1, 1);
    layout->addWidget(StatusBar1);
    resize(760, 300);

    QTextEdit * e = rchvedt_1;
    connect(actCopy, &QAction::triggered, e, &QTextEdit::copy);
    connect(actCut, &QAction::triggered, e, &QTextEdit::cut);
    connect(actPaste, &QAction::triggered, e, &QTextEdit::paste);
    connect(actUndo, &QAction::triggered, e, &QTextEdit::undo);
    connect(actRedo, &QAction::triggered, e, &QTextEdit::redo);
    connect(actPasteContents, &QAction::triggered, this, &TRichViewEditForm::PasteContentsClick);
    connect(actBold, &QAction::triggered, this, [this](bool on) { ToggleFlag(on, Conv::AddBold, Conv::RemoveBold); });
    connect(actItalic, &QAction::triggered, this,
            [this](bool on) { ToggleFlag(on, Conv::AddItalic, Conv::RemoveItalic); });
    connect(actUnderline, &QAction::triggered, this,
            [this](bool on) { ToggleFlag(on, Conv::AddUnderline, Conv::RemoveUnderline); });
    connect(actStrikeOut, &QAction::triggered, this,
            [this](bool on) { ToggleFlag(on, Conv::AddStrikeOut, Conv::RemoveStrikeOut); });
    connect(actOverline, &QAction::triggered, this, &TRichViewEditForm::ToggleOverline);
    connect(actSuperscript, &QAction::triggered, this, [this]() { ToggleShift(true); });
    connect(actSubscript, &QAction::triggered, this, [this]() { ToggleShift(false); });
    connect(actTextColor, &QAction::triggered, this, &TRichViewEditForm::TextColorClick);
    connect(actBackgroundColor, &QAction::triggered, this, &TRichViewEditForm::BackgroundColorClick);
    connect(actInsertPicture, &QAction::triggered, this, &TRichViewEditForm::InsertPictureClick);
    connect(actInsertSymbol, &QAction::triggered, this, &TRichViewEditForm::InsertSymbolClick);
    connect(actExport, &QAction::triggered, this, &TRichViewEditForm::ExportClick);
    connect(actAlignLeft, &QAction::triggered, this, [this]() { rchvedt_1->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute); FollowCaret(); });
    connect(actAlignRight, &QAction::triggered, this, [this]() { rchvedt_1->setAlignment(Qt::AlignRight | Qt::AlignAbsolute); FollowCaret(); });
    connect(actAlignCenter, &QAction::triggered, this, [this]() { rchvedt_1->setAlignment(Qt::AlignHCenter); FollowCaret(); });
    connect(actJustify, &QAction::triggered, this, [this]() { rchvedt_1->setAlignment(Qt::AlignJustify); FollowCaret(); });
    connect(actIncreaseIndent, &QAction::triggered, this, [this]() { ChangeIndent(1); });
    connect(actDecreaseIndent, &QAction::triggered, this, [this]() { ChangeIndent(-1); });

    connect(ToolButtonOk, &QToolButton::clicked, this, &TRichViewEditForm::OkClick);
    connect(ToolButtonCancel, &QToolButton::clicked, this, &TRichViewEditForm::CancelClick);
    connect(ToolButtonOptions, &QToolButton::clicked, this, &TRichViewEditForm::OptionsClick);

    connect(FontStylesCombo, qOverload<int>(&QComboBox::activated), this, &TRichViewEditForm::FontStylesComboClick);
    connect(FontNameCombo, qOverload<int>(&QComboBox::activated), this, &TRichViewEditForm::FontNameComboClick);
    connect(rvfscbb_1, qOverload<int>(&QComboBox::activated), this, &TRichViewEditForm::SizeComboClick);
    connect(rvfscbb_1->lineEdit(), &QLineEdit::editingFinished, this, &TRichViewEditForm::SizeComboClick);
    connect(rvclrcmb_TextColorComboBox, &ColourBoxWithNone::colourChanged, this,
            &TRichViewEditForm::ColorComboClick);

    connect(rchvedt_1, &QTextEdit::cursorPositionChanged, this, &TRichViewEditForm::FollowCaret);
    connect(rchvedt_1, &QTextEdit::currentCharFormatChanged, this, &TRichViewEditForm::FollowCaret);
    connect(&m_document.document(), &QTextDocument::contentsChanged, this, &TRichViewEditForm::DocumentChanged);
    connect(Splitter1, &QSplitter::splitterMoved, this, &TRichViewEditForm::SplitterMoved);
    connect(rchvedt_1, &QWidget::customContextMenuRequested, this, [this](const QPoint & at) {
        QMenu menu(rchvedt_1);
        menu.addAction(actCopy);
        menu.addAction(actPasteContents);
        menu.addSeparator();
        menu.addAction(actInsertPicture);
        menu.addAction(actInsertSymbol);
        menu.addAction(actCharacterCase);
        menu.addSeparator();
        menu.addAction(actExport);
        menu.exec(rchvedt_1->mapToGlobal(at));
    });
}

TRichViewEditForm::~TRichViewEditForm() {
    // the view shows the form's document: it goes first
    delete rchvedt_1;
}

bool TRichViewEditForm::modified() const {
    return m_session && m_session->modified;
}

bool TRichViewEditForm::discard() const {
    return m_session && m_session->discard;
}

bool TRichViewEditForm::EditField(TRVTField & field, TextStyleCollection & styles, bool isNew) {
    m_styles = &styles;
    m_session.reset(new TextEditSession(field));
    boldFlag = italicFlag = underlineFlag = strikeOutFlag = false;

    FontStylesCombo->clear();
    for (std::size_t i = 0; i < styles.size(); ++i)
        FontStylesCombo->addItem(qtText(styles.at(i).name));

    m_loading = true;
    const TextStyle & normal = styles.at(0);
    QFont font(qtText(normal.fontName));
    font.setPointSize(normal.size);
    m_document.document().setDefaultFont(font);
    field.LoadInto(m_document);
    if (m_document.isEmpty())
        rchvedt_1->setCurrentCharFormat(TextStyleFormats::ToFormat(normal));
    m_loading = false;
    StatusPanel0->clear();
    FollowCaret();

    // until the form is shown and laid out (showEvent), the text keeps its width
    m_isNew = isNew || field.Width() <= 0;
    m_laidOut = false;
    SetTextWidth(m_isNew ? rchvedt_1->width() : field.Width());
    if (isVisible())
        FitToText();

    m_session->discard = true;
    try {
        m_runner.run(*this);
    } catch (const std::exception & e) {
        ZBL::message(std::string("The text editor closed after an error: ") + e.what(), ZBL::MSG_ERROR,
                     "[TRichViewEditForm::EditField]", 1);
        hide();
        return false;
    }
    // An optimal height makes the text as high as its document.
    const int height = field.optimalHeight ? DocumentHeight() : rchvedt_1->height();
    return m_session->Finish(m_document, m_textWidth, height);
}

void TRichViewEditForm::formShow() {
    ModalForm::formShow();
    // the form is not shown yet: the editor becomes the control that takes
    // the focus when it is, so that typing goes into the text at once
    rchvedt_1->setFocus();
    if (m_session)
        m_session->discard = false;
}

void TRichViewEditForm::showEvent(QShowEvent * event) {
    ModalForm::showEvent(event);
    if (!m_laidOut && m_session)
        FitToText();
}

bool TRichViewEditForm::eventFilter(QObject * watched, QEvent * event) {
    // the text is laid out as wide as the editor
    if (watched == rchvedt_1 && event->type() == QEvent::Resize && m_laidOut)
        SetTextWidth(rchvedt_1->width());
    return ModalForm::eventFilter(watched, event);
}

void TRichViewEditForm::FitToText() {
    m_laidOut = true;
    const TRVTField & field = m_session->Field();
    m_heightMargin = height() - rchvedt_1->height();
    if (m_isNew) {
        SetTextWidth(rchvedt_1->width());
        return;
    }
    // the editor as wide as the text, the panel beside it takes the rest
    const int handle = Splitter1->handleWidth();
    const int chrome = width() - Splitter1->width();
    const int needed = field.Width() + handle + Panel1->minimumWidth() + chrome;
    const int height = std::max(field.Height(), 1) + m_heightMargin;
    setMinimumHeight(height);
    resize(std::max(width(), needed), height);
    Splitter1->setSizes({ field.Width(), Splitter1->width() - handle - field.Width() });
    SetTextWidth(field.Width());
}

void TRichViewEditForm::OkClick() {
    if (m_session)
        m_session->discard = false;
    closeWith(mrOk);
}

void TRichViewEditForm::CancelClick() {
    if (m_session)
        m_session->discard = true;
    closeWith(mrCancel);
}

void TRichViewEditForm::keyPressEvent(QKeyEvent * event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CancelClick();
        return;
    }
    ModalForm::keyPressEvent(event);
}

void TRichViewEditForm::OptionsClick() {
    if (!m_session)
        return;
    bool height = m_session->Field().optimalHeight;
    bool width = m_session->Field().optimalWidth;
    TRichViewEditOptionsForm options(this, m_runner);
    if (!options.Execute(height, width, showTableButtons))
        return;
    m_session->OptionsConfirmed(height, width);
    ShowTableButtons(showTableButtons);
}

void TRichViewEditForm::ShowTableButtons(bool visible) {
    for (QAction * a : ToolBar2->actions())
        if (a->property("tag").toInt() == TABLE_BUTTON_TAG)
            a->setVisible(visible);
}

void TRichViewEditForm::PasteContentsClick() {
    QtClipboard system;
    Clipboard & clipboard = m_clipboard != nullptr ? *m_clipboard : system;
    std::vector<std::string> formats;
    for (const std::string & type : PasteContentKinds::KnownFormats())
        if (clipboard.hasFormat(type))
            formats.push_back(type);
    TPasteContentForm form(this, m_runner);
    const int kind = form.Execute(formats);
    if (kind != 0)
        PasteAs(kind);
}

void TRichViewEditForm::PasteAs(int kind) {
    if (!PasteContentKinds::EditorPastes(kind))
        return;
    QtClipboard system;
    Clipboard & clipboard = m_clipboard != nullptr ? *m_clipboard : system;
    // the clipboard's bytes of the first MIME type of the kind that it holds
    QByteArray bytes;
    for (const std::string & type : PasteContentKinds::MimeTypesOfKind(kind))
        if (clipboard.hasFormat(type) && !(bytes = clipboard.mimeData(type)).isEmpty())
            break;
    QTextCursor cursor = rchvedt_1->textCursor();
    switch (kind) {
    case 2: {
        std::wstring text;
        if (RtfTextReader::Read(bytes.toStdString(), text))
            cursor.insertText(qtText(ZBL::WstringToUTF8(text)));
        break;
    }
    case 3:
        m_document.insertHtml(cursor, bytes.toStdString());
        break;
    case 4:
    case 6: {
        QImage picture = QImage::fromData(bytes);
        if (picture.isNull() && kind == 4)
            picture = clipboard.image();
        if (picture.isNull())
            GuiServices::messageBoxes().error("Error", "The clipboard's picture cannot be read.");
        else if (!m_document.insertPicture(cursor, picture))
            GuiServices::messageBoxes().error("Error", "The clipboard's picture is too large to be inserted.");
        break;
    }
    default:
        cursor.insertText(qtText(clipboard.text()));
        break;
    }
    rchvedt_1->setTextCursor(cursor);
}

void TRichViewEditForm::InsertPictureClick() {
    FileDialogOptions options;
    options.title = "Insert Picture";
    options.filter = "Pictures (*.bmp;*.png;*.jpg;*.jpeg;*.gif)|*.bmp;*.png;*.jpg;*.jpeg;*.gif|All files (*.*)|*.*";
    options.defaultExt = "bmp";
    const FileDialogResult chosen = GuiServices::fileDialogs().openFile(options);
    if (!chosen.accepted || chosen.file().empty())
        return;
    const QImage picture(QString::fromStdString(chosen.file()));
    QTextCursor cursor = rchvedt_1->textCursor();
    if (picture.isNull())
        GuiServices::messageBoxes().error("Error", "Cannot read the picture '" + chosen.file() + "'.");
    else if (!m_document.insertPicture(cursor, picture))
        GuiServices::messageBoxes().error("Error", "The picture '" + chosen.file() + "' is too large to be inserted.");
    else
        rchvedt_1->setTextCursor(cursor);
    FocusEditor();
}

void TRichViewEditForm::InsertSymbolClick() {
    std::string font = modelText(rchvedt_1->currentCharFormat().font().family());
    char32_t character = 0;
    TInsertSymbolForm symbols(this, m_runner);
    if (!symbols.Execute(font, character))
        return;
    QTextCharFormat format = rchvedt_1->currentCharFormat();
    format.setFontFamilies({ qtText(font) });
    rchvedt_1->textCursor().insertText(QString::fromUcs4(&character, 1), format);
    FocusEditor();
}

void TRichViewEditForm::ChangeCase(CaseChange change) {
    QTextCursor cursor = rchvedt_1->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    if (!cursor.hasSelection())
        return;
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    QTextDocument & document = m_document.document();
    // the text before the selection decides whether it starts a word or a sentence
    bool sentenceStart = true;
    bool wordStart = true;
    for (int p = start - 1; p >= 0; --p) {
        const QChar c = document.characterAt(p);
        if (p == start - 1)
            wordStart = !c.isLetterOrNumber();
        if (c.isLetterOrNumber()) {
            sentenceStart = false;
            break;
        }
        if (c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('?') || c == QChar::ParagraphSeparator)
            break;
    }
    // each run keeps its format
    const std::vector<Run> runs = runsBetween(document, start, end);
    QTextCursor edit(&document);
    edit.beginEditBlock();
    int shift = 0;
    int last = start;
    for (const Run & run : runs) {
        QTextCursor part(&document);
        part.setPosition(run.start + shift);
        part.setPosition(run.end + shift, QTextCursor::KeepAnchor);
        // the paragraph ends between runs start sentences and words
        if (run.start > last) {
            wordStart = true;
            sentenceStart = true;
        }
        const QString changed = changedCase(part.selectedText(), change, sentenceStart, wordStart);
        part.insertText(changed, run.format);
        shift += changed.size() - (run.end - run.start);
        last = run.end;
    }
    edit.endEditBlock();
    QTextCursor selection(&document);
    selection.setPosition(start);
    selection.setPosition(end + shift, QTextCursor::KeepAnchor);
    rchvedt_1->setTextCursor(selection);
}

void TRichViewEditForm::ExportClick() {
    FileDialogOptions options;
    options.title = "Export";
    options.filter = "HTML Files (*.htm;*.html)|*.htm;*.html|Text Files (*.txt)|*.txt|OpenDocument Text (*.odt)|*.odt";
    options.defaultExt = "htm";
    const FileDialogResult chosen = GuiServices::fileDialogs().saveFile(options);
    if (!chosen.accepted || chosen.file().empty())
        return;
    const std::string file = chosen.file();
    const QString suffix = QString::fromStdString(file).section(QLatin1Char('.'), -1).toLower();
    std::string bytes;
    if (suffix == QLatin1String("txt")) {
        bytes = m_document.plainText();
    }
    else if (suffix == QLatin1String("odt")) {
        QByteArray odt;
        QBuffer buffer(&odt);
        buffer.open(QIODevice::WriteOnly);
        QTextDocumentWriter writer(&buffer, "ODF");
        writer.write(&m_document.document());
        bytes = odt.toStdString();
    }
    else {
        bytes = m_document.document().toHtml().toStdString();
    }
    ZBL::SafeFileWriter writer(file);
    if (!writer.open() || !writer.write(bytes) || !writer.commit())
        GuiServices::messageBoxes().error("Error", "Cannot write file '" + file + "'.");
}

void TRichViewEditForm::FollowCaret() {
    if (m_styles == nullptr || m_loading)
        return;
    m_following = true;
    const TextStyle style = TextStyleFormats::FromFormat(rchvedt_1->currentCharFormat(), m_styles->at(0));
    m_caretStyle = m_styles->FindOrAppend(style);
    StatusPanel1->setText(QString("Style : %1").arg(m_caretStyle));
    FontStylesCombo->setCurrentIndex(m_caretStyle < FontStylesCombo->count() ? m_caretStyle : -1);
    // a font the screen lacks is still named
    if (FontNameCombo->findText(qtText(style.fontName), Qt::MatchFixedString) < 0)
        FontNameCombo->addItem(qtText(style.fontName));
    FontNameCombo->setCurrentIndex(FontNameCombo->findText(qtText(style.fontName), Qt::MatchFixedString));
    rvfscbb_1->setEditText(QString::number(style.size));
    superscriptFlag = style.verticalShift > 0;
    subscriptFlag = style.verticalShift < 0;
    boldFlag = style.bold;
    italicFlag = style.italic;
    underlineFlag = style.underline;
    strikeOutFlag = style.strikeOut;
    chosenColor = style.color;
    chosenBackColor = style.backColor;
    rvclrcmb_TextColorComboBox->setSelectedColour(chosenColor);
    actBold->setChecked(boldFlag);
    actItalic->setChecked(italicFlag);
    actUnderline->setChecked(underlineFlag);
    actStrikeOut->setChecked(strikeOutFlag);
    actOverline->setChecked(style.overline);
    actSuperscript->setChecked(superscriptFlag);
    actSubscript->setChecked(subscriptFlag);
    const Qt::Alignment align = rchvedt_1->alignment();
    actAlignLeft->setChecked(!(align & (Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify)));
    actAlignRight->setChecked((align & Qt::AlignRight) != 0);
    actAlignCenter->setChecked((align & Qt::AlignHCenter) != 0);
    actJustify->setChecked((align & Qt::AlignJustify) != 0);
    m_following = false;
}

void TRichViewEditForm::DocumentChanged() {
    if (m_loading || !m_session)
        return;
    m_session->modified = true;
    StatusPanel0->setText("Modified");
    const int scroll = rchvedt_1->verticalScrollBar()->value();
    FitHeightToDocument();
    rchvedt_1->verticalScrollBar()->setValue(0);
    rchvedt_1->verticalScrollBar()->setValue(scroll);
}

void TRichViewEditForm::SplitterMoved() {
    SetTextWidth(rchvedt_1->width());
    if (m_session)
        m_session->modified = true;
}

void TRichViewEditForm::FontStylesComboClick() {
    const int chosen = FontStylesCombo->currentIndex();
    if (!m_following && chosen >= 0)
        ChangeStyles([chosen](int) { return chosen; });
    FocusEditor();
}

void TRichViewEditForm::FontNameComboClick() {
    if (FontNameCombo->currentIndex() < 0)
        return;
    if (!m_following) {
        chosenFontName = modelText(FontNameCombo->currentText());
        ApplyConversion(Conv::FontName);
        FocusEditor();
    }
}

void TRichViewEditForm::SizeComboClick() {
    const QString text = rvfscbb_1->currentText().trimmed();
    if (text.isEmpty() || m_following)
        return;
    bool ok = false;
    const int size = text.toInt(&ok);
    chosenFontSize = ok ? size : 10;
    ApplyConversion(Conv::FontSize);
    FocusEditor();
}

void TRichViewEditForm::ColorComboClick() {
    const TColor colour = rvclrcmb_TextColorComboBox->selectedColour();
    if (colour == chosenColor || m_following)
        return;
    chosenColor = colour;
    if (m_session)
        m_session->modified = true;
    ApplyConversion(Conv::Colour);
}

void TRichViewEditForm::TextColorClick() {
    TColor colour = chosenColor;
    if (!ColourChooser::instance().execute(colour))
        return;
    chosenColor = colour;
    if (m_session)
        m_session->modified = true;
    ApplyConversion(Conv::Colour);
}

void TRichViewEditForm::BackgroundColorClick() {
    QTextFrameFormat root = m_document.document().rootFrame()->frameFormat();
    TColor colour = root.background().style() == Qt::NoBrush ? clWhite : fromQColor(root.background().color());
    if (!ColourChooser::instance().execute(colour))
        return;
    root.setBackground(toQColor(colour));
    m_document.document().rootFrame()->setFrameFormat(root);
    if (m_session)
        m_session->modified = true;
}

void TRichViewEditForm::ApplyConversion(int code) {
    if (m_styles == nullptr)
        return;
    Conv::Choices choices;
    choices.fontName = chosenFontName;
    choices.fontSize = chosenFontSize;
    choices.color = chosenColor;
    choices.backColor = chosenBackColor;
    ChangeStyles([this, code, &choices](int style) { return Conv::Convert(*m_styles, style, code, choices); });
}

void TRichViewEditForm::ToggleFlag(bool on, int addCode, int removeCode) {
    ApplyConversion(on ? addCode : removeCode);
}

void TRichViewEditForm::ToggleShift(bool raised) {
    const bool on = raised ? actSuperscript->isChecked() : actSubscript->isChecked();
    const Conv::Choices none;
    ChangeStyles([this, raised, on, &none](int style) {
        const int shift = m_styles->at(static_cast<std::size_t>(style)).verticalShift;
        // back to normal first from the other direction (or from this one when switching off)
        if (shift > 0 && (!raised || !on))
            style = Conv::Convert(*m_styles, style, Conv::NormalFromSuperscript, none);
        else if (shift < 0 && (raised || !on))
            style = Conv::Convert(*m_styles, style, Conv::NormalFromSubscript, none);
        if (on && m_styles->at(static_cast<std::size_t>(style)).verticalShift == 0)
            style = Conv::Convert(*m_styles, style, raised ? Conv::Superscript : Conv::Subscript, none);
        return style;
    });
}

void TRichViewEditForm::ToggleOverline() {
    const bool on = actOverline->isChecked();
    ChangeStyles([this, on](int style) {
        TextStyle s = m_styles->at(static_cast<std::size_t>(style));
        s.overline = on;
        return m_styles->FindOrAppend(s);
    });
}

void TRichViewEditForm::ChangeStyles(const std::function<int(int)> & change) {
    if (m_styles == nullptr)
        return;
    const TextStyle & normal = m_styles->at(0);
    QTextCursor cursor = rchvedt_1->textCursor();
    if (!cursor.hasSelection()) {
        const int style = m_styles->FindOrAppend(TextStyleFormats::FromFormat(rchvedt_1->currentCharFormat(), normal));
        rchvedt_1->setCurrentCharFormat(TextStyleFormats::ToFormat(m_styles->at(static_cast<std::size_t>(change(style)))));
        FollowCaret();
        return;
    }
    QTextDocument & document = m_document.document();
    const std::vector<Run> runs = runsBetween(document, cursor.selectionStart(), cursor.selectionEnd());
    QTextCursor edit(&document);
    edit.beginEditBlock();
    for (const Run & run : runs) {
        const int style = m_styles->FindOrAppend(TextStyleFormats::FromFormat(run.format, normal));
        QTextCursor part(&document);
        part.setPosition(run.start);
        part.setPosition(run.end, QTextCursor::KeepAnchor);
        part.setCharFormat(TextStyleFormats::ToFormat(m_styles->at(static_cast<std::size_t>(change(style)))));
    }
    edit.endEditBlock();
    FollowCaret();
}

void TRichViewEditForm::ChangeIndent(int by) {
    QTextCursor cursor = rchvedt_1->textCursor();
    QTextDocument & document = m_document.document();
    const QTextBlock last = document.findBlock(cursor.selectionEnd());
    QTextCursor edit(&document);
    edit.beginEditBlock();
    for (QTextBlock block = document.findBlock(cursor.selectionStart()); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        format.setIndent(std::max(0, format.indent() + by));
        QTextCursor part(block);
        part.setBlockFormat(format);
        if (block == last)
            break;
    }
    edit.endEditBlock();
}

void TRichViewEditForm::SetTextWidth(int width) {
    m_textWidth = std::max(1, width);
    rchvedt_1->setLineWrapColumnOrWidth(m_textWidth);
    m_document.document().setTextWidth(m_textWidth);
}

int TRichViewEditForm::DocumentHeight() {
    return std::max(1, static_cast<int>(std::ceil(m_document.document().size().height())));
}

void TRichViewEditForm::FitHeightToDocument() {
    const int height = DocumentHeight() + m_heightMargin;
    setMinimumHeight(height);
    resize(width(), height);
}

void TRichViewEditForm::FocusEditor() {
    if (isVisible())
        rchvedt_1->setFocus();
}

