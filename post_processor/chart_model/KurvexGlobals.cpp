/*
 * Holds the one settings object of the process, which instance() creates on demand and a static
 * guard deletes at program end. Reading and writing the settings both go through settingsStore(),
 * which prefers a store handed in over its own. The folder setters share rememberFolder.
 */
#include "post_processor/chart_model/KurvexGlobals.h"

#include <QGuiApplication>
#include <QScreen>

#include "base/Exception.h"
#include "platform/gui/IniFileView.h"
#include "platform/gui/IniSettingsStore.h"

std::string kurvexRegistryKey() {
    return "Software\\ZBL\\Kurvex";
}

namespace single {

/*! Deletes the settings when the program's static objects are destroyed. */
struct Guard {
    ~Guard() {
        delete object;
        object = nullptr;
    }
    KurvexGlobals * object = nullptr;
};

namespace {
Guard guard;
}

KurvexGlobals * KurvexGlobals::instance() {
    // There is no lock here, so two threads could each create an object.
    if (guard.object == nullptr)
        guard.object = new KurvexGlobals;
    return guard.object;
}

KurvexGlobals::KurvexGlobals() {
    // Without a GUI application or a screen the work area keeps its default. It is read only here,
    // so the first call of instance() should come after the QGuiApplication exists.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr &&
        QGuiApplication::primaryScreen() != nullptr) {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // QRect::right() is the last column inside the area, so 1 is added to get the edge behind
        // it: a screen 1920 wide at 0 gives 1919 and is stored as 1920.
        m_workArea = { area.left(), area.top(), area.right() + 1, area.bottom() + 1 };
    }
}

void KurvexGlobals::rememberFolder(ZBL::Path & folder, const ZBL::Path & file) {
    if (!file.isValid())
        return;
    try {
        // If parentPath throws, the assignment never happens.
        folder = file.parentPath();
    }
    catch (ZBL::Exception &) {
        // No parent: the folder stays as it was.
    }
}

void KurvexGlobals::setLastDataDirectory(const ZBL::Path & file) {
    rememberFolder(m_lastDataDirectory, file);
}

void KurvexGlobals::setLastChartDirectory(const ZBL::Path & file) {
    rememberFolder(m_lastChartDirectory, file);
}

void KurvexGlobals::setLastPaletteDirectory(const ZBL::Path & file) {
    rememberFolder(m_lastPaletteDirectory, file);
}

PLATFORM::SettingsStore & KurvexGlobals::settingsStore() {
    if (m_store != nullptr)
        return *m_store;
    if (!m_ownStore)
        m_ownStore.reset(new PLATFORM::IniSettingsStore(kurvexRegistryKey()));
    return *m_ownStore;
}

void KurvexGlobals::setSettingsStore(PLATFORM::SettingsStore * store) {
    // Only the pointer is kept, so the store must outlive its use here. A default store that was
    // already opened stays and is used again after null.
    m_store = store;
}

void KurvexGlobals::readSettings() {
    PLATFORM::IniFileView ini(settingsStore());
    m_chartFonts.ReadRegistry(ini);
    m_options.readRegistry(ini);
}

void KurvexGlobals::writeSettings() {
    PLATFORM::IniFileView ini(settingsStore());
    m_chartFonts.WriteRegistry(ini);
    m_options.writeRegistry(ini);
}

} // namespace single
