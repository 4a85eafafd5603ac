#ifndef POST_PROCESSOR_MAIN_WINDOW_WINDOWARRANGEMENT_H
#define POST_PROCESSOR_MAIN_WINDOW_WINDOWARRANGEMENT_H

#include <vector>

/*! Where the main window puts its chart windows: side by side, cascaded or
    in a grid that fills the work area below the main window. Windows are
    placed in the order of the main window's buttons. */
class WindowArrangement {
public:
    /*! A window's place. */
    struct Geometry {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Geometry & o) const {
            return left == o.left && top == o.top && width == o.width && height == o.height;
        }
    };
    /*! The screen without the task bar. */
    struct Area {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        int width() const { return right - left; }
        int height() const { return bottom - top; }
    };

    /*! \a workArea, the main window's top and height. */
    WindowArrangement(const Area & workArea, int mainTop, int mainHeight);

    /*! \a count windows side by side over the whole \a screenWidth, each as
        high as the room below the main window. */
    std::vector<Geometry> Tile(int count, int screenWidth) const;
    /*! \a count windows, each 25 pixels right of and below the one before. */
    std::vector<Geometry> Cascade(int count) const;
    /*! \a count windows in rows of ceil(sqrt(count)); the last row's windows
        share the whole width. */
    std::vector<Geometry> ArrangeAll(int count) const;

    /*! First top below the main window. */
    int Top() const;
    /*! Room below the main window. */
    int RoomHeight() const;

private:
    Area    m_area;
    int     m_mainTop;
    int     m_mainHeight;
};

#endif // POST_PROCESSOR_MAIN_WINDOW_WINDOWARRANGEMENT_H
