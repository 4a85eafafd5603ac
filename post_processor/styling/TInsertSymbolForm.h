#ifndef POST_PROCESSOR_STYLING_TINSERTSYMBOLFORM_H
#define POST_PROCESSOR_STYLING_TINSERTSYMBOLFORM_H

#include <string>

#include "platform/gui/ModalForm.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace PLATFORM {
class ModalRunner;
}

/*! "Insert Symbol": a table of the characters a font shows (Latin, Greek,
    punctuation, super- and subscripts, letter-like symbols, arrows and
    mathematical operators); the text editor inserts the chosen one. */
class TInsertSymbolForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    static const int COLUMNS = 16;

    TInsertSymbolForm(QWidget * owner, PLATFORM::ModalRunner & runner);

    /*! Shows the characters of \a fontName; on OK (or a double-click on a
        character) gives the chosen character and font and returns true. */
    bool Execute(std::string & fontName, char32_t & character);

    /*! Fills the table with the characters of the font chosen. */
    void FillSymbols();
    /*! The character of the selected cell; 0 when none is selected. */
    char32_t SelectedCharacter() const;

    QComboBox *     FontCombo;
    QTableWidget *  SymbolGrid;
    QLabel *        CodeLabel;
    QPushButton *   OkButton;
    QPushButton *   CancelButton;

private:
    PLATFORM::ModalRunner & m_runner;
};

#endif // POST_PROCESSOR_STYLING_TINSERTSYMBOLFORM_H
