/*
 * Produces a page of fixed help text, chosen by kind when the page is constructed. Each branch
 * sets the object name and caption and assembles an HTML string from a heading, a table made with
 * row() and a block made with notes(). One label then shows that string. Nothing is read from the
 * material, so the page needs no fill and does not change afterwards.
 */
#include "gui/materials/Tfrm_materialEditInfoPage.h"

#include <QLabel>
#include <QVBoxLayout>

namespace MORVENA {

namespace {

// Escapes the cells, so they must be plain text; markup in a cell would appear literally.
// row({"KG", "(s)"}) gives one table row with two cells. The number of cells is free, but rows of
// one table should agree to keep the columns aligned.
QString row(const QStringList & cells) {
    QString r = "<tr>";
    for (const QString & c : cells)
        r += "<td style='padding-right:12px'>" + c.toHtmlEscaped() + "</td>";
    return r + "</tr>";
}

// The pre element keeps line breaks and leading blanks, which the callers use to indent
// continuation lines under a numbered note.
QString notes(const QStringList & lines) {
    QString r = "<pre>";
    for (const QString & l : lines)
        r += l.toHtmlEscaped() + "\n";
    return r + "</pre>";
}

} // namespace

Tfrm_materialEditInfoPage::Tfrm_materialEditInfoPage(Kind kind, MaterialEditModel & model,
                                                     const std::function<int(int)> & changeCallback,
                                                     QWidget * parent) :
    Tfrm_materialEditFrameBase(model, changeCallback, true, parent)
{
    QString html;
    if (kind == FLAGS) {
        setObjectName("frm_materialEditFlagsInfo");
        setCaption("Material Flags Information");
        // Opens the table that the rows below go into; it is closed just before the notes are
        // appended. These pieces are real markup and so do not pass through row().
        html = "<p style='color:blue'><b>List of material flags...</b></p><table>";
        html += row({"AIR", "Material is air. ", "not required  -  Ol(pC), Ol(RH), pC(Ol), RH(Ol) "});
        html += row({"AIR_TIGHT", "Material is air tight.", "not required  -  KG and Kg(Ol) "});
        html += row({"VAPOR_TIGHT", "Material is vapor tight. ", "not required  -  MEW and Kv(Ol), Dv(Ol)  "});
        html += row({"WATER_TIGHT", "Material is water tight.", "not required  -  AW and Kl(Ol) or Dl(Ol)  "});
        html += row({"WOOD", "Material is wood (timber)", "no simplification - only as information"});
        html += row({"WOOD_BASED", "Material is based of wood (e.g. wood fiber)",
                     "no simplification - only as information"});
        html += row({"FOILS", "Material is a foil or vapor retarder",
                     "no simplification - sd-value as additional parameter necessary "});
        // Continues the third column of the FOILS row; the two empty cells keep the text under
        // that column.
        html += row({"", "", "    (normal thickness in comments)"});
        html += "</table>" + notes({"Notes:", "  1. Setting of flags simplifies parameter and function settings.",
                                    "     AIR", "     AIR_TIGHT", "     VAPOR_TIGHT", "     WATER_TIGHT", "     WOOD",
                                    "     WOOD_BASED", "     FOILS"});
    }
    else if (kind == PARAMETERS) {
        setObjectName("frm_materialEditParameterInfo");
        setCaption("Material Paramters Information");
        html = "<p style='color:blue'><b>List of basic material parameters...</b></p><table>";
        html += row({"RHO", "(kg/m3)", "(dry) bulk density"});
        html += row({"CE", "(J/kgK)", "(dry) specific heat capacity"});
        html += row({"LAMBDA", "(W/mK)", "(dry) thermal conductivity"});
        html += row({"OPOR", "(m3/m3)", "open porosity"});
        html += row({"OEFF", "(m3/m3)", "effective saturation (long term process)"});
        html += row({"AW", "(kg/m2s05)", "water uptake coefficient"});
        html += row({"MEW", "(-)", "water vapor diffusion resistance factor (dry cup)"});
        html += row({"KG", "(s)", "air permeability"});
        html += "</table>" + notes({"Notes:", "  1. required material parameters depend ",
                                    "      on chosen balance equations", "  2. modification of parameters may",
                                    "      have an effect on material functions", "  3. material functions affected by",
                                    "      change of parameters are scaled"});
    }
    else {
        // This branch takes every kind other than the two tested above, so a new enum value would
        // show the functions text until it gets a branch of its own. Its table has two columns,
        // the others three.
        setObjectName("frm_materialEditFunctionsInfo");
        setCaption("Material Functions Information");
        html = "<p style='color:blue'><b>List of material functions...</b></p><table>";
        html += row({"Ol(pC) or Ol(RH)", "Water retention or sorption isotherm"});
        html += row({"pC(Ol) or RH(Ol)", "Reverse water retention or sorption isotherm"});
        html += row({"Kl(Ol) or Dl(Ol)", "Liquid water conductivity or diffusivity"});
        html += row({"Kv(Ol) or Dv(Ol)", "Water vapor permeability or water vapor diffusivity"});
        html += row({"Kg(Ol)", "Air permeability"});
        html += row({"lambda(Ol) or lambda(T)", "Thermal conductivity"});
        html += "</table>" +
                notes({"Notes:", "  1. Functions are given by values only, no physical units need to be specified",
                       "  2. Data points are linearly interpolated (called splines).",
                       "  3. Default functions are provided for Kv(Ol), Dv(Ol), Kg(Ol) and lambda(Ol) if not specified",
                       "  4. Defined physical units are:", "       Ol", "       T", "       pC", "       RH",
                       "       Kl, Kv, Kg", "       Dl, Dv", "       lambda"});
    }
    // The label's default text format is guessed from the string; the leading p tag makes Qt treat
    // it as rich text.
    QLabel * text = new QLabel(html, grp_main);
    text->setObjectName("lbl_info");
    text->setWordWrap(true);
    // Labels centre their text vertically by default, which would leave a gap above the heading on
    // a tall page.
    text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_body->addWidget(text);
    // Takes up the spare height below the text.
    m_body->addStretch(1);
}

} // namespace MORVENA
