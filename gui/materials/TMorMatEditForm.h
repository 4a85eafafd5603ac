#ifndef GUI_TMORMATEDITFORM_H
#define GUI_TMORMATEDITFORM_H

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gui/materials/MaterialEditModel.h"
#include "platform/gui/ModalForm.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace ZBL {
class MessageHandler;
}

namespace MORVENA {

class Tfrm_materialEditFrameBase;
class Tfrm_materialEditFlags;
class Tfrm_materialEditFunctionsEdit;
class Tfrm_materialEditGeneralInfo;
class Tfrm_materialEditIdentInfo;
class Tfrm_materialEditInfoPage;
class Tfrm_materialEditParameterEdit;

/*! The material editor: the tree of one material's identification, flags,
    basic parameters and functions, the page of the selected entry, the
    inspector log and the buttons of the function viewer, calculator and
    function export. Works on a working copy; the caller reads it back
    after a non-zero answer. Created once at start. */
class TMorMatEditForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorMatEditForm(QWidget * parent = nullptr);
    ~TMorMatEditForm() override;

    /*! Shows a copy of \a material; the answer 0 (not OK or nothing
        changed), 1 colour, 2 name, 3 data. */
    int showMaterial(const MaterialDescription & material, bool editAllowed);
    /*! The same for a material file: 0 without open project, 4 when the
        file does not exist; read errors are thrown. */
    int showMaterialFile(const ZBL::Path & path, bool editAllowed);
    const MaterialDescription & editedMaterial() const { return m_model.material; }
    std::set<int> modificationStates() const { return m_model.modificationStates(); }
    MaterialEditModel & model() { return m_model; }

    /*! The pages' change notification. */
    int frameChanged(int code);
    /*! Fills the tree (and selects the root). */
    void fillTreeView();
    /*! Shows the page of the selected node. */
    void treeSelectionChanged();
    /*! "Modify material". */
    void modify();
    void testInitialise();
    /*! Appends the lines of a text to the inspector log. */
    void writeToInspectorLog(const std::string & text);
    /*! The shown page; null for none. */
    Tfrm_materialEditFrameBase * currentPage() const { return m_current; }
    /*! Selects the node whose text begins with \a text; false when none. */
    bool selectNode(const std::string & text);

    void formShow() override;
    bool closeQuery(int result) override;
    void done(int code) override;

    QTreeWidget *       TreeMatData;
    QCheckBox *         CheckBoxShowAll;
    QPlainTextEdit *    MemoMatInspectLog;
    QPushButton *       btn_Modify;
    QPushButton *       btn_ExternalEditor;
    QPushButton *       btn_calculator;
    QPushButton *       btn_functionKurvex;
    QPushButton *       ButtonTestInit;
    QPushButton *       ButtonOk;
    QPushButton *       ButtonCancel;

    Tfrm_materialEditFlags *         frm_flags;
    Tfrm_materialEditIdentInfo *     frm_ident;
    Tfrm_materialEditGeneralInfo *   frm_general;
    Tfrm_materialEditInfoPage *      frm_parameterInfo;
    Tfrm_materialEditParameterEdit * frm_parameter;
    Tfrm_materialEditInfoPage *      frm_functionsInfo;
    Tfrm_materialEditFunctionsEdit * frm_functions;
    Tfrm_materialEditInfoPage *      frm_flagsInfo;

private:
    /*! The eight pages in the order of their creation. */
    std::vector<Tfrm_materialEditFrameBase *> pages() const;
    void showPage(Tfrm_materialEditFrameBase * page);
    void setChangeHandling(bool on);
    void refreshButtons();
    void openViewer();
    void openCalculator();
    void openExport();
    void restoreHandler();

    MaterialEditModel                   m_model;
    std::unique_ptr<ZBL::MessageHandler> m_receiver;
    ZBL::MessageHandler *               m_previousHandler = nullptr;
    Tfrm_materialEditFrameBase *        m_current = nullptr;
    QTreeWidgetItem *                   m_sections[5] = {};
};

/*! The one instance; null before the main window's first show. */
extern TMorMatEditForm * MorMatEditForm;

} // namespace MORVENA

#endif // GUI_TMORMATEDITFORM_H
