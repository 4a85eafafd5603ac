#ifndef POST_PROCESSOR_STYLING_TCHANGESERTYPEDLG_H
#define POST_PROCESSOR_STYLING_TCHANGESERTYPEDLG_H

#include "platform/gui/ModalForm.h"

class DimDataManager;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace PLATFORM {
class ChartSeries;
class ModalRunner;
}

/*! "Change Series Type": turns a surface, contour or colour-map series of a
    chart into one of the two other kinds; the new series shows the same
    data set as the old one. */
class TChangeSerTypeDlg : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    TChangeSerTypeDlg(QWidget * owner, DimDataManager * dataManager, PLATFORM::ModalRunner & runner);

    /*! \a kind holds the series' kind (2 to 5) on entry and the chosen kind
        on return, 0 when nothing changed. Returns the series after OK (a new
        one when the kind changed), \a series otherwise. Throws
        ChartSeriesError "Wrong series type" for another kind. */
    PLATFORM::ChartSeries * Execute(PLATFORM::ChartSeries * series, int & kind);

    void SurfaceImageClick();
    void ContourImageClick();
    void ColorGridImageClick();
    void OkButtonClick();
    void CancelButtonClick();

    QLabel *        OrgTypeLabel;
    QFrame *        OrgPanel;
    QFrame *        AbovePanel;
    QLabel *        TypeAboveLabel;
    QFrame *        BelowPanel;
    QLabel *        TypeBelowLabel;
    QLabel *        Ser1Arrow;
    QLabel *        Ser2Arrow;
    QToolButton *   SurfaceImage;
    QToolButton *   ContourImage;
    QToolButton *   ColorGridImage;
    QPushButton *   OkButton;
    QPushButton *   CancelButton;

private:
    void choose(int pictureKind, QToolButton * picture);
    static void place(QToolButton * picture, QFrame * panel);

    DimDataManager *            m_dataManager;
    PLATFORM::ModalRunner &     m_runner;
    PLATFORM::ChartSeries *     m_series = nullptr;
    PLATFORM::ChartSeries *     m_seriesIn = nullptr;
    int *                       m_kind = nullptr;
    int                         m_ownKind = 0;
};

#endif // POST_PROCESSOR_STYLING_TCHANGESERTYPEDLG_H
