#ifndef GUI_TFRM_MATERIALEDITIDENTINFO_H
#define GUI_TFRM_MATERIALEDITIDENTINFO_H

#include "gui/materials/Tfrm_materialEditFrameBase.h"
#include "gui/materials/MaterialEditModel.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace MORVENA {

/*! The identification page: names, producer, product id, laboratory,
    comments and three categories. The display name is taken at once; the
    rest waits for Modify (code 3 while the content differs from the
    snapshot taken at the fill). */
class Tfrm_materialEditIdentInfo : public Tfrm_materialEditFrameBase {
    Q_OBJECT
public:
    Tfrm_materialEditIdentInfo(MaterialEditModel & model, const std::function<int(int)> & changeCallback,
                               QWidget * parent);
    void fill();
    /*! Modify; always true (a rejected category throws). */
    bool apply();
    MaterialEditModel::IdentContent readContent() const;

    QLineEdit *         edt_nameOrg;
    QLineEdit *         edt_nameEnglish;
    QLineEdit *         edt_nameGerman;
    QComboBox *         cbb_Category1;
    QComboBox *         cbb_Category2;
    QComboBox *         cbb_Category3;
    QLineEdit *         edt_producer;
    QLineEdit *         edt_productId;
    QLineEdit *         edt_laboratory;
    QPlainTextEdit *    mmo_comments;

private:
    void contentChanged();
    void categoryChanged();
    void enableCategories();
    MaterialEditModel::IdentContent m_snapshot;
};

} // namespace MORVENA

#endif // GUI_TFRM_MATERIALEDITIDENTINFO_H
