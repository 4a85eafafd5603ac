#ifndef POST_PROCESSOR_STYLING_TARROWLINESPROPERTIES_H
#define POST_PROCESSOR_STYLING_TARROWLINESPROPERTIES_H

#include <memory>

#include "platform/gui/ChartStyles.h"
#include "platform/gui/ModalForm.h"
#include "post_processor/styling/ArrowListEditor.h"

class ChartManager;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QSpinBox;
class TLineStyleFrameOCol;

namespace PLATFORM {
class ModalRunner;
}

/*! The chart window's function that marks arrow \a index of its current
    chart as selected (-1: none) and redraws; \a window is the window. */
typedef int (*ArrowSelectCallback)(int index, void * window);

/*! "Arrow Properties": lists the arrows of the current chart and edits them
    one at a time (head, filling, relative placement, line width and style)
    on a working copy, which OK writes back to the chart. A click on an
    entry marks the arrow on the chart through the window's callback. */
class TArrowLinesProperties : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    TArrowLinesProperties(QWidget * owner, ArrowSelectCallback callback, void * chartWindow,
                          PLATFORM::ModalRunner & runner);
    ~TArrowLinesProperties() override;

    /*! Edits the arrows of \a manager's current chart, showing arrow
        \a index (-1: none). 2 without arrows (nothing shown), else the
        modal result: 1 (OK, the chart's list replaced) or 2 (Cancel). */
    int Execute(ChartManager & manager, int index);

    void FillList(int index);
    void ShowArrow(int i);
    void StoreArrow(int i);
    void UpdateSample(int i);

    void ListBoxArrowsClick();
    void CheckBoxArrowVisibleClick();
    void CheckBoxFilledClick();
    void CheckBoxRelativeClick();
    void spedt_WidthChange();
    void spedt_HeightChange();
    void DeleteSelectedClick();
    void DeleteAllClick();

    const ArrowListEditor & editor() const { return m_editor; }
    const PLATFORM::ChartPen & pen() const { return *m_pen; }

    QListWidget *         ListBoxArrows;
    QMenu *               pm_1;
    QAction *             DeleteSelected;
    QAction *             DeleteAll;
    QGroupBox *           GroupBoxArrowProps;
    QGroupBox *           GroupBoxPosition;
    QLineEdit *           edt_FromX;
    QLineEdit *           edt_FromY;
    QLineEdit *           edt_ToX;
    QLineEdit *           edt_ToY;
    QCheckBox *           CheckBoxArrowVisible;
    QCheckBox *           CheckBoxFilled;
    QCheckBox *           CheckBoxRelative;
    TLineStyleFrameOCol * LineStyleFrameOCol1;
    QWidget *             ChartArrowSample;
    QLabel *              lbl_Width;
    QSpinBox *            spedt_Width;
    QLabel *              lbl_Height;
    QSpinBox *            spedt_Height;
    QPushButton *         OkButton;
    QPushButton *         CancelButton;

private:
    ArrowFields shownFields() const;
    void showFields(const ArrowFields & fields);
    /*! Redraws the sample with the current arrow's style. */
    void redraw();
    /*! The frame changed the pen: the sample takes it. */
    void penEdited();

    PLATFORM::ModalRunner &             m_runner;
    ArrowListEditor                     m_editor;
    std::unique_ptr<PLATFORM::ChartPen> m_pen;
    void *                              m_chartWindow;
    ArrowSelectCallback                 m_callback;
    bool                                m_filling = false;
};

#endif // POST_PROCESSOR_STYLING_TARROWLINESPROPERTIES_H
