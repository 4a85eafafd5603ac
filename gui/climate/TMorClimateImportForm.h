#ifndef GUI_TMORCLIMATEIMPORTFORM_H
#define GUI_TMORCLIMATEIMPORTFORM_H

#include <string>
#include <utility>

#include "base/Path.h"
#include "gui/climate/ClimateImport.h"
#include "platform/gui/ModalForm.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace MORVENA {

/*! The climate import "Import climatic data...": one location of the
    climate database (or the user climate directory) becomes climate
    conditions, an inside climate, boundary conditions and a wall of the open
    project; on a one-dimensional construction the boundary conditions can
    also be assigned to its two sides. Created once at start; the opener sets
    oneDimensional before every showing. */
class TMorClimateImportForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorClimateImportForm(QWidget * parent = nullptr);

    void formShow() override;

    /*! Rebuilds the location tree from the settings' two climate folders. */
    void fillTreeView();
    /*! Offers the outside items the clicked location has data for. */
    void treeViewClick();
    /*! Creates the conditions; with \a assign also their assignments. */
    void buttonCreateAssignClick(bool assign);
    void browseButtonClick();
    /*! The add dialog; the tree is rebuilt when it closes with OK. */
    void btn_addClimateClick();

    /*! Checks the selected location and fills \a files; false after a message. */
    bool checkLocation(ClimateFileMap & files);
    /*! The selected location's folder and whether it lies in the climate
        database. */
    std::pair<ZBL::Path, bool> selectedLocation() const;
    /*! The inputs of a run as the controls show them. */
    ClimateImportInputs inputs() const;

    bool            oneDimensional = false;

    QTableWidget *  ValueListEditorClimate;
    QListWidget *   CheckListBoxInside;
    QTreeWidget *   TreeView;
    QPushButton *   refreshBtn;
    QLineEdit *     EditCCDir;
    QLabel *        lbl_databaseNotice;    ///< why the climate database folder lists no location
    QPushButton *   browseButton;
    QListWidget *   chklst_outsideClimate;
    QRadioButton *  RadioButtonLeft;
    QRadioButton *  RadioButtonRight;
    QPushButton *   ButtonCreateAssign;
    QPushButton *   ButtonCreate;
    QPushButton *   ButtonCancel;
    QPushButton *   btn_addClimate;

private:
    void addNodes(QTreeWidgetItem * parent, const std::vector<ClimateTreeNode> & nodes);
};

/*! The one instance; null before the main window's first show. */
extern TMorClimateImportForm * MorClimateImportForm;

} // namespace MORVENA

#endif // GUI_TMORCLIMATEIMPORTFORM_H
