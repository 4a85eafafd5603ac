#ifndef POST_PROCESSOR_STYLING_TFRAME_FONT_H
#define POST_PROCESSOR_STYLING_TFRAME_FONT_H

#include <functional>
#include <string>
#include <vector>

#include <QWidget>

#include "platform/FontRecord.h"
#include "post_processor/styling/FontSelection.h"

class QCheckBox;
class QComboBox;
class ColourBoxWithNone;
class TeeFontWrapper;

/*! Edits a font: name, size, bold, italic, underline, strike-out and
    colour. Dialogs show a font with ShowFont() and write the controls into
    one with ApplyTo(); the frame itself stores nothing. Showing a font is
    not an edit: OnChange runs for the user's edits only. */
class TFrame_Font : public QWidget {
    Q_OBJECT
public:
    /*! Lists the fonts of the screen. */
    explicit TFrame_Font(QWidget * parent = nullptr);
    /*! Lists \a fontNames instead (tests). */
    TFrame_Font(std::vector<std::string> fontNames, QWidget * parent);

    void ShowFont(const PLATFORM::FontRecord & font);
    /*! Writes the controls into \a font (size, name and style where they
        differ, the colour always). False, with a message and the font
        unchanged, when the size text is not a whole number. */
    bool ApplyTo(PLATFORM::FontRecord & font);
    /*! True when the size text is a whole number (ApplyTo() would succeed). */
    bool HasValidSize() const;
    /*! Applies the controls to a default font and copies it into \a wrapper. */
    bool ApplyToWrapper(TeeFontWrapper & wrapper);

    const FontSelection & Selection() const { return m_selection; }

    /*! The names of the fonts of the screen. */
    static std::vector<std::string> screenFonts();

    std::function<void(TFrame_Font *)> OnChange;

    QComboBox *         cbb_FontName;
    QComboBox *         cbb_FontSize;
    QCheckBox *         chk_Bold;
    QCheckBox *         chk_Italic;
    QCheckBox *         chk_Underline;
    QCheckBox *         chk_StrikeOut;
    ColourBoxWithNone * clrbx_color;

public slots:
    void cbb_DialogChange();

private:
    void build();
    /*! Puts the selection's lists and values into the controls. */
    void fillControls();
    /*! Takes the controls' values into the selection. */
    void readControls();

    FontSelection m_selection;
    bool          m_eventsEnabled = true;
};

#endif // POST_PROCESSOR_STYLING_TFRAME_FONT_H
