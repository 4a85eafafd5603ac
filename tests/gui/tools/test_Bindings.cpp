// The bindings of the converter libraries and of plug-ins, over stand-in
// libraries with the exact export names: versions, calls, a library that
// lacks an export, the check of version-4 projects, the plug-in captions
// and argument vectors.

#include <dlfcn.h>

#include <filesystem>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/tools/OldProjectConversion.h"
#include "gui/tools/PluginManager.h"
#include "gui/tools/TProjconv.h"
#include "gui/tools/TResultconv.h"
#include "model/MorProject.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "tests/support/TempFolder.h"

using namespace MORVENA;
using MORVENA_PROJCONV::TProjconv;
using RESULTCONV::TResultconv;
using test_support::TempFolder;

namespace {

const std::string FAKES = MORVENA_FAKE_DIR;

/*! A text export of an already loaded stand-in (the same instance). */
std::string fakeText(const std::string & library, const char * function) {
    // RTLD_NOLOAD gives a handle only if the library is already in the process. It never loads a
    // second copy, so the text shows what the binding's own calls left behind.
    void * h = ::dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (h == nullptr)
        return "<not loaded>";
    auto f = reinterpret_cast<const char * (*)()>(::dlsym(h, function));
    // The text is copied before the handle is closed, because the returned pointer belongs to the
    // library.
    const std::string text = f != nullptr ? f() : "<no export>";
    ::dlclose(h);
    return text;
}

/*! Counts the loads of the output converter binding. */
class CountingResultconv : public TResultconv {
public:
    using TResultconv::TResultconv;
    // Works because show() reaches the library through this virtual method; the count then tells
    // how often a load was attempted.
    bool load() override {
        ++loads;
        return TResultconv::load();
    }
    int loads = 0;
};

} // namespace

TEST(Resultconv, LoadsOnceAndShows) {
    CountingResultconv binding(FAKES + "/converters/Resultconv.dll");
    EXPECT_EQ(1, binding.show("/results/wall"));
    EXPECT_EQ(1, binding.show(""));
    // Two calls share one load. The count is checked again after the version has been read, which
    // must not load anything either.
    EXPECT_EQ(1, binding.loads);
    EXPECT_STREQ("1.6.0", binding.versionText());
    EXPECT_EQ("", fakeText(FAKES + "/converters/libResultconv.so", "fake_last_folder"));
    EXPECT_EQ(1, binding.loads);

    // without "_show_outputConverter": unusable, nothing called
    CountingResultconv broken(FAKES + "/broken/Resultconv.dll");
    // The file itself can be loaded, so isLoaded() stays true while show() reports 0. Being loaded
    // does not mean being usable.
    EXPECT_EQ(0, broken.show("/x"));
    EXPECT_STREQ("", broken.versionText());
    EXPECT_TRUE(broken.isLoaded());

    // A library that is not there ends in the same return values as an unusable one, without an
    // exception.
    TResultconv missing(FAKES + "/nowhere/Resultconv.dll");
    EXPECT_EQ(0, missing.show("/x"));
    EXPECT_STREQ("", missing.versionText());

    // the default name is looked for in the program's folder
    TResultconv byDefault;
    EXPECT_EQ(std::string(ZBL::DllHandler::installationDirectory().str() + "/libResultconv.so"),
              byDefault.candidateFiles().front());
}

TEST(Projconv, ConvertsAndReportsTheOldVersion) {
    TempFolder tmp("projconv");
    const std::string v5 = tmp.write("new.qpj", "[PROJECT_INFO]\n");
    const std::string empty = tmp.write("empty.qpj", "");
    // The marker of the old format is found in the middle of the first line too, not only at its
    // start.
    const std::string v4 = tmp.write("old.qpj", "xx [MORVENA-ProjectFile] yy\n[X]\n");
    const std::string v4fail = tmp.write("fail.qpj", "[MORVENA-ProjectFile]\r\n");
    const ZBL::Path install("/opt/morvena");
    PLATFORM::ScriptedMessageBoxes boxes;
    std::vector<std::string> console;
    // Collects the lines meant for the console, so they can be told apart from the texts in
    // message boxes.
    auto toConsole = [&](const std::string & t) { console.push_back(t); };

    TProjconv missing(FAKES + "/nowhere/Projconv.dll");
    // The result 1 means that there is nothing to convert: a project of the current format, an
    // empty file and a file that does not exist. The converter given here cannot be loaded, and
    // the check after these calls shows that it was not even tried.
    EXPECT_EQ(1, convertOldProjectFile(ZBL::Path(v5), missing, install, boxes, toConsole));
    EXPECT_EQ(1, convertOldProjectFile(ZBL::Path(empty), missing, install, boxes, toConsole));
    EXPECT_EQ(1, convertOldProjectFile(ZBL::Path(tmp.file("gone.qpj")), missing, install, boxes, toConsole));
    EXPECT_FALSE(missing.isLoaded());
    // Answers are queued before the call that opens the box.
    boxes.answer(PLATFORM::mrOk);
    // An old project does need the library. The result 3 stands for a failure that the user has
    // been told about.
    EXPECT_EQ(3, convertOldProjectFile(ZBL::Path(v4), missing, install, boxes, toConsole));
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Cannot initialize the MORVENA4 Project Converter module, maybe it is not installed?",
              boxes.calls[0].text);

    TProjconv converter(FAKES + "/converters/Projconv.dll");
    EXPECT_EQ("1.6.5", converter.versionText());
    // The result 2 stands for a successful conversion.
    EXPECT_EQ(2, convertOldProjectFile(ZBL::Path(v4), converter, install, boxes, toConsole));
    EXPECT_EQ("/opt/morvena/q4_prj_converter|" + v4 + "\n",
              fakeText(FAKES + "/converters/libProjconv.so", "fake_calls"));
    // The converted project is written beside the old one with "Q5_" in front of its name; the
    // source name is not reused.
    EXPECT_TRUE(std::filesystem::exists(tmp.file("Q5_old.qpj")));
    EXPECT_EQ("", converter.errorMessage());

    boxes.answer(PLATFORM::mrOk);
    // The box only names the project file, while the converter's own explanation goes to the
    // console.
    EXPECT_EQ(3, convertOldProjectFile(ZBL::Path(v4fail), converter, install, boxes, toConsole));
    EXPECT_EQ("Error converting project file:" + v4fail, boxes.calls.back().text);
    // Comparing the whole list also shows that the earlier calls wrote nothing to the console.
    EXPECT_EQ(std::vector<std::string>{ "Unknown keyword 'WALL' in line 3." }, console);
    EXPECT_EQ(PLATFORM::MsgDlgType::Error, boxes.calls.back().type);

    // a library without the converter's exports is not usable
    TProjconv wrong(FAKES + "/converters/Resultconv.dll");
    // This file exists and is a valid library, but for the other binding. Calls on it return empty
    // texts or false.
    EXPECT_EQ("", wrong.versionText());
    EXPECT_FALSE(wrong.convert("/a", "/b"));
    EXPECT_EQ("", wrong.errorMessage());
    EXPECT_EQ("Projconv.dll", TProjconv().fileName());
}

