#ifndef PLATFORM_GUI_TFRM_PATHSELECTION_H
#define PLATFORM_GUI_TFRM_PATHSELECTION_H

#include <functional>
#include <string>

#include <QFrame>

#include "base/Path.h"

class QLineEdit;
class QToolButton;

namespace PLATFORM {

/*! A folder edit ("edt_path") with a "..." button ("btn_path") that opens
    the folder dialog. The text is black while it names an existing folder,
    red otherwise, grey while disabled. */
class Tfrm_pathSelection : public QFrame {
    Q_OBJECT
public:
    explicit Tfrm_pathSelection(QWidget * parent = nullptr);

    /*! Stores the path and shows its absolute form (raises the change). */
    void setPath(const ZBL::Path & path);
    const ZBL::Path & path() const { return m_path; }
    void setTitle(const std::string & title) { m_title = title; }
    void setEnabled(bool enabled);

    /*! Opens the folder dialog; a chosen folder becomes the path. */
    void btn_pathClick();

    QLineEdit * edit() const { return edt_path; }
    QToolButton * button() const { return btn_path; }

    std::function<void(Tfrm_pathSelection & sender)> OnPathChanged;

private:
    void edt_pathChange();
    void updateTextColour();

    QLineEdit *     edt_path;
    QToolButton *   btn_path;
    ZBL::Path       m_path;
    std::string     m_title;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_TFRM_PATHSELECTION_H
