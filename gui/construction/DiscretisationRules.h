#ifndef GUI_DISCRETISATIONRULES_H
#define GUI_DISCRETISATIONRULES_H

#include <string>
#include <vector>

namespace MORVENA {

/*! The element widths the discretisation dialog computes from its fields,
    without widgets. Lengths are in metres unless a field says otherwise. */
class DiscretisationRules {
public:
    /*! The dialog's fields. */
    struct Input {
        double      length = 0;             ///< the length of the selected run
        bool        equidistant = true;     ///< page "Equidistant" (else "Variable")
        bool        byNumber = true;        ///< "Number of elements" (else the size)
        int         number = 10;            ///< number of elements
        std::string sizeText;               ///< element size, in \a sizeUnit
        std::string sizeUnit = "mm";
        bool        useMin = false;         ///< minimum element width, text in mm
        std::string minText = "1";
        bool        useMax = false;         ///< maximum element width, text in mm
        std::string maxText = "20";
        double      stretchPercent = 120;   ///< stretch factor in %
        bool        first = true;           ///< refine at the left (top)
        bool        second = true;          ///< refine at the right (bottom)
    };

    /*! What the fields show afterwards and the widths. */
    struct Result {
        std::vector<double> widths;
        int                 number = 0;         ///< the number of elements shown (equidistant pages)
        double              sizeInMm = 0;       ///< the element size shown (by number)
        std::string         minLabel = "---";
        std::string         maxLabel = "---";
    };

    /*! Computes the widths; false with the message of the first invalid
        field (\a result then holds what was computed so far). An
        equidistant size that divides the length within 1e-9 m gives whole
        elements of that size. */
    static bool calculate(const Input & input, Result & result, std::string & message);

    /*! The text of a selected run, 1-based: "3" or "3 ... 5". */
    static std::string rangeText(int first, int last);
    /*! The x (y) positions of the preview's lines over \a extent pixels. */
    static std::vector<int> previewLines(const std::vector<double> & widths, int extent);
};

} // namespace MORVENA

#endif // GUI_DISCRETISATIONRULES_H
