#ifndef GUI_MORFORMLAYOUT_H
#define GUI_MORFORMLAYOUT_H

#include <string>

#include "base/Rectangle.h"
#include "platform/gui/ScreenMetrics.h"

namespace PLATFORM {
class EventPump;
class SettingsStore;
}

namespace MORVENA {

class LayoutForm;

/*! The stored bounds of one placed window (left, top, right, bottom; right
    and bottom exclusive) under its name. */
class MorFormLayout {
public:
    /*! No form, all coordinates 0, empty name. */
    MorFormLayout() = default;
    /*! Stores form and name and takes the form's bounds (clamped to
        \a screen). */
    MorFormLayout(LayoutForm * form, const std::string & name, const PLATFORM::ScreenInfo & screen);

    /*! The form's bounds, clamped to the desktop of all screens (to the
        screen, left and top at least 0, right at most the screen width,
        bottom at most its height, when only one screen is known). No effect
        without form. */
    void takeFromForm(const PLATFORM::ScreenInfo & screen);
    /*! Sets the form's bounds to the stored rectangle, then lets pending
        events run (when a pump is given). No effect without form. */
    void apply(PLATFORM::EventPump * pump = nullptr);
    /*! Stores \a r; true when it has at least the form's minimum size. */
    bool setRect(const ZBL::rectangle<int> & r);
    /*! Width and height of \a r minus the minimum size, each 0 when
        positive; true when both are 0. */
    bool sizeDeficit(const ZBL::rectangle<int> & r, int & dx, int & dy) const;
    /*! The stored right edge; with \a current, the form's left plus width. */
    int right(bool current = false) const;
    /*! Moves the stored rectangle to the top edge \a top, keeping its height. */
    void setTop(int top) {
        rect.bottom += top - rect.top;
        rect.top = top;
    }
    int minWidth() const;
    int minHeight() const;
    int width() const { return rect.right - rect.left; }
    int height() const { return rect.bottom - rect.top; }

    /*! The text "left top right bottom" of the stored rectangle. */
    std::string text() const;
    /*! Reads the string value named by the layout from \a key; a value
        with four numbers is stored (not clamped), anything else leaves the
        layout unchanged. Never throws. */
    void readFromRegistry(const PLATFORM::SettingsStore & store, const std::string & key);
    /*! Writes the string value; a failed write is dropped. */
    void writeToRegistry(PLATFORM::SettingsStore & store, const std::string & key) const;

    LayoutForm *        form = nullptr;     ///< not owned
    ZBL::rectangle<int> rect{ 0, 0, 0, 0 };
    std::string         name;
};

} // namespace MORVENA

#endif // GUI_MORFORMLAYOUT_H
