// The project object: construction, clear, the modified flag with its
// notification, copies, and the "[PROJECT_INFO]" section.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/MessageHandler.h"
#include "base/NotificationHandler.h"
#include "model/MorProject.h"
#include "tests/support/MessageCapture.h"

using namespace MORVENA;

namespace {

/*! Counts the parameterless notifications. */
class CountingNotification : public ZBL::NotificationHandler {
public:
    void notify() override { ++count; }
    int count = 0;
};

using Recorder = test_support::MessageCapture;

// The line that closes a written section has 78 stars behind "; ", so it counts as a comment when
// the section is read.
const std::string STARS(78, '*');

std::string projectInfo(const MorProject & p) {
    std::ostringstream out;
    p.writeProjectInfo(out);
    return out.str();
}

/*! The section body as the project reader hands it over: trimmed lines cut
    at ';', empty lines kept, without the header line. */
std::string body(const std::string & written) {
    std::istringstream in(written);
    std::string line, result;
    // The first line is the section header, which readProjectInfo() does not expect in its input.
    std::getline(in, line);
    while (std::getline(in, line)) {
        // Cutting at ';' turns the closing star line into an empty line. It also shows why a ';'
        // inside a value or comment could not survive a round trip.
        std::string::size_type c = line.find(';');
        if (c != std::string::npos)
            line.erase(c);
        std::string::size_type b = line.find_first_not_of(" \t\r");
        // The length runs from the first to the last character that is not blank: for "  ab "
        // these are 2 and 3, giving 3 + 1 - 2 = 2 characters. A blank line becomes an empty one
        // but is still added, since blank lines belong to the project comment.
        line = b == std::string::npos ? std::string() : line.substr(b, line.find_last_not_of(" \t\r") + 1 - b);
        result += line + "\n";
    }
    return result;
}

} // namespace


TEST(MorProject, NewProjectIsEmptyAndModified) {
    MorProject p;
    EXPECT_TRUE(p.materials.empty());
    EXPECT_TRUE(p.assignments.empty());
    EXPECT_TRUE(p.conditions.climateConditions.empty());
    EXPECT_TRUE(p.conditions.boundaryConditions.empty());
    EXPECT_TRUE(p.outputs.files.empty());
    // NUM_G, the value behind the real geometries, serves as "none chosen". The next check pins it
    // to 2, so adding a geometry to the enumeration makes this test fail.
    EXPECT_EQ(p.disc.geometry, MorDisc::NUM_G);
    EXPECT_EQ(static_cast<int>(p.disc.geometry), 2);
    EXPECT_EQ(p.fileVersion, "5.9.6");
    EXPECT_TRUE(p.created.empty());
    EXPECT_TRUE(p.lastEdited.empty());
    EXPECT_TRUE(p.comment.empty());
    EXPECT_FALSE(p.projectFile.isValid());
    EXPECT_EQ(p.placeholders.syntax(), 0);
    EXPECT_EQ(p.changeNotify, nullptr);
    EXPECT_EQ(p.roomInterfaceLeft, nullptr);
    EXPECT_EQ(p.roomInterfaceRight, nullptr);
    EXPECT_EQ(p.spare1, 0);
    EXPECT_EQ(p.spare2, 0);
    // A new project counts as modified from the start, before anything has been set.
    EXPECT_TRUE(p.modified);
    EXPECT_TRUE(p.isModified());
    EXPECT_EQ(p.solverFlags.verbosityLevel, 1);
}

