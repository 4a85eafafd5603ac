#ifndef POST_PROCESSOR_STYLING_TLINESTYLEFRAMEOCOL_H
#define POST_PROCESSOR_STYLING_TLINESTYLEFRAMEOCOL_H

#include <QWidget>

#include "platform/gui/ChartStyles.h"
#include "post_processor/styling/LineStyleRules.h"

class QComboBox;
class QGroupBox;
class QLabel;
class KnownTextSpinBox;

/*! Edits the width and style of a bound pen in place (no colour). Dialogs
    keep the pen's values from before their run and restore them on Cancel;
    the frame restores nothing. penChanged() follows every edit of the user. */
class TLineStyleFrameOCol : public QWidget {
    Q_OBJECT
public:
    explicit TLineStyleFrameOCol(QWidget * parent = nullptr);

    /*! Binds \a pen (not owned; it must outlive the binding); null changes nothing. */
    void SetPen(PLATFORM::ChartPen * pen);

    const LineStyleRules & rules() const { return m_rules; }

    QGroupBox *        GroupBox1;
    QLabel *           LineWLabel;
    QLabel *           LineSLabel;
    KnownTextSpinBox * LineWidthEdit;
    QComboBox *        LineStyleEdit;

signals:
    /*! The bound pen was changed by the user. */
    void penChanged();

public slots:
    void LineWidthEditChange();
    void LineStyleEditChange();

private:
    void showRules();

    LineStyleRules m_rules{false};
    bool           m_filling = false;
};

#endif // POST_PROCESSOR_STYLING_TLINESTYLEFRAMEOCOL_H
