#ifndef GUI_TMORCLIMATEADDFORM_H
#define GUI_TMORCLIMATEADDFORM_H

#include <string>
#include <vector>

#include "base/Path.h"
#include "climate/ClimateConfig.h"
#include "platform/gui/ModalForm.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace MORVENA {

/*! "Add climate from external file": converts a climate file of a foreign
    format, described by a configuration of the climate database folder,
    into CCD files of a folder of the user climate database. Created by the
    climate import dialog for one use. */
class TMorClimateAddForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorClimateAddForm(QWidget * parent = nullptr);

    void formShow() override;

    void updateOutputDir();
    /*! Shows \a file, chooses its configuration and lists what it reads. */
    void selectClimateFile(const std::string & file);
    void btn_BrowseClick();
    void btn_AddClick();

    const std::vector<CCONF::ClimateConfig> & configs() const { return m_configs; }

    QLineEdit *         edt_climateFile;
    QPushButton *       btn_Browse;
    QComboBox *         cbb_climateKind;
    QLineEdit *         edt_outputDir;
    QPushButton *       btn_browseOutputDir;
    QLineEdit *         edt_country;
    QLineEdit *         edt_location;
    QPlainTextEdit *    mmo_infoMemo;
    QPushButton *       btn_Add;
    QPushButton *       btn_cancel;

private:
    std::vector<CCONF::ClimateConfig>   m_configs;
    ZBL::Path                           m_outputRoot;
    std::string                         m_lastFile;
};

} // namespace MORVENA

#endif // GUI_TMORCLIMATEADDFORM_H
