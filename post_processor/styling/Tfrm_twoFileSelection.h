#ifndef POST_PROCESSOR_STYLING_TFRM_TWOFILESELECTION_H
#define POST_PROCESSOR_STYLING_TFRM_TWOFILESELECTION_H

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QFrame>

#include "base/Parameter.h"
#include "base/Path.h"
#include "base/Unit.h"
#include "post_processor/styling/TwoFileSelection.h"

namespace kx_lib {
class DataManager;
}
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

/*! Lets the user pick an X and a Y time-series file, reads each into the
    data manager when its edit is finished (Enter, leaving the field or
    Browse), checks their value units and offers their common time range
    with a time step. The embedding dialog learns through the change
    callback whether both data sets are ready. */
class Tfrm_twoFileSelection : public QFrame {
    Q_OBJECT
public:
    /*! Called with the frame's owner and whether both data sets are ready. */
    typedef std::function<void(QObject * owner, bool ready)> ChangeCallback;

    explicit Tfrm_twoFileSelection(QWidget * owner = nullptr);

    /*! Empties the begin, end and unit labels and disables the time controls. */
    void ClearLabels();
    void EnableTimeControls(bool enabled);
    void Init(kx_lib::DataManager * manager, const ZBL::Path & baseFolder, ChangeCallback callback,
              const ZBL::Unit & demandedX, const ZBL::Unit & demandedY, const std::string & captionX,
              const std::string & captionY);
    /*! A data manager and a change callback are set; until then the
        frame's handlers do nothing. */
    bool IsReady() const { return m_model.HasManager() && bool(m_callback); }
    void SetTimeStep(double hours);
    void ShowTimeStep(bool visible);

    int XDataId() const { return m_model.Id(TwoFileSelection::X); }
    int YDataId() const { return m_model.Id(TwoFileSelection::Y); }
    /*! The begin time from its edit and unit; 0 in that unit for a text
        that is no number. */
    ZBL::Parameter TimeBegin();
    /*! The end time from its edit and unit; the end of the X data set's
        selection for a text that is no number. */
    ZBL::Parameter TimeEnd();
    /*! The time step from its edit; 1 h for a text that is no number. */
    ZBL::Parameter TimeStep();
    const TwoFileSelection & Selection() const { return m_model; }

    static int findPairedValue(int key, const std::vector<std::pair<int, int>> & pairs) {
        return TwoFileSelection::findPairedValue(key, pairs);
    }

    QLabel *        lbl_captionX;
    QLineEdit *     edt_XFile;
    QToolButton *   btn_XFileDialog;
    QLabel *        lbl_beginCaptionX;
    QLabel *        lbl_XBegin;
    QLabel *        lbl_endCaptionX;
    QLabel *        lbl_XEnd;
    QLabel *        lbl_XUnit;
    QLabel *        lbl_captionY;
    QLineEdit *     edt_YFile;
    QToolButton *   btn_YFileDialog;
    QLabel *        lbl_beginCaptionY;
    QLabel *        lbl_YBegin;
    QLabel *        lbl_endCaptionY;
    QLabel *        lbl_YEnd;
    QLabel *        lbl_YUnit;
    QGroupBox *     grp_timeBox;
    QLabel *        lbl_timeBegin;
    QLineEdit *     edt_timeBegin;
    QLabel *        lbl_u1;
    QLabel *        lbl_timeEnd;
    QLineEdit *     edt_timeEnd;
    QLabel *        lbl_u2;
    QLabel *        lbl_timeStep;
    QLineEdit *     edt_timeStep;
    QLabel *        lbl_u3;

private:
    struct Row {
        QLineEdit * edit;
        QLabel *    begin;
        QLabel *    end;
        QLabel *    unit;
        const char * errorCaption;
    };

    /*! Reads the file of \a side from its edit (when its text changed since
        the last read), shows the outcome and calls the callback. */
    void fileEdited(TwoFileSelection::Side side);
    void browse(TwoFileSelection::Side side);
    /*! Shows the side's times and units after a successful read. */
    void showSide(TwoFileSelection::Side side);
    void clearSide(TwoFileSelection::Side side);
    /*! Stores the time edit's value under \a name ("Begin time", ...). */
    void timeEdited(QLineEdit * edit, QLabel * unitLabel, ZBL::Parameter & target, const char * name);
    ZBL::Parameter readTime(QLineEdit * edit, QLabel * unitLabel, const char * name, bool & ok) const;

    Row                 m_rows[2];
    std::string         m_readText[2];
    TwoFileSelection    m_model;
    bool                m_eventsEnabled = true;
    ZBL::Parameter      m_begin;
    ZBL::Parameter      m_end;
    ZBL::Parameter      m_step;
    ChangeCallback      m_callback;
};

#endif // POST_PROCESSOR_STYLING_TFRM_TWOFILESELECTION_H
