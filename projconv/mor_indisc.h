#ifndef PROJCONV_MOR_INDISC_H
#define PROJCONV_MOR_INDISC_H

// The discretisation and assignments of an old project (the DISC part):
// the grid, its elements and sides, and the material, condition and output
// assignments resolved against the other parts.

#include <memory>
#include <string>
#include <vector>

#include "projconv/lib_keywords.h"
#include "projconv/lib_lists.h"
#include "projconv/lib_read.h"
#include "projconv/lib_vect.h"
#include "projconv/mor_elem.h"
#include "projconv/mor_remodo.h"

namespace projconv {

struct MATERIAL;
struct CondRecord;
struct Control;

/*! One assignment: a selection and the names it assigns. */
struct AssList {
    ElemSelPtr  Sel;
    std::string Name;       ///< Material name, condition kind word or output quantity word.
    std::string Record;     ///< Condition or output record name.
    std::string fname;      ///< Output file name.
    std::string outName;    ///< The converted result file name, once the outputs are written (empty before).
    const void * Ref = nullptr; ///< The material, condition or control resolved; null when unresolved.
};

/*! Conditions assigned to an element or a side. */
struct CondHolder {
    int                         flags[8] = {};  ///< By condition kind.
    std::vector<CondRecord *>   CondList;
    /*! The first condition of \a kind, or null. */
    CondRecord * first(int kind) const;
};

struct Side {
    int x = 0, y = 0, Num = 0, Loc = 0, Dir = 0;
    int Boundary = 0, MatInterface = 0;
    int selected = 0;
    std::unique_ptr<CondHolder> bcAss;  ///< Boundary sides only.
    std::unique_ptr<CondHolder> kcAss;  ///< Material-interface sides only.
};

/*! Side indices of an element. */
enum SideIndex { SIDE_LEFT = 0, SIDE_BOTTOM = 1, SIDE_RIGHT = 2, SIDE_TOP = 3 };

struct ELEMENT {
    int x = 0, y = 0, Num = 0;
    int Boundary = 0, MatInterface = 0;
    int selected = 0;
    const MATERIAL * Material = nullptr;
    std::unique_ptr<CondHolder> fcAss;
    ELEMENT * Neighbour[4] = {};
    Side *    ElemSide[4] = {};
};

/*! An output file made from a resolved output assignment. */
struct OutputFileEntry {
    std::string     path;       ///< Class name, a backslash and the file name.
    const Control * control = nullptr;
    const ElemSel * sel = nullptr;
    int             Num = 0;    ///< Class number.
    int             quantity = 0;
    int             number = 0;
};

const int NUM_CONTROL_CLASSES = 5;

struct DISC {
    int NumDim = 0, XDir = 0, YDir = 0, Dimension = 0;
    KeywordPtr XGeometry, YGeometry;
    int XPlane = 0, XRadSym = 0, XRadSymAxis = 0;
    int YPlane = 0, YRadSym = 0, YRadSymAxis = 0;
    VectorPtr ZUnit;
    int NumX = 0;
    int NumY = 0;           ///< Number of rows.
    VectorPtr XUnit, YUnit;
    ListPtr<double> XSteps, YSteps;
    PARAMETER XLength, YLength, XSize, YSize, ZExtent;
    int NumElem = 0, NumSides = 0;
    std::vector<int> ElemNum;   ///< (NumX + 2) x (NumY + 2), column-major; see elemNum().
    ListPtr<AssList> MatAssList;
    int InclinationMode = 1;
    PARAMETER Inclination, YInclination, Orientation;
    int PlaneInclinationMode = 1;
    std::vector<std::unique_ptr<Side>> Sides;
    std::vector<std::unique_ptr<ELEMENT>> Elements;    ///< Entry 0 is a placeholder.
    std::vector<OutputFileEntry> OutpList;
    ListPtr<AssList> BoundAssList, InitAssList, FieldAssList, KontcAssList;
    /*! The old project gives no initial ranges: InitAssList holds every
        initial condition on the whole construction. */
    bool InitWholeConstruction = false;
    ListPtr<AssList> ConClassAssList[NUM_CONTROL_CLASSES + 1];  ///< By class number 1 to 5.
    std::string ConClassName[NUM_CONTROL_CLASSES + 1][NUM_LANGUAGES];
    PARAMETER Latitude, GroundReflectivity;

    int & elemNum(int column, int row) {
        return ElemNum[static_cast<std::size_t>(column) * static_cast<std::size_t>(NumY + 2)
                       + static_cast<std::size_t>(row)];
    }
    int elemNum(int column, int row) const { return const_cast<DISC *>(this)->elemNum(column, row); }
    /*! The element in cell (column, row), or null. */
    ELEMENT * elementAt(int column, int row) const;
};

/*! Reads the discretisation file \a f and resolves every assignment. */
std::unique_ptr<DISC> InitDiscret(ProjectData & pd, InputFile & f);
/*! Direction code from the numbers of columns and rows. */
int SetDimension(DISC & disc);
/*! Builds elements, neighbours, sides, boundary marks and bcAss holders. */
int InitElements1(DISC & disc);
/*! Builds fcAss holders, material-interface marks and kcAss holders, and
    stores the keywords of the output classes. */
int InitElements2(ProjectData & pd, DISC & disc);
/*! Writes "AirFlowErrors.txt" into \a folder when the air fluxes of
    neighbouring air-flux field conditions do not balance; 1 when written. */
int AirBalanceReport(const DISC & disc, const std::string & folder);

} // namespace projconv

#endif // PROJCONV_MOR_INDISC_H
