#ifndef POST_PROCESSOR_STYLING_TRICHVIEWEDITFORM_H
#define POST_PROCESSOR_STYLING_TRICHVIEWEDITFORM_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/TColor.h"
#include "platform/gui/ModalForm.h"
#include "platform/gui/RichDocument.h"
#include "post_processor/styling/TextStyleConversion.h"

class ColourBoxWithNone;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QSplitter;
class QStatusBar;
class QToolBar;
class QToolButton;
class TextEditSession;
class TextStyleCollection;
class TRVTField;

namespace PLATFORM {
class Clipboard;
class ModalRunner;
class RichTextView;
}

/*! "Text Editor": edits the formatted text of a chart's text object.

    The tool bars follow the caret: the style list, font name, size and
    colour show the style of the text at the caret. Changes of font, size,
    colour, the style flags and super- and subscript turn the style of every
    run of the selection (or the typing style) into the matching style of
    the text style collection, appending new styles as needed
    (TextStyleConversion). OK and closing the window keep the edit, Cancel
    (button or Escape) discards it; an emptied text leaves the object as it
    was (TextEditSession). The options set the object's sizing at once and
    show or hide the table buttons. Pictures (files in the formats Qt reads)
    and symbols are inserted at the caret; the table buttons have no
    command yet and stay disabled. */
class TRichViewEditForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    TRichViewEditForm(QWidget * owner, PLATFORM::ModalRunner & runner);
    ~TRichViewEditForm() override;

    /*! Edits \a field with the styles of \a styles (the chart window's);
        \a isNew: a text object not yet on a chart (the editor keeps its
        own width). True when the field's text was replaced; then its size
        is the text's width by the editor's height. */
    bool EditField(TRVTField & field, TextStyleCollection & styles, bool isNew);

    /*! The clipboard that "Paste Contents" reads (not owned); the
        application's clipboard when none is set. */
    void SetClipboard(PLATFORM::Clipboard * clipboard) { m_clipboard = clipboard; }

    /*! Asks for style change \a code (TextStyleConversion) on the selection,
        or on the typing style when nothing is selected. */
    void ApplyConversion(int code);
    /*! Pastes the clipboard as \a kind (PasteContentKinds): 1 and 5 as
        text, 2 the text of its RTF, 3 its HTML (the editor's own form on
        this platform), 4 its bitmap, 6 its metafile as a picture (when Qt
        reads it); 0 and other kinds paste nothing. */
    void PasteAs(int kind);
    /*! Shows or hides every tool button tagged 10 (the table buttons). */
    void ShowTableButtons(bool visible);
    /*! The case changes of "Character Case" on the selection (or the word
        at the caret). */
    enum CaseChange { LowerCase, UpperCase, TitleCase, SentenceCase, ToggleCase };
    void ChangeCase(CaseChange change);

    /*! The style number at the caret (as the status bar shows it). */
    int CaretStyle() const { return m_caretStyle; }
    bool modified() const;
    bool discard() const;
    /*! Form height minus editor height. */
    int HeightMargin() const { return m_heightMargin; }
    /*! Width of the text the editor lays out. */
    int TextWidth() const { return m_textWidth; }
    PLATFORM::RichDocument & Document() { return m_document; }

    void OkClick();
    void CancelClick();
    void OptionsClick();
    void PasteContentsClick();
    void InsertPictureClick();
    void InsertSymbolClick();
    void ExportClick();

    QToolBar *                  ToolBar1;
    QComboBox *                 FontStylesCombo;
    QComboBox *                 FontNameCombo;
    QComboBox *                 rvfscbb_1;
    ColourBoxWithNone *         rvclrcmb_TextColorComboBox;
    QToolBar *                  ToolBar2;
    QToolButton *               ToolButtonOk;
    QToolButton *               ToolButtonCancel;
    QToolButton *               ToolButtonOptions;
    PLATFORM::RichTextView *    rchvedt_1;
    QSplitter *                 Splitter1;
    QFrame *                    Panel1;
    QStatusBar *                StatusBar1;
    QLabel *                    StatusPanel0;
    QLabel *                    StatusPanel1;

    QAction * actCopy;
    QAction * actCut;
    QAction * actPaste;
    QAction * actPasteContents;
    QAction * actRedo;
    QAction * actUndo;
    QAction * actBold;
    QAction * actItalic;
    QAction * actUnderline;
    QAction * actStrikeOut;
    QAction * actOverline;
    QAction * actTextColor;
    QAction * actAlignLeft;
    QAction * actAlignRight;
    QAction * actAlignCenter;
    QAction * actJustify;
    QAction * actIncreaseIndent;
    QAction * actDecreaseIndent;
    QAction * actSuperscript;
    QAction * actSubscript;
    QAction * actBackgroundColor;
    QAction * actInsertPicture;
    QAction * actInsertTable;
    QAction * actInsertSymbol;
    QAction * actCharacterCase;
    QAction * actExport;
    QMenu *   CharacterCaseMenu;
    /*! The thirteen table buttons of ToolBar2 (tag 10), in their order. */
    std::vector<QAction *> TableButtons;
    bool showTableButtons = false;  ///< "Show Table Properties"

    bool                boldFlag = false;
    bool                italicFlag = false;
    bool                underlineFlag = false;
    bool                strikeOutFlag = false;
    bool                superscriptFlag = false;
    bool                subscriptFlag = false;
    std::string         chosenFontName;
    int                 chosenFontSize = 10;
    PLATFORM::TColor    chosenColor = PLATFORM::clBlack;
    PLATFORM::TColor    chosenBackColor = PLATFORM::clNone;

    /*! Shown: the editor takes the focus and the edit is no longer discarded. */
    void formShow() override;

protected:
    void keyPressEvent(QKeyEvent * event) override;
    /*! The first show after EditField() fits the editor to the text. */
    void showEvent(QShowEvent * event) override;
    /*! The text follows the editor's width once the form is laid out. */
    bool eventFilter(QObject * watched, QEvent * event) override;

private:
    void FollowCaret();
    void DocumentChanged();
    void SplitterMoved();
    void FontStylesComboClick();
    void FontNameComboClick();
    void SizeComboClick();
    void ColorComboClick();
    void TextColorClick();
    void BackgroundColorClick();
    void ToggleFlag(bool on, int addCode, int removeCode);
    void ToggleShift(bool raised);
    void ToggleOverline();
    void ChangeIndent(int by);
    void SetTextWidth(int width);
    void FitHeightToDocument();
    int  DocumentHeight();
    /*! Runs \a change on the style of every run of the selection, or of
        the typing style. */
    void ChangeStyles(const std::function<int(int)> & change);
    void FocusEditor();
    /*! An existing text: the editor as wide as the text, the form as high
        as the text plus its chrome; a new one: the text as wide as the editor. */
    void FitToText();

    PLATFORM::ModalRunner &             m_runner;
    PLATFORM::Clipboard *               m_clipboard = nullptr;
    PLATFORM::RichDocument              m_document;
    TextStyleCollection *               m_styles = nullptr;
    std::unique_ptr<TextEditSession>    m_session;
    bool                                m_following = false;    ///< the tool bar follows the caret
    bool                                m_loading = false;
    int                                 m_caretStyle = 0;
    int                                 m_heightMargin = 0;
    int                                 m_textWidth = 0;
    bool                                m_isNew = true;
    bool                                m_laidOut = false;  ///< FitToText() ran for this edit
};

#endif // POST_PROCESSOR_STYLING_TRICHVIEWEDITFORM_H
