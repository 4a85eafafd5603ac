#ifndef GUI_TMORSOLUTIONDEFEDITFORM_H
#define GUI_TMORSOLUTIONDEFEDITFORM_H

#include <string>
#include <vector>

#include "gui/simulation/SolutionDefinitionModel.h"
#include "platform/gui/ModalForm.h"

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace MORVENA {

/*! One salt solution definition: its unique name, concentration type and
    the concentrations of the dissolved species of the project's species
    list. Created once at start, shown modally. */
class TMorSolutionDefEditForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorSolutionDefEditForm(QWidget * parent = nullptr);

    /*! A new definition named "Solution" (or the first free variant),
        appended to \a list after OK; false after Cancel. */
    bool createDefinition(std::vector<MorSolutionDefinition> & list);
    /*! The definition at \a pos of \a list, replaced after OK. */
    bool editDefinition(std::vector<MorSolutionDefinition> & list, std::size_t pos);

    void formShow() override;
    bool closeQuery(int result) override;
    void typeChanged();
    std::vector<ConcentrationRow> rows() const;

    MorSolutionDefinition       definition;
    std::vector<std::string>    existingNames;

    QLineEdit *     nameEdit;
    QComboBox *     concentrationTypeCombo;
    QTableWidget *  concentrationList;
};

/*! The one instance; null before the main window's first show. */
extern TMorSolutionDefEditForm * MorSolutionDefEditForm;

} // namespace MORVENA

#endif // GUI_TMORSOLUTIONDEFEDITFORM_H
