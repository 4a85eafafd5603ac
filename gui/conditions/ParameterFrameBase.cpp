#include "gui/conditions/ParameterFrameBase.h"

#include <algorithm>
#include <exception>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Parameter.h"
#include "gui/common/ParameterRowsBox.h"
#include "gui/conditions/Tfrm_climateSelection.h"
#include "gui/common/Tfrm_formatedMessage.h"
#include "model/AssignmentRanges.h"
#include "model/KeywordList.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/Tfrm_validatingDoubleEdit.h"

namespace MORVENA {

ParameterFrameBase::ParameterFrameBase(QWidget * parent, bool climateBox) :
    QWidget(parent), grp_climate(nullptr)
{
    auto * layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (climateBox) {
        grp_climate = new QGroupBox("Climate", this);
        grp_climate->setObjectName("grp_climate");
        new QVBoxLayout(grp_climate);
        layout->addWidget(grp_climate);
    }
    grp_parameter = new ParameterRowsBox("Parameter", this, 3);
    grp_parameter->setObjectName("grp_parameter");
    layout->addWidget(grp_parameter);
    grp_Comments = new QGroupBox("Comments", this);
    grp_Comments->setObjectName("grp_Comments");
    lbl_explanation = new QLabel(grp_Comments);
    lbl_explanation->setObjectName("lbl_explanation");
    lbl_explanation->setWordWrap(true);
    lbl_explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto * comments = new QVBoxLayout(grp_Comments);
    comments->addWidget(lbl_explanation);
    layout->addWidget(grp_Comments, 1);
}

int ParameterFrameBase::captionWidth() {
    int w = 0;
    for (Tfrm_climateSelection * c : choosers)
        w = std::max(w, c->labelWidth());
    return w;
}

std::string ParameterFrameBase::helpText() {
    if (checkValues())
        return explanation();
    return errorPrefix() + errorText;
}

void ParameterFrameBase::setExplanation(const std::string & text) {
    lbl_explanation->setText(QString::fromStdString(text));
}

std::string ParameterFrameBase::explanation() const {
    return lbl_explanation->text().toStdString();
}

void ParameterFrameBase::placeInDialog(QWidget * dialog, QPushButton * ok) {
    setObjectName("ParameterFrame");
    PLATFORM::setDialogControlMargins(this, 4);
    PLATFORM::setDialogControlAnchors(this, 4);
    static_cast<QVBoxLayout *>(dialog->layout())->insertWidget(1, this, 100);
    OnParametersChanged = [ok](ParameterFrameBase & frame) { ok->setEnabled(frame.checkValues()); };
    show();
}

void ParameterFrameBase::showText(const std::string & text, PLATFORM::ModalRunner * runner) {
    Tfrm_formatedMessage message;
    message.showText(text, runner);
}

void ParameterFrameBase::notifyChanged() {
    if (OnParametersChanged)
        OnParametersChanged(*this);
}

Tfrm_climateSelection * ParameterFrameBase::addChooser(const char * caption, MorClimateCond::condition_t type) {
    auto * c = new Tfrm_climateSelection(grp_climate, type);
    c->setCaption(caption);
    c->setProject(currentProject);
    grp_climate->layout()->addWidget(c);
    choosers.push_back(c);
    alignChoosers();
    return c;
}

void ParameterFrameBase::alignChoosers() {
    int w = 0;
    for (Tfrm_climateSelection * c : choosers) {
        c->setLabelWidth(0);
        w = std::max(w, c->labelWidth());
    }
    for (Tfrm_climateSelection * c : choosers)
        c->setLabelWidth(w + 9);
}

PLATFORM::Tfrm_validatingDoubleEdit * ParameterFrameBase::addValueEdit(const char * caption, const char * unit,
                                                                       int lowerMode, double lower, int upperMode,
                                                                       double upper, double start, bool notify)
{
    auto * edit = new PLATFORM::Tfrm_validatingDoubleEdit(grp_parameter);
    edit->setMinValue(lower, lowerMode, std::string());
    edit->setMaxValue(upper, upperMode, std::string());
    edit->setValue(start);
    edit->edit()->setText(QString::number(start, 'g', 12));
    if (notify)
        edit->OnTextChanged = [this](PLATFORM::Tfrm_validatingDoubleEdit &, const std::string &) { notifyChanged(); };
    grp_parameter->addRow(new QLabel(QString::fromStdString(caption).replace("\r\n", "\n")), edit,
                          unit != nullptr ? new QLabel(unit) : nullptr);
    return edit;
}

bool ParameterFrameBase::checkEdit(PLATFORM::Tfrm_validatingDoubleEdit * edit, const std::string & message,
                                   const std::string & separator)
{
    if (edit->isValid())
        return true;
    errorText += message + edit->hint() + separator;
    return false;
}

bool ParameterFrameBase::storeValue(ZBL::Parameter & p, const char * enumName, int index, double value,
                                    const char * unit, const std::string & message)
{
    std::string error;
    try {
        if (p.name.empty())
            p.set(KeywordList::Keyword(enumName, index), value, unit, &error);
        else
            p.set(value, ZBL::Unit(unit), &error);
    }
    catch (std::exception & ex) {
        error = ex.what();
    }
    if (error.empty())
        return true;
    errorText = message + error;
    return false;
}

void ParameterFrameBase::resizeEvent(QResizeEvent * event) {
    QWidget::resizeEvent(event);
    alignChoosers();
}

} // namespace MORVENA
