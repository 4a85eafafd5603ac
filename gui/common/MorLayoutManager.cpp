/*
 * Computes and keeps the window rectangles of the program's main window and its views for two
 * default arrangements, and carries them between forms, memory and the settings store.
 * initLayouts() builds one entry per window from the registered forms and fills in a default
 * arrangement; readFromRegistry() may then overwrite the rectangles. All placement code works on
 * stored rectangles only: windows move when applyLayouts() or moveFormTo() runs. The vertical
 * limits shared by the placement methods are mainFormHeight at the top and workAreaBottom at the
 * bottom.
 */
#include "gui/common/MorLayoutManager.h"

#include <algorithm>

#include "gui/common/LayoutForm.h"
#include "platform/gui/ScreenMetrics.h"

namespace MORVENA {

// These strings are the keys of the layout and form maps and also the value names in the settings
// store, so changing one orphans the bounds users have already saved.
const char * const MorLayoutManager::MAIN_FORM = "MainForm";
const char * const MorLayoutManager::CONSTRUCTION_FORM = "ConstructionForm";
const char * const MorLayoutManager::ASSIGNMENTS_FORM = "AssignmentsForm";
const char * const MorLayoutManager::MATERIALS_FORM = "MaterialsForm";
const char * const MorLayoutManager::CONDITIONS_FORM = "ConditionsForm";
const char * const MorLayoutManager::OUTPUTS_FORM = "OutputsForm";
const char * const MorLayoutManager::CONSOLE_FORM = "ConsoleForm";

MorLayoutManager::MorLayoutManager(const PLATFORM::ScreenMetrics * metrics) :
    m_metrics(metrics)
{
    updateScreenMetrics();
}

PLATFORM::ScreenInfo MorLayoutManager::screen() const {
    return m_metrics != nullptr ? m_metrics->screen() : PLATFORM::ScreenInfo();
}

MorFormLayout & MorLayoutManager::layout(const std::string & name) {
    // An unknown name is inserted as an empty layout without form or name. The constructor relies
    // on this when it asks for the main form before initLayouts() has run.
    return m_layouts[name];
}

void MorLayoutManager::updateScreenMetrics() {
    const PLATFORM::ScreenInfo s = screen();
    // Without a reported work area, 50 pixels at the bottom of the screen are left free. The main
    // form's height below is refreshed only when there is a form; otherwise the earlier value
    // stays.
    workAreaBottom = s.workAreaBottom > 0 ? s.workAreaBottom : s.height - 50;
    const MorFormLayout & main = layout(MAIN_FORM);
    if (main.form != nullptr)
        mainFormHeight = static_cast<unsigned int>(std::max(0, main.form->height()));
}

int MorLayoutManager::constructionHeightWithConsole() {
    // Puts the console's top edge at 85 % of workAreaBottom, measured from the top of the screen.
    // With workAreaBottom 1000 and a main form 100 high the result is 750, so construction ends at
    // 850 and the console gets the last 150.
    return static_cast<int>(workAreaBottom * 0.85 - static_cast<int>(mainFormHeight));
}

int MorLayoutManager::constructionHeightWithoutConsole() {
    return workAreaBottom - static_cast<int>(mainFormHeight);
}

int MorLayoutManager::minimumWidth(int index) {
    // Outputs lies below both the assignments column and the materials/conditions column, so the
    // wider of the two rows counts. With minimum widths of construction 400, assignments 300,
    // materials 200, conditions 250 and outputs 500 this is 400 + max(300 + 250, 500) = 950.
    if (index == 0)
        return minW(CONSTRUCTION_FORM)
               + std::max(minW(ASSIGNMENTS_FORM) + std::max(minW(MATERIALS_FORM), minW(CONDITIONS_FORM)),
                          minW(OUTPUTS_FORM));
    if (index == 1)
        return minW(CONSTRUCTION_FORM)
               + std::max({ minW(MATERIALS_FORM), minW(CONDITIONS_FORM), minW(OUTPUTS_FORM), minW(ASSIGNMENTS_FORM) });
    return 0;
}

int MorLayoutManager::minimumHeight(int index) {
    // Each term of the maximum is one vertical stack of windows below the main form; the tallest
    // stack decides.
    if (index == 0)
        return minH(MAIN_FORM)
               + std::max({ minH(CONSTRUCTION_FORM) + minH(CONSOLE_FORM), minH(ASSIGNMENTS_FORM) + minH(OUTPUTS_FORM),
                            minH(MATERIALS_FORM) + minH(CONDITIONS_FORM) + minH(OUTPUTS_FORM) });
    if (index == 1)
        return minH(MAIN_FORM)
               + std::max(minH(CONSTRUCTION_FORM) + minH(CONSOLE_FORM),
                          std::max({ minH(MATERIALS_FORM), minH(OUTPUTS_FORM), minH(CONDITIONS_FORM) })
                              + minH(ASSIGNMENTS_FORM));
    return 0;
}

void MorLayoutManager::requiredSize(int index, int & width, int & height) {
    // Uses the same sums as minimumWidth() and minimumHeight(), but over w() and h(). An unknown
    // index leaves both at 0, so a caller's "screen too small" test does not fire.
    width = 0;
    height = 0;
    if (index == 0) {
        width = w(CONSTRUCTION_FORM)
                + std::max(w(ASSIGNMENTS_FORM) + std::max(w(CONDITIONS_FORM), w(MATERIALS_FORM)), w(OUTPUTS_FORM));
        height = h(MAIN_FORM)
                 + std::max({ h(CONSTRUCTION_FORM) + h(CONSOLE_FORM), h(ASSIGNMENTS_FORM) + h(OUTPUTS_FORM),
                              h(MATERIALS_FORM) + h(CONDITIONS_FORM) + h(OUTPUTS_FORM) });
    }
    else if (index == 1) {
        width = w(CONSTRUCTION_FORM)
                + std::max({ w(MATERIALS_FORM), w(CONDITIONS_FORM), w(OUTPUTS_FORM), w(ASSIGNMENTS_FORM) });
        height = h(MAIN_FORM)
                 + std::max(h(CONSTRUCTION_FORM) + h(CONSOLE_FORM),
                            std::max({ h(OUTPUTS_FORM), h(MATERIALS_FORM), h(CONDITIONS_FORM) }) + h(ASSIGNMENTS_FORM));
    }
}

bool MorLayoutManager::consoleVisible() {
    const MorFormLayout & console = layout(CONSOLE_FORM);
    return console.form != nullptr && console.form->isVisible();
}

void MorLayoutManager::place(const char * name, int l, int t, int r, int b, bool & ok) {
    if (!ok)
        return;
    MorFormLayout & lay = layout(name);
    ZBL::rectangle<int> rect(l, t, r, b);
    int dx = 0, dy = 0;
    // The deficits are zero or negative, and the right and bottom edges stay fixed. A rectangle
    // from 400 to 550 for a form at least 200 wide gives dx = -50 and becomes 350 to 550. The
    // window may now reach over its left neighbour, which is what layoutOverlaps() looks for.
    if (!lay.sizeDeficit(rect, dx, dy)) {
        // grow towards the upper left until the minimum size is met
        rect.left += dx;
        rect.top += dy;
    }
    ok = lay.setRect(rect);
}

void MorLayoutManager::placeViews(int constructionRight, const int assignments[4], const int materials[4],
                                  const int conditions[4], const int outputs[4]) {
    const int T = static_cast<int>(mainFormHeight);
    const int B = workAreaBottom;
    const int consoleTop = T + constructionHeightWithConsole();
    bool ok = true;
    // A hidden console still gets its strip in the last call, so it has a place when shown; until
    // then construction extends down to B over the same area.
    place(CONSTRUCTION_FORM, 0, T, constructionRight, consoleVisible() ? consoleTop : B, ok);
    place(ASSIGNMENTS_FORM, assignments[0], assignments[1], assignments[2], assignments[3], ok);
    place(MATERIALS_FORM, materials[0], materials[1], materials[2], materials[3], ok);
    place(CONDITIONS_FORM, conditions[0], conditions[1], conditions[2], conditions[3], ok);
    place(OUTPUTS_FORM, outputs[0], outputs[1], outputs[2], outputs[3], ok);
    place(CONSOLE_FORM, 0, consoleTop, constructionRight, B, ok);
}

void MorLayoutManager::placeDefaultLayout1(int x1, int x2, int y1, int y2) {
    const int W = screen().width;
    const int T = static_cast<int>(mainFormHeight);
    const int B = workAreaBottom;
    // Right and bottom edges are exclusive, so neighbours share a coordinate without gap or
    // overlap: x1 ends construction and starts assignments, y2 ends the upper rows and starts
    // outputs.
    const int assignments[4] = { x1, T, x2, y2 };
    const int materials[4] = { x2, T, W, y1 };
    const int conditions[4] = { x2, y1, W, y2 };
    const int outputs[4] = { x1, y2, W, B };
    placeViews(x1, assignments, materials, conditions, outputs);
}

void MorLayoutManager::placeDefaultLayout2(int x, int y) {
    const int W = screen().width;
    const int T = static_cast<int>(mainFormHeight);
    const int B = workAreaBottom;
    const int assignments[4] = { x, y, W, B };
    const int shared[4] = { x, T, W, y };   // materials, conditions and outputs lie on top of each other
    placeViews(x, assignments, shared, shared, shared);
}

bool MorLayoutManager::layoutOverlaps(int index) {
    const int W = screen().width;
    const int c = layout(CONSTRUCTION_FORM).rect.right;
    const int a = layout(ASSIGNMENTS_FORM).rect.right;
    auto leftOf = [this](const char * name) { return layout(name).rect.left; };
    auto rightOf = [this](const char * name) { return layout(name).rect.right; };
    // Only horizontal positions are compared. Vertical shortage is handled separately in
    // setDefaultLayout() through the required height.
    if (index == 0)
        return !(leftOf(ASSIGNMENTS_FORM) >= c && leftOf(OUTPUTS_FORM) >= c && leftOf(MATERIALS_FORM) >= a
                 && leftOf(CONDITIONS_FORM) >= a && rightOf(MATERIALS_FORM) <= W && rightOf(CONDITIONS_FORM) <= W
                 && rightOf(OUTPUTS_FORM) <= W);
    if (index == 1)
        return !(leftOf(ASSIGNMENTS_FORM) >= c && leftOf(MATERIALS_FORM) >= c && leftOf(CONDITIONS_FORM) >= c
                 && leftOf(OUTPUTS_FORM) >= c);
    return false;
}

void MorLayoutManager::defaultLayout1Start(int W, int T, int B, int & x1, int & x2, int & y1, int & y2) {
    double f1 = 0.45, f2 = 0.75;
    // Widths from 1280 to 1700 inclusive use 0.6 and 0.8. The casts below truncate: W = 1920 gives
    // x1 = 1017 and x2 = 1497.
    if (W > 1700) {
        f1 = 0.53;
        f2 = 0.78;
    }
    else if (W >= 1280) {
        f1 = 0.6;
        f2 = 0.8;
    }
    x1 = static_cast<int>(W * f1);
    x2 = static_cast<int>(W * f2);
    y1 = static_cast<int>((T + B) * (1.0 / 3.0));
    y2 = static_cast<int>((T + B) * (2.0 / 3.0));
}

void MorLayoutManager::setDefaultLayout(int index) {
    updateScreenMetrics();
    const PLATFORM::ScreenInfo s = screen();
    const int W = s.width;
    const int H = s.height;
    const int T = static_cast<int>(mainFormHeight);
    const int B = workAreaBottom;
    layout(MAIN_FORM).setRect(ZBL::rectangle<int>(0, 0, W, T));
    // The three-column arrangement is given up when even the minimum sizes do not fit the screen.
    // An index other than 0 or 1 places nothing but the main form.
    if (index == 0 && (W < minimumWidth(0) || H < minimumHeight(0)))
        index = 1;
    if (index == 0) {
        int x1, x2, y1, y2;
        defaultLayout1Start(W, T, B, x1, x2, y1, y2);
        placeDefaultLayout1(x1, x2, y1, y2);
        int rw = 0, rh = 0;
        // rw and rh describe this first placement; the overlap step below does not measure them
        // again.
        requiredSize(0, rw, rh);
        const int a = minW(ASSIGNMENTS_FORM);
        const int m = std::max(minW(MATERIALS_FORM), minW(CONDITIONS_FORM));
        if (layoutOverlaps(0)) {
            // Gives the two right-hand columns exactly their minimum widths and leaves the rest to
            // construction. W = 1280, a = 300 and m = 400 give x1 = 580 and a second edge at 880.
            x1 = W - a - m;
            placeDefaultLayout1(x1, W - m, y1, y2);
        }
        if (W < rw) {
            const int r = x1 + a;
            const int sEdge = W - std::max(w(CONDITIONS_FORM), w(MATERIALS_FORM));
            if (sEdge > r) {
                x2 = sEdge;
            }
            else {
                // No room is left beyond the minimum of assignments, so the space right of
                // construction is halved if both columns fit in a half. With x1 = 580 and W = 1280
                // a half is 350, too little for m = 400, so the minimum widths decide: x1 = 580,
                // x2 = 880.
                const int half = (W - x1) / 2;
                if (half > m && half > a) {
                    x2 = x1 + half;
                }
                else {
                    x1 = W - a - m;
                    x2 = x1 + a;
                }
            }
            placeDefaultLayout1(x1, x2, y1, y2);
        }
        if (H < rh) {
            // Outputs shrinks to its minimum height, and materials and conditions share what
            // remains above it. With T = 100, B = 900 and an outputs minimum of 200, y2 is 700 and
            // half is 300. If conditions needs 350 and materials 250, y1 becomes 350 instead of
            // 400.
            y2 = B - minH(OUTPUTS_FORM);
            const int half = (y2 - T) / 2;
            if (minH(MATERIALS_FORM) < half && minH(CONDITIONS_FORM) < half)
                y1 = T + half;
            else
                y1 = T + minH(MATERIALS_FORM);
            placeDefaultLayout1(x1, x2, y1, y2);
        }
    }
    else if (index == 1) {
        double f = 0.7;
        // Both dimensions must be small, so a narrow but tall screen keeps 0.7. The stricter test
        // comes second to override the first: 1000 x 700 passes both and ends with 0.6.
        if (W < 1152 && H < 864)
            f = 0.65;
        if (W < 1024 && H < 768)
            f = 0.6;
        int x = static_cast<int>(W * f);
        int y = static_cast<int>((T + B) * 0.5);
        placeDefaultLayout2(x, y);
        int rw = 0, rh = 0;
        requiredSize(1, rw, rh);
        if (W < rw) {
            x = W - std::max({ minW(CONDITIONS_FORM), minW(MATERIALS_FORM), minW(ASSIGNMENTS_FORM), minW(OUTPUTS_FORM) });
            placeDefaultLayout2(x, y);
            // The rectangles have just changed, so the height test below needs fresh numbers.
            requiredSize(1, rw, rh);
        }
        if (H < rh) {
            const int m = std::max({ minH(CONDITIONS_FORM), minH(MATERIALS_FORM), minH(OUTPUTS_FORM) });
            const int a = minH(ASSIGNMENTS_FORM);
            const int half = (B - T) / 2;
            // An even split is used only if both rows fit in a half; otherwise the shared upper
            // area gets its minimum and assignments the rest. T = 100, B = 700, m = 200 and a =
            // 350 give y = 300.
            y = (m < half && a < half) ? T + half : T + m;
            placeDefaultLayout2(x, y);
        }
    }
}

void MorLayoutManager::initLayouts() {
    // References obtained from layout() earlier are invalid after this.
    m_layouts.clear();
    const PLATFORM::ScreenInfo s = screen();
    for (const char * name : { MAIN_FORM, CONSTRUCTION_FORM, ASSIGNMENTS_FORM, MATERIALS_FORM, CONDITIONS_FORM,
                               OUTPUTS_FORM, CONSOLE_FORM }) {
        const auto f = m_forms.find(name);
        m_layouts[name] = MorFormLayout(f != m_forms.end() ? f->second : nullptr, name, s);
    }
    const MorFormLayout & main = layout(MAIN_FORM);
    if (main.form != nullptr)
        mainFormHeight = static_cast<unsigned int>(std::max(0, main.form->height()));
    // Unlike the test in setDefaultLayout(), a minimum width equal to the screen width already
    // selects the second arrangement here.
    setDefaultLayout(minimumWidth(0) >= s.width ? 1 : 0);
    m_restorable = false;
}

void MorLayoutManager::storeCurrentLayout() {
    const PLATFORM::ScreenInfo s = screen();
    for (auto & entry : m_layouts)
        entry.second.takeFromForm(s);
}

void MorLayoutManager::applyLayouts() {
    // With a pump, pending events run after each window is placed, inside this loop, so their
    // handlers must not rebuild m_layouts through initLayouts().
    for (auto & entry : m_layouts)
        entry.second.apply(m_pump);
}

void MorLayoutManager::moveFormTo(LayoutForm * form) {
    if (form == nullptr)
        return;
    const PLATFORM::ScreenInfo s = screen();
    for (auto & entry : m_layouts) {
        MorFormLayout & lay = entry.second;
        if (lay.form != form)
            continue;
        lay.takeFromForm(s);
        // Keeps the window below the main form without changing its height: with mainFormHeight
        // 100, a window from 40 to 340 moves to 100 to 400.
        lay.setTop(std::max(lay.rect.top, static_cast<int>(mainFormHeight)));
        lay.apply(m_pump);
    }
}

void MorLayoutManager::readFromRegistry(const PLATFORM::SettingsStore & store, const std::string & key) {
    // Only existing entries are read, under their own names, so initLayouts() has to come first.
    // An entry with no usable stored value keeps its present rectangle, and m_restorable is set
    // even then.
    for (auto & entry : m_layouts)
        entry.second.readFromRegistry(store, key);
    m_restorable = true;
}

void MorLayoutManager::writeToRegistry(PLATFORM::SettingsStore & store, const std::string & key) {
    // Saves the stored rectangles, not the windows' present bounds; storeCurrentLayout() must run
    // before this to capture what the user has moved.
    for (const auto & entry : m_layouts)
        entry.second.writeToRegistry(store, key);
}

} // namespace MORVENA
