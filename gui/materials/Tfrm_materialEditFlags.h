#ifndef GUI_TFRM_MATERIALEDITFLAGS_H
#define GUI_TFRM_MATERIALEDITFLAGS_H

#include "gui/materials/Tfrm_materialEditFrameBase.h"

class QCheckBox;
class QPlainTextEdit;

namespace MORVENA {

/*! The page of one material flag: a check box with the flag's keyword and
    its description. */
class Tfrm_materialEditFlags : public Tfrm_materialEditFrameBase {
    Q_OBJECT
public:
    Tfrm_materialEditFlags(MaterialEditModel & model, const std::function<int(int)> & changeCallback,
                           QWidget * parent);
    /*! Nothing for bit -1. */
    void fill(int bit);
    /*! Modify: the bit follows the check box; true. */
    bool apply();
    int bit() const { return m_bit; }

    QCheckBox *         chk_MatFlag;
    QPlainTextEdit *    mmo_comments;

private:
    int m_bit = -1;
};

} // namespace MORVENA

#endif // GUI_TFRM_MATERIALEDITFLAGS_H
