#ifndef POST_PROCESSOR_STYLING_NUMBERFORMATCONTROLS_H
#define POST_PROCESSOR_STYLING_NUMBERFORMATCONTROLS_H

class CNumberFormat;
class QWidget;

/*! Binds a CNumberFormat to the controls of a container by their object
    names, so that any form holding them edits a number format: radio
    buttons "GeneralRButton" (kind 0), "FixedRButton" (1),
    "ExponentialRButton" (2) and the spin boxes "PrecisionSpin" and
    "DigitsSpin", all direct children of the container. */
class NumberFormatControls {
public:
    /*! Takes kind (from the checked radio button; none checked keeps the
        kind), precision and digits from the controls. True only when all
        five controls were found; those found are read either way. */
    static bool ReadFromControls(CNumberFormat & format, const QWidget & container);
    /*! Checks the radio button of the format's kind (no button for a kind
        outside 0 to 2) and sets both spin boxes. True only when all five
        controls were found; those found are set either way. */
    static bool WriteToControls(const CNumberFormat & format, QWidget & container);
};

#endif // POST_PROCESSOR_STYLING_NUMBERFORMATCONTROLS_H
