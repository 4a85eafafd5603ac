#ifndef GUI_TFRM_MATERIALFUNCTIONSKURVEX_H
#define GUI_TFRM_MATERIALFUNCTIONSKURVEX_H

#include <map>
#include <string>

#include "gui/materials/MaterialFunctionsExport.h"
#include "platform/gui/ModalForm.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace MORVENA {

/*! The export of a material's function curves as result files: one check
    box per function, "Create" writes the checked ones. */
class Tfrm_materialFunctionsKurvex : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit Tfrm_materialFunctionsKurvex(QWidget * parent = nullptr);
    /*! Sets the material and shows the dialog; the cancel result without
        material. */
    int setMaterialAndShow(MaterialDescription * material);
    /*! Prepares and samples the material; the boxes follow its flags. */
    void setMaterial(MaterialDescription * material);
    /*! "Create" for the open project's file \a projectFile. */
    void create(const ZBL::Path & projectFile);

    MaterialFunctionsExport exporter;
    QLabel *        lbl_materialName;
    QPushButton *   btn_create;
    std::map<std::string, QCheckBox *> boxes;
};

} // namespace MORVENA

#endif // GUI_TFRM_MATERIALFUNCTIONSKURVEX_H
