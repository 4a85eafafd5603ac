#ifndef POST_PROCESSOR_STYLING_TTEXTOBJECTLISTDIALOG_H
#define POST_PROCESSOR_STYLING_TTEXTOBJECTLISTDIALOG_H

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/gui/ModalForm.h"

class ChartInfos;
class QLabel;
class QListWidget;
class QPushButton;

namespace PLATFORM {
class ModalRunner;
}

/*! "Text Objects": lists the text objects of a chart by position with a
    preview of the selected one; "Edit" opens the text editor on it (at
    once), "Delete" marks it, and OK removes the marked ones. */
class TTextObjectListDialog : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    /*! Opens the text editor on text object \a index of \a record. */
    typedef std::function<void(ChartInfos & record, std::size_t index)> Editor;

    /*! \a editor: how "Edit" edits a text object; none leaves "Edit" off. */
    TTextObjectListDialog(QWidget * owner, PLATFORM::ModalRunner & runner, ChartInfos & record,
                          const Editor & editor = Editor());

    /*! Runs the dialog; the modal result (mrOk for OK). */
    int Execute();

    /*! The text objects marked for deletion, in the order the user deleted them. */
    const std::vector<std::size_t> & Marked() const { return m_marked; }

    QListWidget *   lst_TextObjects;
    QLabel *        ImageTextPreview;
    QPushButton *   EditButton;
    QPushButton *   DeleteButton;
    QPushButton *   OkButton;
    QPushButton *   btn_cancel;

private:
    void ShowPreview();
    void EditButtonClick();
    void DeleteButtonClick();
    /*! The text object of the selected line; -1 for none. */
    int selectedIndex() const;

    PLATFORM::ModalRunner &  m_runner;
    ChartInfos &             m_record;
    Editor                   m_editor;
    std::vector<std::size_t> m_marked;
};

#endif // POST_PROCESSOR_STYLING_TTEXTOBJECTLISTDIALOG_H
