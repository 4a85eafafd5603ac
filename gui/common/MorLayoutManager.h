#ifndef GUI_MORLAYOUTMANAGER_H
#define GUI_MORLAYOUTMANAGER_H

#include <map>
#include <string>

#include "gui/common/MorFormLayout.h"

namespace PLATFORM {
class EventPump;
class ScreenMetrics;
class SettingsStore;
}

namespace MORVENA {

class LayoutForm;

/*! The arrangement of the main window and the views on the screen: one
    stored rectangle per window, the two default arrangements computed for
    the screen at hand, and the user's arrangement saved in and restored
    from the settings (sub-key "Layouts", one value "left top right bottom"
    per window).

    The screen's measures come from an injected ScreenMetrics, so the
    arithmetic runs without a screen. Minimum sizes are the forms' own: the
    views declare their design sizes scaled by designSize(). */
class MorLayoutManager {
public:
    static const char * const MAIN_FORM;
    static const char * const CONSTRUCTION_FORM;
    static const char * const ASSIGNMENTS_FORM;
    static const char * const MATERIALS_FORM;
    static const char * const CONDITIONS_FORM;
    static const char * const OUTPUTS_FORM;
    static const char * const CONSOLE_FORM;

    /*! A size in pixels of a form designed at 144 pixels per inch, at the
        96 pixels per inch the views are laid out in. */
    static int designSize(int pixelsAt144) { return pixelsAt144 * 96 / 144; }

    /*! Empty, main window height 86, not restorable; measures the screen
        through \a metrics (not owned; null: no screen until one is set). */
    explicit MorLayoutManager(const PLATFORM::ScreenMetrics * metrics = nullptr);

    void setScreenMetrics(const PLATFORM::ScreenMetrics * metrics) { m_metrics = metrics; }
    /*! Lets pending events run after each form is placed (not owned). */
    void setEventPump(PLATFORM::EventPump * pump) { m_pump = pump; }
    /*! The form placed under \a name by the next initLayouts() (not owned). */
    void setForm(const std::string & name, LayoutForm * form) { m_forms[name] = form; }

    /*! The layout stored under \a name; an empty one is made when missing. */
    MorFormLayout & layout(const std::string & name);
    const std::map<std::string, MorFormLayout> & layouts() const { return m_layouts; }

    void updateScreenMetrics();
    int constructionHeightWithConsole();
    int constructionHeightWithoutConsole();
    /*! The least screen width and height an arrangement (0 or 1) needs. */
    int minimumWidth(int index);
    int minimumHeight(int index);
    /*! The space the stored rectangles take in an arrangement. */
    void requiredSize(int index, int & width, int & height);
    void placeDefaultLayout1(int x1, int x2, int y1, int y2);
    void placeDefaultLayout2(int x, int y);
    bool layoutOverlaps(int index);
    /*! Computes an arrangement: 0 "Default layout 1 (all views)", 1
        "Default layout 2 (small resolution)". Only stores the rectangles. */
    void setDefaultLayout(int index);
    /*! The column and row edges where default layout 1 starts for a screen
        \a screenWidth wide between \a top and \a bottom. */
    static void defaultLayout1Start(int screenWidth, int top, int bottom, int & x1, int & x2, int & y1, int & y2);
    /*! Rebuilds the layouts from the registered forms and computes the
        default arrangement that fits the screen. */
    void initLayouts();
    void storeCurrentLayout();
    void applyLayouts();
    /*! Keeps \a form below the main window (its resize handler calls it). */
    void moveFormTo(LayoutForm * form);
    void readFromRegistry(const PLATFORM::SettingsStore & store, const std::string & key);
    void writeToRegistry(PLATFORM::SettingsStore & store, const std::string & key);
    bool restorable() const { return m_restorable; }

    unsigned int    mainFormHeight = 86;
    int             workAreaBottom = 0;

private:
    PLATFORM::ScreenInfo screen() const;
    int minW(const char * name) { return layout(name).minWidth(); }
    int minH(const char * name) { return layout(name).minHeight(); }
    int w(const char * name) { return layout(name).width(); }
    int h(const char * name) { return layout(name).height(); }
    bool consoleVisible();
    void place(const char * name, int l, int t, int r, int b, bool & ok);
    /*! Places the construction view (and the console below it) left of
        \a constructionRight and the other views at their rectangles (left,
        top, right, bottom), in the order of the placements. */
    void placeViews(int constructionRight, const int assignments[4], const int materials[4],
                    const int conditions[4], const int outputs[4]);

    const PLATFORM::ScreenMetrics *         m_metrics;
    PLATFORM::EventPump *                   m_pump = nullptr;
    std::map<std::string, LayoutForm *>     m_forms;
    std::map<std::string, MorFormLayout>    m_layouts;
    bool                                    m_restorable = false;
};

} // namespace MORVENA

#endif // GUI_MORLAYOUTMANAGER_H
