#ifndef GUI_TMORSALTOPTIONSFORM_H
#define GUI_TMORSALTOPTIONSFORM_H

#include "gui/simulation/SaltOptionsModel.h"
#include "model/MorSaltSettings.h"
#include "platform/gui/ModalForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace MORVENA {

/*! The salt options: the salt database and how its path is stored, the
    species of the simulation (a mixture of ions and salts, or one salt
    solution with the solids of its salt) and the model switches, on the
    form's copy `settings`. Created once at start, shown modally. */
class TMorSaltOptionsForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorSaltOptionsForm(QWidget * parent = nullptr);

    void formShow() override;
    bool closeQuery(int result) override;
    /*! The list update on the edit's database file. */
    void updateList();
    /*! A check of the species list changed. */
    void speciesChecked();

    MorSaltSettings settings;
    SaltListState   state;

    QLineEdit *     saltDBFileEdit;
    QLabel *        lbl_databaseNotice;    ///< why the salt database folder offers no file
    QRadioButton *  relProjectRadio;
    QRadioButton *  relInstallRadio;
    QRadioButton *  absRadio;
    QComboBox *     ComboBoxSolution;
    QListWidget *   speciesCheckBox;
    QLineEdit *     speciesEdit;
    QCheckBox *     useDensityCheck;
    QCheckBox *     CheckBoxPitzerDensityAlways;
    QCheckBox *     useExtensiveSaltOutputCheck;
    QLineEdit *     flowResistanceFactorEdit;

private:
    bool m_updating = false;
};

/*! The one instance; null before the main window's first show. */
extern TMorSaltOptionsForm * MorSaltOptionsForm;

} // namespace MORVENA

#endif // GUI_TMORSALTOPTIONSFORM_H
