#ifndef POST_PROCESSOR_CHART_WINDOW_FIELDSERIESCONVERSION_H
#define POST_PROCESSOR_CHART_WINDOW_FIELDSERIESCONVERSION_H

/*! What the set-up of a field series does after its type changed, by the
    new and the old series kind (1 line, 2 surface, 3 contour, 4 own colour
    grid, 5 chart-component colour grid): 2 nothing (same kind), 3 full
    defaults, 0, 4, 5 and 6 convert from the old kind. */
class FieldSeriesConversion {
public:
    /*! The conversion code; -1 for a new kind outside 2 to 5 or an old kind
        outside 1 to 5. */
    static int Code(int newKind, int oldKind);
};

#endif // POST_PROCESSOR_CHART_WINDOW_FIELDSERIESCONVERSION_H
