#ifndef POST_PROCESSOR_STYLING_CHARTTYPECHOICE_H
#define POST_PROCESSOR_STYLING_CHARTTYPECHOICE_H

/*! The choice of how profile or field data is charted, without widgets:
    4 surface, 5 contour, 6 image (colour grid), 7 profile (profile data
    only). While nothing has been clicked, the picture under the mouse is
    chosen (hover choice). */
class ChartTypeChoice {
public:
    enum { Surface = 4, Contour = 5, Image = 6, Profile = 7 };
    enum { ProfileData = 2, FieldData = 3 };

    /*! Starts with \a type preselected for data of \a dataKind; false for
        a type outside 4 to 7. */
    bool start(int type, int dataKind);

    int chosen() const { return m_chosen; }
    bool profileAllowed() const { return m_profileAllowed; }
    bool hoverChoice() const { return m_hover; }
    /*! Whether the frame of \a type is shown: only that of the chosen type. */
    bool frameShown(int type) const;

    /*! The form is shown: the hover choice is on. */
    void shown() { m_hover = true; }
    /*! A click on the picture of \a type: chooses it when offered and ends
        the hover choice; returns whether it was chosen. */
    bool click(int type);
    /*! The mouse enters the picture of \a type: chooses it while the hover
        choice is on. */
    bool enter(int type);

private:
    bool offered(int type) const;

    int     m_chosen = Surface;
    bool    m_profileAllowed = false;
    bool    m_hover = false;
};

#endif // POST_PROCESSOR_STYLING_CHARTTYPECHOICE_H
