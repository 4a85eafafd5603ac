#ifndef TESTS_SUPPORT_NOTEEDITOR_H
#define TESTS_SUPPORT_NOTEEDITOR_H

// For the picture programs: the text object editor that writes a framed
// two-line note (navy frame on light yellow) into every text object it edits.

#include <QTextCursor>

#include "platform/gui/RichDocument.h"
#include "post_processor/chart_model/TRVTField.h"
#include "post_processor/chart_model/TextFieldEditor.h"
#include "post_processor/styling/TextStyleCollection.h"
#include "post_processor/styling/TextStyleFormats.h"

namespace test_support {

class NoteEditor : public TextFieldEditor {
public:
    static constexpr PLATFORM::TColor background = 0xE1FFFF;   ///< light yellow (BGR)

    bool EditField(TRVTField & field, bool) override {
        TextStyleCollection styles;
        PLATFORM::RichDocument document;
        QTextCursor cursor(&document.document());
        cursor.insertText("Surface temperature\nwarmest on day 3", TextStyleFormats::ToFormat(styles.at(0)));
        field.StoreFrom(document);
        field.SetSize(170, 0);
        field.frameVisible = true;
        field.frameColor = PLATFORM::clNavy;
        field.SetBackgroundColor(background);
        field.Render();
        field.SetSize(170, field.Picture().Height());
        field.UpdateBounds(170, field.Picture().Height());
        return true;
    }
};

} // namespace test_support

#endif // TESTS_SUPPORT_NOTEEDITOR_H
