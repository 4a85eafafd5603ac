#ifndef POST_PROCESSOR_STYLING_TFRAME_TCHARTPEN_H
#define POST_PROCESSOR_STYLING_TFRAME_TCHARTPEN_H

#include <functional>

#include <QWidget>

#include "post_processor/chart_model/TChartPenDocument.h"

class QCheckBox;
class QComboBox;
class QLabel;
class ColourBoxWithNone;
class PenStyleItemDelegate;

/*! Shows one chart-pen document (visible, width, style, colour, small dots
    and space) and writes every edit of the user back into it, which applies
    it to the chart pen. Filling the controls from a document is not an
    edit. The change event runs after every edit with the frame. */
class TFrame_TChartPen : public QWidget, public TFrameView<TFrame_TChartPen> {
    Q_OBJECT
public:
    explicit TFrame_TChartPen(QWidget * parent = nullptr);

    /*! Binds \a document and fills the controls from it; anything but a
        chart-pen document leaves the controls as they are. */
    void UpdateView(TFrameDocument<TFrame_TChartPen> * document) override;
    /*! Binds \a document when it is a chart-pen document, else none. */
    void SetDocument(TFrameDocument<TFrame_TChartPen> * document);
    void ResetDocument() { m_document = nullptr; }
    ChartPenDocument * Document() const { return m_document; }

    /*! Checks "Visible" as \a visible, greys the labels and enables the other controls. */
    void EnableControls(bool visible);
    /*! Writes the controls' values into the bound document. False (and a
        message) when the width text is not a whole number. */
    bool StoreValues();

    std::function<void(TFrame_TChartPen *)> OnChange;

    QCheckBox *         chk_Visible;
    QLabel *            lbl_1;
    QComboBox *         cbb_Width;
    QLabel *            lbl_2;
    QComboBox *         cbb_Style;
    QLabel *            lbl_3;
    ColourBoxWithNone * clrbx_Color;
    QCheckBox *         chk_SmallDots;
    QCheckBox *         chk_SmallSpace;

public slots:
    void cbb_WidthChange();
    void cbb_StyleChange();
    void chk_VisibleClick();
    void Change();

private:
    /*! The width text as a whole number; false when it is none. */
    bool widthText(int & width) const;
    void selectWidth(int width);

    PenStyleItemDelegate * m_delegate;
    ChartPenDocument *     m_document = nullptr;
    bool                   m_eventsEnabled = true;
};

#endif // POST_PROCESSOR_STYLING_TFRAME_TCHARTPEN_H
