#include "gui/common/MorFormLayout.h"

#include <algorithm>
#include <locale>
#include <sstream>

#include "gui/common/LayoutForm.h"
#include "platform/gui/EventPump.h"
#include "platform/gui/SettingsStore.h"

namespace MORVENA {

MorFormLayout::MorFormLayout(LayoutForm * form, const std::string & name, const PLATFORM::ScreenInfo & screen) :
    form(form),
    name(name)
{
    takeFromForm(screen);
}

void MorFormLayout::takeFromForm(const PLATFORM::ScreenInfo & screen) {
    if (form == nullptr)
        return;
    // Clamped to the whole desktop: on one screen that is the screen, while
    // a window on a second screen keeps its place and size (clamped to the
    // primary screen's width, one right of it would end up with no width).
    const bool desktop = screen.desktopRight > screen.desktopLeft && screen.desktopBottom > screen.desktopTop;
    const int left = desktop ? screen.desktopLeft : 0, top = desktop ? screen.desktopTop : 0;
    const int right = desktop ? screen.desktopRight : screen.width;
    const int bottom = desktop ? screen.desktopBottom : screen.height;
    rect.set(std::max(left, form->left()), std::max(top, form->top()),
             std::min(right, form->left() + form->width()), std::min(bottom, form->top() + form->height()));
}

void MorFormLayout::apply(PLATFORM::EventPump * pump) {
    if (form == nullptr)
        return;
    form->setBounds(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    if (pump != nullptr)
        pump->process();
}

bool MorFormLayout::setRect(const ZBL::rectangle<int> & r) {
    rect.set(r.left, r.top, r.right, r.bottom);
    return r.right - r.left >= minWidth() && r.bottom - r.top >= minHeight();
}

bool MorFormLayout::sizeDeficit(const ZBL::rectangle<int> & r, int & dx, int & dy) const {
    dx = std::min(0, (r.right - r.left) - minWidth());
    dy = std::min(0, (r.bottom - r.top) - minHeight());
    return dx == 0 && dy == 0;
}

int MorFormLayout::right(bool current) const {
    if (current && form != nullptr)
        return form->left() + form->width();
    return rect.right;
}

int MorFormLayout::minWidth() const {
    return form != nullptr ? form->minimumWidth() : 0;
}

int MorFormLayout::minHeight() const {
    return form != nullptr ? form->minimumHeight() : 0;
}

std::string MorFormLayout::text() const {
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s << rect.left << ' ' << rect.top << ' ' << rect.right << ' ' << rect.bottom;
    return s.str();
}

void MorFormLayout::readFromRegistry(const PLATFORM::SettingsStore & store, const std::string & key) {
    try {
        std::string value;
        if (store.valueType(key, name) == PLATFORM::SettingsStore::ValueType::String)
            value = store.readString(key, name);
        std::istringstream in(value);
        in.imbue(std::locale::classic());
        int l = 0, t = 0, r = 0, b = 0;
        if (in >> l >> t >> r >> b)
            setRect(ZBL::rectangle<int>(l, t, r, b));
    }
    catch (...) {
        // a broken value leaves the layout as it is
    }
}

void MorFormLayout::writeToRegistry(PLATFORM::SettingsStore & store, const std::string & key) const {
    try {
        store.writeString(key, name, text());
    }
    catch (...) {
        // a failed write leaves the stored value as it is
    }
}

} // namespace MORVENA
