#ifndef POST_PROCESSOR_STYLING_LINESTYLEFRAMEBASE_H
#define POST_PROCESSOR_STYLING_LINESTYLEFRAMEBASE_H

#include <QWidget>

#include "platform/gui/ChartStyles.h"
#include "post_processor/styling/LineStyleRules.h"

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class KnownTextSpinBox;

/*! What both line-style frames share: the group "Line" with the width edit
    (0 to 10) and the style list, kept by LineStyleRules and written into a
    bound pen at once. Dialogs keep the pen's values from before their run
    and restore them on Cancel; the frames restore nothing. penChanged()
    follows every edit of the user; filling the controls from code is not
    an edit. */
class LineStyleFrameBase : public QWidget {
    Q_OBJECT
public:

    const LineStyleRules & rules() const { return m_rules; }

    QGroupBox *        GroupBox1;
    QLabel *           LineWLabel;
    QLabel *           LineSLabel;
    KnownTextSpinBox * LineWidthEdit;
    QComboBox *        LineStyleEdit;

    /*! After an edit of the width: \a width shows \a value (set as code
        does, only when it differs, so that typing goes on), is enabled as
        \a enabled says, and \a style shows row \a row. The caller keeps
        its change handling off meanwhile. */
    static void showEditedWidth(KnownTextSpinBox * width, QComboBox * style, int value, bool enabled, int row);

signals:
    /*! The bound pen was changed by the user. */
    void penChanged();

public slots:
    void LineWidthEditChange();
    void LineStyleEditChange();

protected:
    LineStyleFrameBase(bool withColour, QWidget * parent);

    /*! Binds \a pen and shows its width and style without handling them as edits. */
    void bindPen(PLATFORM::ChartPen * pen);
    /*! Runs after every edit that was written into the pen. */
    virtual void penWritten() {}

    /*! The frame's layout: the group "Line" at row 0, column 0. */
    QGridLayout * frameLayout() const { return m_layout; }

    LineStyleRules m_rules;

private:
    void showRules();

    QGridLayout * m_layout = nullptr;
    bool          m_filling = false;
};

#endif // POST_PROCESSOR_STYLING_LINESTYLEFRAMEBASE_H
