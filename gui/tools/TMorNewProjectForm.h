#ifndef GUI_TMORNEWPROJECTFORM_H
#define GUI_TMORNEWPROJECTFORM_H

#include <vector>

#include "base/Path.h"
#include "gui/tools/ExampleCatalog.h"
#include "platform/gui/ModalForm.h"

class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace PLATFORM {
class MessageBoxes;
}

namespace MORVENA {

class MorConfig;

/*! "Create new project...": the starting point (the empty project, a
    template of the installation's "templates" folder or an example project)
    and the new project's file name and directory, checked when the dialog
    closes with OK (NewProjectValidation). */
class TMorNewProjectForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    /*! Item data role that holds a node's number. */
    static const int NODE_ROLE;

    /*! A dialog over \a config (null: MorConfig::instance()). */
    explicit TMorNewProjectForm(QWidget * parent = nullptr, MorConfig * config = nullptr);

    /*! Fills the tree, proposes "New project.qpj", selects the empty project. */
    void formShow() override;
    /*! The checks on OK. */
    bool closeQuery(int result) override;

    /*! The settings the dialog reads its folders from (not owned). */
    void setConfig(MorConfig * config) { m_config = config; }

    const std::vector<ZBL::Path> & templateFiles() const { return m_templateFiles; }
    ZBL::Path projectDirectory() const;
    /*! The number of the selected node (-1: the empty project, 0 and above:
        a file of templateFiles()). */
    int selectedNode() const;
    /*! Selects the node whose caption is \a caption; false when there is
        none or it cannot be selected. */
    bool selectNode(const QString & caption);

    QTreeWidget *   TreeViewTemplates;
    QLineEdit *     filenameEdit;
    QLineEdit *     edt_directory;
    QToolButton *   btn_directory;
    QPushButton *   okButton;
    QPushButton *   cancelButton;
    QPushButton *   helpButton;

private:
    void addExampleEntries(QTreeWidgetItem * parent, const std::vector<ExampleEntry> & entries);
    QTreeWidgetItem * addNode(QTreeWidgetItem * parent, const std::string & caption, int number);
    void colourNodes();
    MorConfig & config() const;

    MorConfig *             m_config;
    std::vector<ZBL::Path>  m_templateFiles;
};

extern TMorNewProjectForm * MorNewProjectForm;

} // namespace MORVENA

#endif // GUI_TMORNEWPROJECTFORM_H
