#ifndef GUI_TMORMATERIALLISTFORM_H
#define GUI_TMORMATERIALLISTFORM_H

#include <functional>
#include <string>

#include "gui/materials/MaterialDatabaseList.h"
#include "platform/gui/ModalForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace MORVENA {

/*! The material database browser: the materials of the program and the
    user database in a table of basic parameters, filtered by name, category
    and usability, sorted by a header click, in English or German. "Add"
    hands the selected material's file to the materials view. Created once
    at start. */
class TMorMaterialListForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorMaterialListForm(QWidget * parent = nullptr);

    /*! Shows the browser for the materials view, whose insertion of a
        material file \a insertMaterialFile receives the stored path of an
        added material; true when closed with Close. */
    bool showForMaterials(const std::function<void(const std::string & path)> & insertMaterialFile);
    /*! The program database folder changed. */
    void databaseChanged();

    /*! Refilters and fills the grid. */
    void updateList();
    void fillGrid();
    void translate();
    /*! A click on a grid cell (header rows sort). */
    void cellClicked(int row, int column);
    /*! A key typed in the grid: letters and digits become the name filter. */
    void gridKey(const QString & text);
    void addClicked();
    void viewClicked();
    /*! The selected entry (row - 2); -1 for none. */
    int selectedEntry() const;
    void formShow() override;

    MaterialDatabaseList list;
    QTableWidget *  strngrd_materials;
    QLabel *        lbl_thermalDescription;
    /*! One line in red when the program database shows nothing: which
        folder is missing or empty. */
    QLabel *        lbl_databaseNotice;
    QComboBox *     ComboBoxDatabase;
    QLineEdit *     EditNameFilter;
    QComboBox *     cbb_Category;
    QCheckBox *     chk_showAlsoThermal;
    QCheckBox *     chk_showDeprecated;
    QLabel *        LabelMaterialInfo;
    QComboBox *     cbb_languageChange;
    QPushButton *   btn_view;
    QPushButton *   btn_Add;
    QPushButton *   ButtonClose;

protected:
    void resizeEvent(QResizeEvent * event) override;

private:
    bool eventFilter(QObject * watched, QEvent * event) override;
    /*! The columns share the grid's width by their percentages. */
    void sizeColumns();
    /*! The grid width at which every header text fits its column. */
    int headerGridWidth() const;
    void updateInfo();

    std::function<void(const std::string &)> m_receiver;
    QGroupBox * grp_FilterOptions;
    QGroupBox * grp_AdditionalInfo;
    QLabel *    lbl__Database;
    QLabel *    lbl_MaterialName;
    QLabel *    lbl__Category;
    QLabel *    m_status;
    bool        m_filling = false;
};

/*! The one instance; null before the main window's first show. */
extern TMorMaterialListForm * MorMaterialListForm;

} // namespace MORVENA

#endif // GUI_TMORMATERIALLISTFORM_H