TEST(Plugins, ArgumentVectors) {
    PluginContext context;
    context.installDir = ZBL::Path("/opt/morvena");
    context.projectDir = ZBL::Path("/data/project");
    // The two spaces between the keywords do not produce an extra argument.
    PluginArguments a = buildArgumentVector("INSTALL_DIR  PROJECT_DIR", context);
    EXPECT_EQ(2, a.count);
    std::vector<const char *> p = a.pointers();
    // The pointer list has ten places whatever the count is; unused ones are null.
    ASSERT_EQ(10u, p.size());
    EXPECT_STREQ("/opt/morvena", p[0]);
    EXPECT_EQ(nullptr, p[1]);           // no project open

    MorProject project;
    // Both paths contain placeholders, which must be replaced by means of the context's map before
    // a plug-in sees them.
    project.outputs.outputFolder = ZBL::Path("$(PROJECT_DIR)/wall.results");
    project.init.saltSettings.saltDatabase = ZBL::Path("$(SALT_DIR)/salts.sdb");
    context.project = &project;
    context.placeholders["PROJECT_DIR"] = ZBL::Path("/data/project");
    context.placeholders["SALT_DIR"] = ZBL::Path("/db/salt");
    // An unknown keyword still takes up a place, as null, so the arguments behind it keep their
    // positions.
    a = buildArgumentVector("PROJECT_DIR UNKNOWN PROJECT_OUTPUT_DIR SALT_DB_FILE", context);
    // The pointers are fetched again because the earlier list describes the previous arguments.
    p = a.pointers();
    EXPECT_EQ(4, a.count);
    EXPECT_STREQ("/data/project", p[0]);
    EXPECT_EQ(nullptr, p[1]);
    EXPECT_STREQ("/data/project/wall.results", p[2]);
    EXPECT_STREQ("/db/salt/salts.sdb", p[3]);

    // Eleven keywords for ten places: the last one is dropped. It is the only one with a known
    // meaning, so every pointer is null.
    a = buildArgumentVector("A B C D E F G H I J INSTALL_DIR", context);
    EXPECT_EQ(10, a.count);
    for (const char * q : a.pointers())
        EXPECT_EQ(nullptr, q);
}

TEST(Plugins, ScanCaptionsAndCalls) {
    const std::string folder = FAKES + "/install/plugins";
    PluginManager manager;
    // A folder that does not exist gives an empty list and no error.
    manager.scan(folder + "/missing");
    EXPECT_EQ(0u, manager.count());
    manager.scan(folder);
    ASSERT_EQ(2u, manager.count());         // only version: not listed; empty version: not listed
    // A caption is the name with the version in brackets, and a plug-in without a name gets a
    // substitute text.
    EXPECT_EQ("Full (2.0)", manager.caption(0));
    EXPECT_EQ("<unnamed plugin> (1.0)", manager.caption(1));

    PluginContext context;
    context.installDir = ZBL::Path("/opt/morvena");
    PLATFORM::ScriptedMessageBoxes boxes;
    manager.run(0, context, boxes);
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_EQ("2|/opt/morvena|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>",
              fakeText(folder + "/liba_full.so", "fake_record"));

    boxes.answer(PLATFORM::mrOk);
    manager.run(1, context, boxes);
    ASSERT_EQ(1u, boxes.calls.size());
    // A failed run is reported under the same caption that the list shows.
    EXPECT_EQ("Error starting/running plugin '<unnamed plugin> (1.0)'!", boxes.calls[0].text);
    EXPECT_EQ("10|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>",
              fakeText(folder + "/libb_unnamed.so", "fake_record"));

    manager.run(2, context, boxes);         // no such entry
    // The number of boxes is unchanged, so an index past the end is ignored silently.
    EXPECT_EQ(1u, boxes.calls.size());
    manager.clear();
    EXPECT_EQ(0u, manager.count());
}
