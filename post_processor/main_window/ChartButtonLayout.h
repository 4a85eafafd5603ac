#ifndef POST_PROCESSOR_MAIN_WINDOW_CHARTBUTTONLAYOUT_H
#define POST_PROCESSOR_MAIN_WINDOW_CHARTBUTTONLAYOUT_H

#include <vector>

/*! The rows of chart buttons of the main window: as many buttons a row as
    the client width holds (at least one), rows filled left to right, and
    the window's client height grown by the rows. */
class ChartButtonLayout {
public:
    struct Position {
        int left = 0;
        int top = 0;
    };

    /*! Lays out \a count buttons of \a buttonWidth x \a buttonHeight in a
        client area \a clientWidth wide, whose height without buttons is
        \a baseClientHeight; rows start at \a firstTop. */
    ChartButtonLayout(int count, int clientWidth, int buttonWidth, int buttonHeight, int baseClientHeight,
                      int firstTop);

    int perRow = 1;             ///< buttons a row
    int rows = 0;               ///< rows in use
    int buttonsHeight = 0;      ///< height of the rows with their margin
    int clientHeight = 0;       ///< the window's client height
    int minHeight = 0;          ///< the window's height constraints
    int maxHeight = 0;
    std::vector<Position> positions;    ///< one per button, in order
};

#endif // POST_PROCESSOR_MAIN_WINDOW_CHARTBUTTONLAYOUT_H