TEST(MorProject, ClearResetsContentButKeepsFileVersionFileAndFlags) {
    MorProject p;
    p.solverFlags.verbosityLevel = 3;
    p.projectFile = ZBL::Path("/t/a.qpj");
    p.fileVersion = "5.0";
    p.created = "c";
    p.lastEdited = "l";
    p.comment = "x";
    p.spare1 = 4;
    p.spare2 = 5;
    p.assignments.push_back(MorSelection(MorSelection::MATERIAL));
    p.materials.push_back(MaterialDescription());
    p.conditions.climateConditions.push_back(MorClimateCond());
    p.outputs.files.push_back(MorOutputFile());
    p.disc.geometry = MorDisc::PLANE2D;
    p.init.balanceEquations.set(MorInit::BE_ENERGY);
    p.placeholders.setPlaceholder(PathPlaceholders::MATERIALS, ZBL::Path("/db/mat"));
    p.placeholders.setPlaceholder(PathPlaceholders::PROJECT, ZBL::Path("/t"));
    // Only a pointer that is not null is needed here, so the address of the project is borrowed.
    // clear() may reset these pointers but must not follow or delete them.
    p.roomInterfaceLeft = reinterpret_cast<RoomInterface *>(&p);
    p.roomInterfaceRight = reinterpret_cast<RoomInterface *>(&p);
    CountingNotification n;
    p.changeNotify = &n;
    // The flag is set directly and not through setModified(), so no notification is sent and the
    // count is still zero when clear() is called.
    p.modified = false;

    p.clear();

    EXPECT_TRUE(p.assignments.empty());
    EXPECT_TRUE(p.materials.empty());
    EXPECT_TRUE(p.conditions.climateConditions.empty());
    EXPECT_TRUE(p.outputs.files.empty());
    EXPECT_EQ(p.disc.geometry, MorDisc::NUM_G);
    EXPECT_TRUE(p.init.balanceEquations.none());
    EXPECT_TRUE(p.created.empty());
    EXPECT_TRUE(p.lastEdited.empty());
    EXPECT_TRUE(p.comment.empty());
    EXPECT_EQ(p.spare1, 0);
    EXPECT_EQ(p.spare2, 0);
    EXPECT_EQ(p.roomInterfaceLeft, nullptr);
    EXPECT_EQ(p.roomInterfaceRight, nullptr);
    // clear() empties the directories but keeps the placeholder names, so a lookup of PROJECT_DIR
    // still finds an entry, with an invalid path.
    EXPECT_FALSE(p.placeholders.directory(PathPlaceholders::MATERIALS).isValid());
    EXPECT_FALSE(p.placeholders.projectDir().isValid());
    // the names stay in the table
    EXPECT_EQ(p.placeholders.placeholders().count("PROJECT_DIR"), 1u);
    EXPECT_TRUE(p.modified);
    // Clearing many members sends a single notification, not one for each of them.
    EXPECT_EQ(n.count, 1);
    // untouched
    EXPECT_EQ(p.fileVersion, "5.0");
    EXPECT_EQ(p.projectFile.str(), "/t/a.qpj");
    EXPECT_EQ(p.solverFlags.verbosityLevel, 3);
}

TEST(MorProject, SetModifiedNotifiesOnEveryCall) {
    MorProject p;
    p.setModified(false); // no notification attached: nothing happens
    CountingNotification n;
    p.changeNotify = &n;
    p.setModified(true);
    p.setModified(true);
    p.setModified(false);
    // The call before the notification was attached is not counted. The other three are, including
    // the repeated true and the change to false, so listeners are told of each call and not only
    // of a changed value.
    EXPECT_EQ(n.count, 3);
    EXPECT_FALSE(p.modified);
}

TEST(MorProject, CopyHasOwnListsAndSharesNotification) {
    MorProject p;
    CountingNotification n;
    p.changeNotify = &n;
    p.assignments.push_back(MorSelection(MorSelection::MATERIAL));
    p.assignments.back().name = "Brick";
    MaterialDescription m;
    m.setName("Brick");
    p.materials.push_back(m);

    // The copy is changed in several ways and the original checked afterwards: an edited element,
    // an added element and a cleared list must not show up in p.
    MorProject copy(p);
    copy.assignments.back().name = "Concrete";
    copy.assignments.push_back(MorSelection(MorSelection::FIELDOUTPUT));
    copy.materials.clear();
    EXPECT_EQ(p.assignments.size(), 1u);
    EXPECT_EQ(p.assignments.back().name, "Brick");
    EXPECT_EQ(p.materials.size(), 1u);
    // Only the pointer is copied, so both projects report to the same handler. It is not owned by
    // either and has to outlive both of them.
    EXPECT_EQ(copy.changeNotify, &n);
    copy.setModified(true);
    EXPECT_EQ(n.count, 1);
}

