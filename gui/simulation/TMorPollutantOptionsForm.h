#ifndef GUI_TMORPOLLUTANTOPTIONSFORM_H
#define GUI_TMORPOLLUTANTOPTIONSFORM_H

#include "gui/simulation/PollutantOptionsModel.h"
#include "model/MorInit.h"
#include "platform/gui/ModalForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace MORVENA {

/*! The pollutant options: the VOC database (read and listed here) with the
    way its path is stored, and the VOC of the simulation, on a copy of the
    caller's [INIT] data. Created once at start, shown modally. */
class TMorPollutantOptionsForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorPollutantOptionsForm(QWidget * parent = nullptr);

    /*! Copies \a init, prepares the path choice and the shown database and
        shows the dialog; its result. */
    int execute(const MorInit & init);
    /*! The dialog's copy of the [INIT] data. */
    MorInit init() const { return m_init; }

    void formShow() override;
    bool closeQuery(int result) override;
    void readDatabase();
    void vocChanged();
    void materialClicked();
    void showVocChart();

    PollutantOptionsModel   model;
    ZBL::Path               shownDatabase;

    QLineEdit *     vocDBFileEdit;
    QRadioButton *  absoluteBtn;
    QRadioButton *  relProjectBtn;
    QRadioButton *  relInstallDirBtn;
    QLabel *        dbOkLabel;
    QLabel *        lbl_databaseNotice;    ///< why the pollutant database folder offers no file
    QComboBox *     ComboBoxVOC;
    QListWidget *   ListBoxMaterials;
    QLabel *        LabelmuFactor;
    QLabel *        LabelPartCoeff;

private:
    void fileNameChanged();
    MorInit m_init;
};

/*! The one instance; null before the main window's first show. */
extern TMorPollutantOptionsForm * MorPollutantOptionsForm;

} // namespace MORVENA

#endif // GUI_TMORPOLLUTANTOPTIONSFORM_H
