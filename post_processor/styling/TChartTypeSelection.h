#ifndef POST_PROCESSOR_STYLING_TCHARTTYPESELECTION_H
#define POST_PROCESSOR_STYLING_TCHARTTYPESELECTION_H

#include "platform/gui/ModalForm.h"
#include "post_processor/styling/ChartTypeChoice.h"

class QFrame;
class QLabel;
class QPushButton;

namespace PLATFORM { class ModalRunner; }

/*! Lets the user choose how profile or field data is charted: surface,
    contour, image or, for profile data, profile chart. A click on a
    picture chooses it; until then the picture under the mouse is chosen. */
class TChartTypeSelection : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TChartTypeSelection(QWidget * parent = nullptr);

    /*! Offers the chart types for data of \a dataKind (2 profile data, 3
        field data) with \a type preselected. OK writes the chosen type to
        \a type and gives true; Cancel writes 0. A type outside 4 to 7
        gives false without showing and leaves \a type. A null runner runs
        the form in Qt's modal loop. */
    bool Execute(int & type, int dataKind, PLATFORM::ModalRunner * runner = nullptr);

    const ChartTypeChoice & choice() const { return m_choice; }
    /*! The picture of chart type \a type (4 to 7). */
    QLabel * imageOf(int type) const;
    /*! The frame around the picture of \a type. */
    QFrame * bevelOf(int type) const;

    void formShow() override;

    QLabel *        SurfaceImage = nullptr;
    QLabel *        ContourImage = nullptr;
    QLabel *        ColorGridImage = nullptr;
    QLabel *        ProfileImage = nullptr;
    QLabel *        ProfileCaption = nullptr;
    QFrame *        SurfaceBevel = nullptr;
    QFrame *        ContourBevel = nullptr;
    QFrame *        ImageBevel = nullptr;
    QFrame *        ProfileBevel = nullptr;
    QLabel *        ChartKindLabel = nullptr;
    QLabel *        ParamLabel = nullptr;
    QPushButton *   OkButton = nullptr;
    QPushButton *   CancelButton = nullptr;

protected:
    bool eventFilter(QObject * watched, QEvent * event) override;

private:
    int typeOf(QObject * image) const;
    void showFrames();

    ChartTypeChoice m_choice;
    int *           m_type = nullptr;   ///< the caller's variable
    QString         m_fullCaption;      ///< before shortening to the width
};

#endif // POST_PROCESSOR_STYLING_TCHARTTYPESELECTION_H
