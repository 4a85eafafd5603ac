#ifndef GUI_DIALOGPARTS_H
#define GUI_DIALOGPARTS_H

#include <string>

#include <vector>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace PLATFORM {
class ModalForm;
}

namespace MORVENA {

/*! Pieces that the simulation and model-option dialogs share. */
class DialogParts {
public:
    /*! The row of "&Ok" (default, closes with OK), "&Cancel" (closes with
        Cancel) and, with \a help, "&Help" (named \a helpName), right-aligned.
        "&Help" opens the topic of the form's help keyword (its property
        "helpKeyword"; the contents when it has none) in the application's
        help. */
    static QHBoxLayout * okCancelRow(PLATFORM::ModalForm * form, bool help, const char * helpName = "helpButton");

    /*! The group "General" with the label \a caption and the edit "nameEdit"
        (returned in \a nameEdit) of a definition's name. */
    static QWidget * nameGroup(QWidget * parent, const char * caption, QLineEdit *& nameEdit);

    /*! An edit and its unit control side by side. */
    static QWidget * withUnit(QWidget * parent, QWidget * edit, QWidget * unit);

    /*! The open-file dialog of a database file, starting at the file of
        \a edit; the chosen file goes into \a edit. False when cancelled. */
    /*! The body of a list dialog: the group \a title with a one-column list
        and the buttons "Add", "Edit..." and "Remove", above the OK and Cancel
        row; the list's double-click presses "Edit...". */
    static QListWidget * listDialog(PLATFORM::ModalForm * form, const char * title, const char * listName,
                                    QPushButton *& addBtn, QPushButton *& editBtn, QPushButton *& removeBtn);

    /*! Shows \a names in \a list (one empty row when there are none) with
        row \a selectRow selected (clamped); "Edit..." and "Remove" enabled
        while there are names. */
    static void fillList(QListWidget * list, const std::vector<std::string> & names, int selectRow,
                         QPushButton * editBtn, QPushButton * removeBtn);

    static bool browseDatabase(QLineEdit * edit, const std::string & title, const std::string & filter,
                               const std::string & extension);

    /*! The one red line "lbl_databaseNotice" that tells why a database
        folder gives the dialog nothing to list; hidden until it has a text. */
    static QLabel * databaseNoticeLabel(QWidget * parent);
    /*! Shows \a notice in \a label (see DatabaseFolderNotice); an empty
        notice hides it. */
    static void showDatabaseNotice(QLabel * label, const std::string & notice);
};

} // namespace MORVENA

#endif // GUI_DIALOGPARTS_H