// --- [PROJECT_INFO] ---------------------------------------------------------------

TEST(MorProject, ProjectInfoWithComment) {
    MorProject p;
    p.comment = "Line1\n\nLine2";
    // Dates that are not set are written as "unknown" and not left blank. The empty line within
    // the comment is kept as it is.
    EXPECT_EQ(projectInfo(p),
              "[PROJECT_INFO]\n\n"
              "  FILE_VERSION             = 5.9.6\n"
              "  CREATED                  = unknown\n"
              "  LAST_EDIT                = unknown\n"
              "\nCOMMENTS:\nLine1\n\nLine2\n\n; " + STARS + "\n\n\n");
}

TEST(MorProject, ProjectInfoWithoutCommentAlwaysWritesCurrentVersion) {
    MorProject p;
    p.fileVersion = "5.0";
    p.created = "Mon Jan 01 2024";
    p.lastEdited = "today";
    // The version held in the object, 5.0, is ignored: the file is written in the current format
    // and therefore carries the current version. Without a comment the COMMENTS: line is left out
    // too.
    EXPECT_EQ(projectInfo(p),
              "[PROJECT_INFO]\n\n"
              "  FILE_VERSION             = 5.9.6\n"
              "  CREATED                  = Mon Jan 01 2024\n"
              "  LAST_EDIT                = today\n"
              "\n\n; " + STARS + "\n\n\n");
}

TEST(MorProject, ProjectInfoReadsBackWhatItWrites) {
    MorProject p;
    p.created = "2024-03-04 10:00";
    // Behind the first COMMENTS: line everything is plain text, so neither an "=" nor a second
    // "COMMENTS:" may be taken for a keyword.
    p.comment = "First line\n\nThird line with = sign\nCOMMENTS: again";
    MorProject q;
    q.readProjectInfo(body(projectInfo(p)));
    EXPECT_EQ(q.fileVersion, "5.9.6");
    EXPECT_EQ(q.created, p.created);
    // An empty date does not come back empty: it was written as "unknown", and the reader takes
    // that word as the value.
    EXPECT_EQ(q.lastEdited, "unknown");
    EXPECT_EQ(q.comment, p.comment);
}

TEST(MorProject, ReadProjectInfoKeys) {
    // The recorder has to exist before the reading starts, or the message about the unknown
    // keyword would not be found below.
    Recorder rec;
    MorProject p;
    p.readProjectInfo("FILE_VERSION = 4.2\n"
                      "[XCREATEDX] = yesterday\n"
                      "LAST_EDIT= today \n"
                      "OWNER = me\n"
                      "\n"
                      "COMMENTS: dropped text\n"
                      "\n"
                      "first\n"
                      "OUTPUT = 3\n"
                      "\n\n");
    EXPECT_EQ(p.fileVersion, "4.2");
    // The key was "[XCREATEDX]", so the keyword is also recognised with other characters around
    // it.
    EXPECT_EQ(p.created, "yesterday");
    EXPECT_EQ(p.lastEdited, "today");
    // Text on the COMMENTS: line itself is dropped. The empty line after it is kept, "OUTPUT = 3"
    // is text by now, and the empty lines at the end are removed.
    EXPECT_EQ(p.comment, "\nfirst\nOUTPUT = 3");
    const Recorder::Entry * e = rec.findPart("Invalid keyword 'OWNER' in this section!");
    ASSERT_NE(e, nullptr);
    // An unknown keyword with a value is only reported, and reading goes on. It is a progress
    // message of level -1, not a warning.
    EXPECT_EQ(e->type, ZBL::MSG_PROGRESS);
    EXPECT_EQ(e->level, -1);
}

