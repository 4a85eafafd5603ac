// Binding of plug-in libraries and of the help viewer.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/DllHandler.h"
#include "base/HelpViewer.h"
#include "base/Path.h"

using ZBL::DllHandler;

namespace {

// Folder of the test plug-ins, set by a macro that the build has to define.
const std::string PLUGINS = MORVENA_TEST_PLUGIN_DIR;

struct Version {
    int major, minor, patch;
};

// Starts from zeros because no case expects a zero: if version() left its arguments untouched, the
// comparison would fail instead of matching the -1 that stands for a missing number.
Version versionOf(DllHandler & h) {
    Version v{ 0, 0, 0 };
    h.version(v.major, v.minor, v.patch);
    return v;
}

// A derived binding that adds an entry point of its own.
class AnswerBinding : public DllHandler {
public:
    explicit AnswerBinding(const std::string & name) : DllHandler(name) {}
    // The base class has to load the library first, since symbol() looks it up there. The lookup
    // also runs when the base reports failure, so a library without a version export still gets
    // its answer pointer although load() returns false.
    bool load() override {
        const bool baseLoaded = DllHandler::load();
        answer = reinterpret_cast<int (*)()>(symbol("plugin_answer"));
        return baseLoaded && answer != nullptr;
    }
    // Looks at the module handle itself, because the result of load() also depends on the exports
    // and cannot tell whether the library is in memory.
    bool loaded() const { return moduleHandle != nullptr; }
    // Null until load() has found the export. It points into the library and may be called only
    // while that stays loaded.
    int (*answer)() = nullptr;
};

} // namespace

TEST(DllHandler, VersionTexts) {
    struct Case { std::string file; const char * text; Version v; };
    // The text is kept as the library gives it, even if no numbers can be taken from it. "2.1"
    // gives 2 and 1 with patch -1, but "2" alone and "x1.2.3" give -1 for all three. A library
    // that is missing or has no version export gives an empty text.
    const Case cases[] = {
        { PLUGINS + "/libmorvena_plugin_v165.so", "1.6.5", { 1, 6, 5 } },
        { PLUGINS + "/morvena_plugin_v21.dll",    "2.1",   { 2, -1, -1 } },   // Windows name mapped
        { PLUGINS + "/MORVENA_PLUGIN_V2.DLL",     "",      { -1, -1, -1 } },  // file names keep their case
        { PLUGINS + "/morvena_plugin_v2",         "2",     { -1, -1, -1 } },
        { PLUGINS + "/libmorvena_plugin_alpha.so", "x1.2.3", { -1, -1, -1 } },
        { PLUGINS + "/libmorvena_plugin_none.so", "",      { -1, -1, -1 } },   // no export
        { "missing.so",                           "",      { -1, -1, -1 } },
        { PLUGINS + "/missing.dll",               "",      { -1, -1, -1 } },
    };
    for (const Case & c : cases) {
        DllHandler h(c.file);
        // There is no load() before this; asking for the version text is enough to bring the
        // library in.
        EXPECT_EQ(std::string(c.text), h.versionText()) << c.file;
        const Version v = versionOf(h);
        EXPECT_EQ(c.v.major, v.major) << c.file;
        EXPECT_EQ(c.v.minor, v.minor) << c.file;
        EXPECT_EQ(c.v.patch, v.patch) << c.file;
    }
}

TEST(DllHandler, LoadKeepsTheLibrary) {
    DllHandler h(PLUGINS + "/libmorvena_plugin_v165.so");
    EXPECT_TRUE(h.load());
    EXPECT_TRUE(h.load());      // binds again, loads nothing new
    EXPECT_STREQ("1.6.5", h.versionText());

    // a library without "_get_version" stays loaded for derived bindings
    AnswerBinding none(PLUGINS + "/libmorvena_plugin_none.so");
    // False only because the version export is missing; the lines below show that the library and
    // its other export are usable.
    EXPECT_FALSE(none.load());
    EXPECT_TRUE(none.loaded());
    // Must be an ASSERT: going on with a null pointer would crash the whole test program in the
    // next call.
    ASSERT_NE(nullptr, none.answer);
    EXPECT_EQ(42, none.answer());

    AnswerBinding full(PLUGINS + "/libmorvena_plugin_v21.so");
    EXPECT_TRUE(full.load());
    EXPECT_EQ(42, full.answer());
}

TEST(DllHandler, LoadLibraryNeedsNoVersionExport) {
    DllHandler h(PLUGINS + "/libmorvena_plugin_none.so");
    // Unlike load(), this reports success as soon as the library itself is in memory.
    EXPECT_TRUE(h.loadLibrary());
    EXPECT_TRUE(h.isLoaded());
    const auto answer = reinterpret_cast<int (*)()>(h.symbol("plugin_answer"));
    ASSERT_NE(nullptr, answer);
    EXPECT_EQ(42, answer());
    EXPECT_EQ(nullptr, h.symbol("_get_version"));
    EXPECT_STREQ("", h.versionText());
    // The answer pointer taken above must not be called from here on. Lookups after the release
    // return null instead of failing.
    h.freeLibrary();
    EXPECT_FALSE(h.isLoaded());
    EXPECT_EQ(nullptr, h.symbol("plugin_answer"));

    DllHandler missing(PLUGINS + "/missing.so");
    EXPECT_FALSE(missing.loadLibrary());
    EXPECT_FALSE(missing.isLoaded());
}

