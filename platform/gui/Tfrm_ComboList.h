#ifndef PLATFORM_GUI_TFRM_COMBOLIST_H
#define PLATFORM_GUI_TFRM_COMBOLIST_H

#include <string>

#include <QFrame>

class QComboBox;

namespace PLATFORM {

/*! A drop-down list (the child "cbb_1") whose entries are model texts
    (UTF-8) or GUI texts. */
class Tfrm_ComboList : public QFrame {
    Q_OBJECT
public:
    explicit Tfrm_ComboList(QWidget * parent = nullptr);

    void setItemIndex(int index);
    int itemIndex() const;
    void clear();
    void addItem(const QString & text);
    void addItem(const std::string & utf8);
    /*! The selected entry ("" when none). */
    QString text() const;
    std::string utf8Text() const;
    /*! The index of the entry equal to \a utf8; -1 when absent. */
    int indexOf(const std::string & utf8) const;

    QComboBox * combo() const { return cbb_1; }

private:
    QComboBox * cbb_1;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_TFRM_COMBOLIST_H
