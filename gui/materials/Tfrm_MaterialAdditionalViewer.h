#ifndef GUI_TFRM_MATERIALADDITIONALVIEWER_H
#define GUI_TFRM_MATERIALADDITIONALVIEWER_H

#include <string>

#include "gui/materials/ChartInfoManager.h"
#include "model/MaterialDescription.h"
#include "platform/gui/ModalForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTableWidget;
class QWidget;

namespace MORVENA {

/*! The material viewer: identification, usage, basic parameters, the table
    of one storage or transport function and three charts chosen from the
    fifteen function curves. A few parameters can be changed; they change a
    copy of the material, which the editor takes back only when the viewer
    is closed with OK (changed()). */
class Tfrm_MaterialAdditionalViewer : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit Tfrm_MaterialAdditionalViewer(QWidget * parent = nullptr);
    ~Tfrm_MaterialAdditionalViewer() override;

    /*! Loads a copy of \a material (null does nothing); false when it cannot
        be prepared (nothing is shown then). */
    bool setMaterial(const MaterialDescription * material);
    /*! True when a parameter of the copy was changed. */
    bool changed() const { return m_changed; }
    /*! Writes the copy's parameters back into \a target. */
    void writeBack(MaterialDescription & target) const;
    const MaterialDescription * material() const { return m_hasMaterial ? &m_material : nullptr; }

    /*! A field was left (or Enter pressed): the parameter takes the value. */
    void editExit(QLineEdit * field);
    /*! The slot lists changed (or a material was loaded). */
    void updateChartSlots();
    /*! The function type list changed. */
    void showFunctionTable();

    /*! The label of a logarithmic axis: whole decades only, "0" at or
        below 0. */
    static std::string logAxisLabel(double value);
    /*! The function types chosen for the three slots, kept for the run. */
    static std::string slotKeys[3];

    ChartInfoManager    charts;
    double              parameterRatio = 0;

    QLineEdit * edt_Name;
    QLineEdit * edt_Producer;
    QLineEdit * edt_ProductId;
    QLineEdit * edt_Source;
    QPlainTextEdit * mmo_Comments;
    QComboBox * cbb_PrimaryCategory;
    QCheckBox * chk_ThermalTransport;
    QCheckBox * chk_AirFlow;
    QCheckBox * chk_MoistureTransfer_hygroscopic;
    QCheckBox * chk_MoistureTransfer_liquid;
    QLineEdit * edt_Density;
    QLineEdit * edt_C;
    QLineEdit * edt_Lambda;
    QLineEdit * edt_AirPermeability;
    QLineEdit * edt_Porosity;
    QLineEdit * edt_MyDry;
    QLineEdit * edt_Aw;
    QLineEdit * edt_thetaEff;
    QLabel *    lbl_SorptionPoints;
    QSpinBox *  spn_SorptionPoints;
    QTableWidget * strngrd_SorptionIsotherm;
    QComboBox * cbb_functionType;
    QComboBox * cbb_chart[3];
    QWidget *   pnl_chart[3];

private:
    void markFunctions();
    void updateThermalCurves();
    void updateAirCurve();
    void updateVapourCurves();
    void updateLiquidCurves();
    void updateDlCurve();
    void updateStorage();
    void setParameter(int group, int index, double value);
    double value(int group, int index) const;
    void showValue(QLineEdit * field, int group, int index);
    void usageChanged();

    MaterialDescription m_material;
    bool m_hasMaterial = false;
    bool m_changed = false;
    bool m_loading = false;
};

} // namespace MORVENA

#endif // GUI_TFRM_MATERIALADDITIONALVIEWER_H
