#ifndef GUI_PARAMETERFRAMEBASE_H
#define GUI_PARAMETERFRAMEBASE_H

#include <functional>
#include <string>
#include <vector>

#include <QWidget>

#include "model/MorClimateCond.h"

class QGroupBox;
class QLabel;

namespace ZBL {
class Parameter;
}

class QPushButton;

namespace PLATFORM {
class ModalRunner;
class Tfrm_validatingDoubleEdit;
}

namespace MORVENA {

class ParameterRowsBox;
class Tfrm_climateSelection;

/*! What the parameter frames of the field and contact condition dialogs
    share: the boxes "Climate" (optional), "Parameter" (three-column rows)
    and "Comments" with the explanation, the collected error text, the
    climate choosers and the change event by which the dialog follows the
    frame's validity. */
class ParameterFrameBase : public QWidget {
    Q_OBJECT
public:
    ParameterFrameBase(QWidget * parent, bool climateBox);

    /*! Checks the entries; empties errorText first and appends a text for
        each wrong entry. */
    virtual bool checkValues() = 0;
    /*! The widest label column of the frame's choosers (0 without). */
    virtual int captionWidth();
    /*! The explanation while checkValues() holds, else errorPrefix()
        followed by errorText. */
    std::string helpText();
    void setExplanation(const std::string & text);
    std::string explanation() const;
    /*! Calls OnParametersChanged when it is set. */
    void notifyChanged();

    /*! Puts the frame into \a dialog (named "ParameterFrame", below the box
        with the condition's name and kind, before the button row) and lets
        \a ok follow its change events. */
    void placeInDialog(QWidget * dialog, QPushButton * ok);
    /*! Shows \a text in the formatted message window through \a runner. */
    static void showText(const std::string & text, PLATFORM::ModalRunner * runner);

    std::function<void(ParameterFrameBase & sender)> OnParametersChanged;
    std::string                 errorText;
    QGroupBox *                 grp_climate;        ///< null in frames without climate references
    ParameterRowsBox *          grp_parameter;
    QGroupBox *                 grp_Comments;
    QLabel *                    lbl_explanation;
    std::vector<Tfrm_climateSelection *> choosers;

protected:
    virtual std::string errorPrefix() const { return "Error in input field:\n"; }

    /*! A chooser of \a type with \a caption at the end of the climate box,
        bound to the open project. */
    Tfrm_climateSelection * addChooser(const char * caption, MorClimateCond::condition_t type);
    /*! Gives all choosers the widest label column plus 9. */
    void alignChoosers();
    /*! A value edit in a new parameter row with bounds (BoundedValueCheck
        modes), start value and unit label; with \a notify every change
        raises the frame's change event. */
    PLATFORM::Tfrm_validatingDoubleEdit * addValueEdit(const char * caption, const char * unit, int lowerMode,
                                                       double lower, int upperMode, double upper, double start,
                                                       bool notify);
    /*! Appends \a message, the edit's hint and \a separator to errorText
        when the edit is invalid; returns its validity. */
    bool checkEdit(PLATFORM::Tfrm_validatingDoubleEdit * edit, const std::string & message,
                   const std::string & separator = std::string());
    /*! Stores \a value in \a unit into \a p, naming it by its keyword of
        \a enumName when it has no name; on failure errorText becomes
        \a message and the cause, and the result is false. */
    bool storeValue(ZBL::Parameter & p, const char * enumName, int index, double value, const char * unit,
                    const std::string & message);

    void resizeEvent(QResizeEvent * event) override;
};

} // namespace MORVENA

#endif // GUI_PARAMETERFRAMEBASE_H