TEST(MorProject, ReadProjectInfoRefusesStrayText) {
    MorProject p;
    try {
        // Before the COMMENTS: line a line without "=" cannot be a keyword with a value, so it
        // ends the reading with an exception, unlike an unknown keyword.
        p.readProjectInfo("FILE_VERSION = 5.9.6\nstray words\n");
        FAIL() << "no exception";
    }
    catch (ZBL::Exception & ex) {
        EXPECT_STREQ(ex.what(), "Unexpected data in this section: 'stray words'!");
        EXPECT_STREQ(ex.location(), "[MorProject::readProjectInfo]");
    }
}

TEST(MorProject, ProjectInfoRefusesTextsThatWouldNotReadBack) {
    struct Case {
        const char * created;
        const char * comment;
        const char * expect;
    };
    // Each text would be changed or misread when loaded again: a ';' cuts off the rest of its
    // line, a line break ends a value, and a comment line that reads as a section name, with or
    // without brackets, would begin that section. Leading blanks do not help, since lines are
    // trimmed.
    const Case cases[] = {
        {"a;b", "", "CREATED = 'a;b'"},
        {"two\nlines", "", "must not hold a line break"},
        {"", "see report; page 3", "line 1 of the project comment"},
        {"", "first\n  [OUTPUTS]", "would start the section [OUTPUTS]"},
        {"", "ok\nINIT", "line 2 of the project comment"},
    };
    for (const Case & c : cases) {
        // A new recorder for each case keeps a message of the case before from satisfying the
        // search.
        Recorder rec;
        MorProject p;
        p.created = c.created;
        p.comment = c.comment;
        std::ostringstream out;
        p.writeProjectInfo(out);
        // The refusal is reported through the state of the stream and an error message, not by an
        // exception, so callers have to check the stream. Nothing may have been written by then.
        EXPECT_TRUE(out.fail()) << c.expect;
        EXPECT_TRUE(out.str().empty()) << c.expect;
        const Recorder::Entry * e = rec.findPart(c.expect);
        ASSERT_NE(e, nullptr) << c.expect;
        EXPECT_EQ(e->type, ZBL::MSG_ERROR);
    }
}

TEST(MorProject, CommentOfLineBreaksOnlyIsNotWritten) {
    MorProject p;
    // Trailing empty lines are dropped on reading, so a comment made only of them would come back
    // empty; the writer leaves out the heading as well.
    p.comment = "\n\n";
    const std::string text = projectInfo(p);
    EXPECT_EQ(text.find("COMMENTS:"), std::string::npos);
}

TEST(MorProject, GivesTheOutputsWhatTheyNeed) {
    MorProject p;
    p.projectFile = ZBL::Path("/t/wall.qpj");
    p.init.balanceEquations.set(MorInit::BE_ENERGY);
    // The default folder is derived from the file name, "wall.qpj" giving "wall.results". It is
    // expressed with $(PROJECT_DIR), although that placeholder receives its directory only in the
    // next statement.
    p.outputs.setDefaultOutputFolder(p.projectFile);
    p.placeholders.setPlaceholder(PathPlaceholders::PROJECT, ZBL::Path("/t"));
    const MorOutputs::ProjectData d = MorOutputs::projectData(p);
    EXPECT_EQ(d.projectFile.str(), "/t/wall.qpj");
    // The data holds a pointer to the project's own discretisation and not a copy, so it may be
    // used only as long as the project exists.
    EXPECT_EQ(d.disc, &p.disc);
    EXPECT_TRUE(d.balanceEquations.test(MorInit::BE_ENERGY));
    EXPECT_EQ(d.outputFolder.str(), "$(PROJECT_DIR)/wall.results");
    // The table is keyed by the bare name, without the "$(" and ")" used in paths.
    EXPECT_EQ(d.placeholders.at("PROJECT_DIR").str(), "/t");
}