TEST(DllHandler, RelativeNamesStayInTheInstallationFolder) {
    const ZBL::Path install = DllHandler::installationDirectory();
    ASSERT_TRUE(install.isValid());
    // The order counts, as the vectors are compared element by element: the name with "lib" in
    // front is the first candidate, the plain name the second. The .dll ending is replaced by .so
    // in both.
    EXPECT_EQ(std::vector<std::string>({ (install / "libresultconv.so").str(), (install / "resultconv.so").str() }),
              DllHandler("resultconv.dll").candidateFiles());
    // A name that climbs out of the folder or starts with a drive gives no candidates at all, so
    // there is nothing to load.
    EXPECT_TRUE(DllHandler("../x.so").candidateFiles().empty());
    EXPECT_TRUE(DllHandler("C:/x.dll").candidateFiles().empty());

    // the plug-in folder lies below the test program's folder
    DllHandler below("plugins/libmorvena_plugin_v165.so");
    EXPECT_STREQ("1.6.5", below.versionText());

    // the current directory is never searched
    const auto saved = std::filesystem::current_path();
    // The current directory belongs to the whole process and has to be restored for later tests.
    // The checks in between are EXPECTs, so a failed one still reaches the line that restores it.
    std::filesystem::current_path(PLUGINS);
    DllHandler here("libmorvena_plugin_v165.so");
    EXPECT_FALSE(here.load());
    DllHandler dotted("./libmorvena_plugin_v165.so");
    EXPECT_FALSE(dotted.load());
    std::filesystem::current_path(saved);
}

namespace {

// One recorded viewer call. The file name is a copy, so it can be examined after show() has
// returned.
struct HelpCall {
    std::string file;
    unsigned int command;
    std::uintptr_t data;
};

} // namespace

TEST(HelpViewer, WithoutViewerNothingIsShown) {
    // The viewer is shared by the whole process, so it is cleared first; otherwise the result
    // would depend on which tests ran before.
    ZBL::HtmlHelpA::setViewer(ZBL::HtmlHelpA::ViewerFunction());
    ZBL::HtmlHelpA & help = ZBL::HtmlHelpA::instance();
    EXPECT_FALSE(help.isLoaded());
    for (int command = 0; command <= 3; ++command)
        EXPECT_EQ(0, help.show(command, ZBL::Path("/usr/share/help"), "materials", nullptr));
    EXPECT_EQ(0, help.call(nullptr, "x", 0, 0));
}

TEST(HelpViewer, ShowsTopicsThroughTheViewer) {
    std::vector<HelpCall> calls;
    ZBL::HtmlHelpA::SearchQuery seen;
    // The lambda refers to the local variables calls and seen, so it must be removed before the
    // test ends.
    ZBL::HtmlHelpA::setViewer([&](void *, const std::string & file, unsigned int command, std::uintptr_t data) {
        calls.push_back(HelpCall{ file, command, data });
        // The data argument is an address held in an integer. The query is copied during the call,
        // so the test does not rely on it staying alive afterwards.
        if (data != 0)
            seen = *reinterpret_cast<const ZBL::HtmlHelpA::SearchQuery *>(data);
        return std::intptr_t(77);
    });
    ZBL::HtmlHelpA & help = ZBL::HtmlHelpA::instance();
    ASSERT_TRUE(help.isLoaded());
    const ZBL::Path folder("/opt/morvena/help");

    // The first argument becomes the viewer's command. Only 0 adds the topic to the path; 1 to 3
    // pass the bare folder. The viewer's 77 is handed back, which tells a real call from the 0 for
    // no call.
    EXPECT_EQ(77, help.show(0, folder, "materials", nullptr));
    EXPECT_EQ(77, help.show(0, folder, "intro.htm", nullptr));   // ".htm" is always appended
    EXPECT_EQ(77, help.show(1, folder, "", nullptr));
    EXPECT_EQ(77, help.show(2, folder, "", nullptr));
    EXPECT_EQ(77, help.show(3, folder, "", nullptr));
    EXPECT_EQ(0, help.show(4, folder, "", nullptr));             // unknown: no call
    ASSERT_EQ(5u, calls.size());
    EXPECT_EQ("/opt/morvena/help/materials.htm", calls[0].file);
    EXPECT_EQ(0u, calls[0].command);
    EXPECT_EQ(0u, calls[0].data);
    EXPECT_EQ("/opt/morvena/help/intro.htm.htm", calls[1].file);
    EXPECT_EQ("/opt/morvena/help", calls[2].file);
    EXPECT_EQ(1u, calls[2].command);
    EXPECT_NE(0u, calls[2].data);
    EXPECT_EQ(2u, calls[3].command);
    EXPECT_EQ(0u, calls[3].data);
    EXPECT_EQ(3u, calls[4].command);
    EXPECT_NE(0u, calls[4].data);
    // seen was overwritten by each call that carried data, so it now holds the query of command 3,
    // the last one.
    EXPECT_EQ(32, seen.structSize);
    EXPECT_EQ(-1, seen.proximity);
    EXPECT_FALSE(seen.execute);

    // Ends the viewer's use of calls and seen before they go out of scope. The count staying at 5
    // shows that the old function is no longer reached.
    ZBL::HtmlHelpA::setViewer(ZBL::HtmlHelpA::ViewerFunction());
    EXPECT_EQ(0, help.show(0, folder, "materials", nullptr));
    EXPECT_EQ(5u, calls.size());
}
