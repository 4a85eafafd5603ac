/*
 * Turns a project's materials, conditions and output files into ready-made menu labels. of()
 * starts from an empty menu and fills it only for planar or rotation symmetric geometries. The
 * three condition lists pass through the same captions() template, while contacts and outputs
 * contribute bare names.
 */
#include "gui/construction/ConstructionMenu.h"

#include <exception>

#include "base/Exception.h"
#include "base/Message.h"
#include "model/KeywordList.h"
#include "model/MorProject.h"

namespace MORVENA {

namespace {

const char * const POPUP = "TMorConstructionForm::discGridContextPopup";

// Reads just type and name of an element, so one template serves three unrelated condition
// classes. An error is shown first and then replaced by a ZBL::Exception, so of() never returns a
// half-filled menu.
template <typename Conditions>
std::vector<std::string> captions(const Conditions & conditions, const char * enumType, const char * failure) {
    std::vector<std::string> result;
    try {
        for (const auto & c : conditions)
            result.push_back(std::string(KeywordList::Keyword(enumType, static_cast<int>(c.type))) + ": '" + c.name
                             + "'");
    }
    catch (const std::exception & e) {
        ZBL::message(e.what(), ZBL::MSG_ERROR, POPUP, -1);
        throw ZBL::Exception(failure, std::string("[") + POPUP + "]");
    }
    return result;
}

} // namespace

ConstructionMenu ConstructionMenu::of(const MorProject * p) {
    ConstructionMenu menu;
    // The null test has to come first, since the geometry tests dereference p.
    if (p == nullptr || (p->disc.geometry != MorDisc::PLANE2D && p->disc.geometry != MorDisc::RSYM))
        return menu;
    menu.construction = true;
    menu.materials.push_back("VOID");
    for (const MaterialDescription & m : p->materials)
        menu.materials.push_back(m.name());
    menu.boundary = captions(p->conditions.boundaryConditions, "MorBoundaryCond::condition_t",
                             "Caught C++ Exception while setting up boundary conditions!");
    menu.initial = captions(p->conditions.initialConditions, "MorInitialCond::condition_t",
                            "Caught C++ Exception while setting up initial conditions!");
    menu.field = captions(p->conditions.fieldConditions, "MorFieldCond::condition_t",
                          "Caught C++ Exception while setting up field conditions!");
    for (const MorContactCond & c : p->conditions.contactConditions)
        menu.contact.push_back(c.name);
    for (const MorOutputFile & f : p->outputs.files) {
        // A file whose format is not found goes into neither list, so a position in these lists
        // need not match the position in outputs.files.
        const MorOutputFormat * format = f.findFormat(p->outputs.formats);
        if (format == nullptr)
            continue;
        (format->type == MorOutputFormat::FLUX ? menu.fluxOutputs : menu.fieldOutputs).push_back(f.name);
    }
    return menu;
}

} // namespace MORVENA
