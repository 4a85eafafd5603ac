#ifndef GUI_TFRM_CLIMATESELECTION_H
#define GUI_TFRM_CLIMATESELECTION_H

#include <functional>
#include <string>

#include <QWidget>

#include "model/MorClimateCond.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace MORVENA {

class MorProject;

/*! Chooses one climate condition of a fixed quantity from a project, or
    creates a new one: a caption, a list led by "<select or create new>"
    and a button "Create new..." / "Edit..." that opens the climate
    condition dialog through ConditionEntryServices. Owners align several
    choosers through labelWidth() and setLabelWidth(). */
class Tfrm_climateSelection : public QWidget {
    Q_OBJECT
public:
    Tfrm_climateSelection(QWidget * parent, MorClimateCond::condition_t type);

    /*! Binds the chooser and fills its list with the project's conditions
        of its quantity (entry 0 selected); null disables it and leaves the
        list as it is. */
    void setProject(MorProject * project);
    void setCaption(const std::string & text);
    /*! Selects the condition \a name, entry 0 when there is none. */
    void selectClimateCond(const std::string & name);
    /*! Entry \a index (entry 0 for one out of range) and the button caption. */
    void selectIndex(int index);
    /*! The chosen name; empty while "<select or create new>" is shown. */
    void climateCondName(std::string & name) const;
    std::string climateCondName() const;
    /*! Label, list and button on or off (grey label when off); nothing when
        unchanged. */
    void setControlsEnabled(bool enabled);
    /*! The left edge of the list after laying out: the label column. */
    int labelWidth();
    /*! The label column: the larger of \a width and the label's width plus
        its right margin and 9; lays out again. */
    void setLabelWidth(int width);

    void btn_editClick();

    MorClimateCond::condition_t type() const { return m_type; }

    QLabel *        lbl_climateName;
    QComboBox *     cbb_climateList;
    QPushButton *   btn_edit;
    /*! Called after the list's choice changed and after the button's dialog. */
    std::function<void(Tfrm_climateSelection & sender)> OnClimateCondChange;

protected:
    void resizeEvent(QResizeEvent * event) override;

private:
    void arrangeControls();
    void updateButton();
    void changed();

    MorClimateCond::condition_t m_type;
    MorProject *                m_project = nullptr;
    int                         m_labelColumn = 0;
};

/*! A frame that only holds a group box "Climate" filling it. */
class Tfrm_climateSelectionGroup : public QWidget {
    Q_OBJECT
public:
    explicit Tfrm_climateSelectionGroup(QWidget * parent = nullptr);
    QGroupBox * grp_1;
};

} // namespace MORVENA

#endif // GUI_TFRM_CLIMATESELECTION_H
