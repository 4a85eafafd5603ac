#ifndef GUI_TMORMATIMPORTFORM_H
#define GUI_TMORMATIMPORTFORM_H

#include <string>
#include <vector>

#include "gui/materials/MaterialImportList.h"
#include "platform/gui/ModalForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace MORVENA {

/*! "Import material data": the material files of the two databases in a
    tree (alphabetical or by category); OK returns the paths of the selected
    entries. An entry opens in the material editor, editable for the user
    database (saved back to its file after a question) and view only for
    the program database. Created once at start; no command opens it yet. */
class TMorMatImportForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorMatImportForm(QWidget * parent = nullptr);

    void refresh();
    void updateTreeView();
    void selectionChanged();
    void editClicked();
    /*! Lets the user choose a material file (starting in the folder of the
        path field) and writes the chosen file into the path field. */
    void ButtonBrowseClick();
    void formShow() override;
    bool closeQuery(int result) override;

    std::vector<std::string> selectedFiles;
    MaterialImportList list;
    QComboBox *     ComboBoxCategory;
    QComboBox *     ComboBoxMatDB;
    QTreeWidget *   TreeView;
    QLineEdit *     EditMatFile;
    QPushButton *   ButtonBrowse;   ///< disabled from the first show on
    QPushButton *   ButtonEdit;
    QPushButton *   ButtonTextEdit;
    QLabel *        lbl_producerL;
    QLabel *        lbl_producerS;
    QLabel *        lbl_productIdL;
    QLabel *        lbl_productIdS;

private:
    int entryOf(const QTreeWidgetItem * item) const;
};

/*! The one instance; null before the main window's first show. */
extern TMorMatImportForm * MorMatImportForm;

} // namespace MORVENA

#endif // GUI_TMORMATIMPORTFORM_H
