#ifndef GUI_OUTPUTFORMATMODEL_H
#define GUI_OUTPUTFORMATMODEL_H

#include <string>
#include <vector>

namespace MORVENA {

class MorOutputFormat;

/*! The output format dialog without widgets: the quantities it offers, the
    time types allowed per type, the value unit derived from quantity and
    integrations, and the checks of name and number layout. */
class OutputFormatModel {
public:
    /*! The field quantities offered, in display order; the four salt
        quantities only with \a saltOption. */
    static std::vector<int> fieldQuantities(bool saltOption);
    /*! The flux quantities offered, in display order. */
    static std::vector<int> fluxQuantities();
    /*! The combo texts of \a quantities of \a type: the descriptions, or
        "[" + keyword + "]" when there is none. */
    static std::vector<std::string> quantityTexts(int type, const std::vector<int> & quantities);

    /*! The time types offered: FIELD when the dialog opens NONE only, after
        a change to FIELD NONE and MEAN; FLUX all three. */
    static std::vector<int> timeTypes(int type, bool typeChanged);

    /*! The value unit that follows from the quantity's default unit and the
        integrations. Space integration keeps the unit when it is not allowed
        and says so in \a info ("Space integration is not allowed for this
        output quantity.") with \a resetSpace set; time integration likewise
        ("Time integration is not allowed for this output quantity.") with
        \a resetTime. */
    struct DerivedUnit {
        std::string unit;
        std::string info;
        bool        resetSpace = false;
        bool        resetTime = false;
    };
    static DerivedUnit valueUnit(int type, int quantity, int spaceType, int timeType);

    /*! The first refusal of a name, width and precision; "" when none.
        \a focus names the control to focus ("nameEdit", "EditFieldWidth",
        "EditPrecision"). Width and precision are checked only when
        \a layoutChecked (not binary). */
    static std::string refusal(const std::string & name, const std::string & currentName,
                               const std::vector<std::string> & existingNames, bool layoutChecked,
                               const std::string & widthText, const std::string & precisionText, std::string & focus);

    /*! The combo entry (0 "Automatic", 1 "Fixed precision", 2 "Exponent")
        of a format's number format and back. */
    static int numberFormatEntry(int numberFormat);
    static int numberFormatOfEntry(int entry);

    /*! An integer of the whole text (blanks around allowed). */
    static bool readInteger(const std::string & text, int & value);
};

} // namespace MORVENA

#endif // GUI_OUTPUTFORMATMODEL_H
