#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_FITFORMBASE_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_FITFORMBASE_H

#include <functional>
#include <initializer_list>
#include <map>
#include <string>

#include "platform/gui/ModalForm.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QHBoxLayout;
class FitDialogModel;

namespace PLATFORM {
class ModalRunner;
}

/*! What the fit dialogs' windows share: the OK and Cancel buttons (Cancel
    takes the last approximation off the chart), an optional "Calculate"
    button, labelled panels, number edits that are checked when they lose
    the focus, and the modal showing through the runner. */
class FitFormBase : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    QPushButton * OkButton;
    QPushButton * CancelButton;

    /*! Checks \a edit's text when it loses the focus: \a validate returns
        the text it is to show (the last accepted number when the text is
        none). Enter in \a edit moves the focus to OK and on to \a target
        (null: \a edit itself), so that the check runs; a text set by the
        program is no edit and is not checked. */
    void validateOnFocusLoss(QLineEdit * edit, std::function<std::string(const std::string &)> validate,
                             QLineEdit * target = nullptr);
    /*! Runs the check of \a edit as losing the focus does. */
    void validateEdit(QLineEdit * edit);

protected:
    FitFormBase(QWidget * owner, PLATFORM::ModalRunner & runner, FitDialogModel & model);

    /*! Shows the form modally through the runner. */
    int showModal();
    /*! A row of the buttons at the bottom: ["Calculate"], OK, Cancel. */
    QHBoxLayout * buttonRow(QPushButton * calculate = nullptr);
    /*! A group box with \a title and a grid inside. */
    QGroupBox * panel(const char * title, QGridLayout *& grid);
    /*! A label of a result (sunken frame, object name \a name). */
    QLabel * valueLabel(const char * name);
    /*! A number edit (object name \a name). */
    QLineEdit * numberEdit(const char * name);
    /*! The picture of the model's equation. */
    QLabel * equation(const char * formula);
    /*! The layout of the fits that rate their result: the equation, the
        rows of edits, the "Correlation" panel with \a regKoeff and
        \a maxDist, the "Weighted" box and the buttons. */
    void layOutRatedFit(const char * formula, std::initializer_list<QLayout *> rows, QLabel * regKoeff,
                        QLabel * maxDist, QWidget * weighted, QPushButton * calculate);

    bool eventFilter(QObject * watched, QEvent * event) override;

private:
    PLATFORM::ModalRunner & m_runner;
    FitDialogModel &        m_model;
    std::map<QLineEdit *, std::function<std::string(const std::string &)>> m_validators;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_FITFORMBASE_H
