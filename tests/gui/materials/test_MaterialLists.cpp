// The scan of database folders, the database browser's list (filters,
// stable sort in both directions, texts in two languages) and the import
// dialog's tree.

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "MaterialFixtures.h"
#include "gui/materials/MaterialDatabaseList.h"
#include "gui/materials/MaterialFileScan.h"
#include "gui/materials/MaterialImportList.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

using namespace MORVENA;
namespace fs = std::filesystem;

namespace {

// Binary mode hands back the bytes as they are, line ends included. A file that cannot be opened
// gives an empty string and no error, so a wrong path shows up later, in the code that searches
// the text.
std::string readText(const std::string & path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/*! Writes an example material with some identification lines replaced. */
void writeVariant(const std::string & source, const fs::path & target, const std::string & name,
                  const std::string & extraIdentLines = std::string(), double rho = 0)
{
    std::string text = readText(test_materials::examplePath(source));
    // The blanks around the keyword are part of the search, and the first match counts. The source
    // has to hold such a line: without one the position is npos and replace() throws
    // std::out_of_range. Only the text before the line break is exchanged, so extraIdentLines must
    // begin with its own "\n" to open a new line below the name.
    const std::size_t n = text.find("  NAME ");
    const std::size_t e = text.find('\n', n);
    text.replace(n, e - n, "  NAME                     = " + name + extraIdentLines);
    // A density of 0, the default, leaves the RHO line of the source as it is. std::to_string
    // writes six decimals, so 1800 becomes "1800.000000 kg/m3".
    if (rho > 0) {
        const std::size_t r = text.find("  RHO ");
        const std::size_t re = text.find('\n', r);
        text.replace(r, re - r, "  RHO                      = " + std::to_string(rho) + " kg/m3");
    }
    // An ofstream creates no folders and would fail silently, so the folder has to be there first.
    // The unnamed stream is destroyed at the end of its statement, which closes the file before
    // the caller reads it.
    fs::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << text;
}

// Takes the name column in the order shown, with additions such as " - removed", so one comparison
// checks filter, sort and text together.
std::vector<std::string> names(const MaterialDatabaseList & list) {
    std::vector<std::string> r;
    for (std::size_t i = 0; i < list.shown.size(); ++i)
        r.push_back(list.rowTexts(i)[1]);
    return r;
}

} // namespace

TEST(MaterialFileScan, ExtensionsHiddenFoldersAndLinks) {
    test_support::TempFolder tmp;
    const fs::path root = tmp.path();
    // A.MAT and b.M6 are there to be left out: the extension counts only in small letters. A.MAT
    // and a.mat are meant as two files, which needs a file system that tells capitals from small
    // letters.
    for (const char * f : {"A.MAT", "b.M6", "a.mat", "b.q6m", "c.m6", "sub/deep/d.m6", ".svn/e.m6", "x.txt"}) {
        fs::create_directories((root / f).parent_path());
        std::ofstream(root / f) << "x";
    }
    std::ofstream(root / ".hidden.m6") << "x";
    // The two dot files differ in their permissions: the writable .hidden.m6 is skipped, while the
    // one with nothing but read permission is reported. A dot folder such as .svn is left out with
    // its content.
    std::ofstream(root / ".readonly.m6") << "x";
    fs::permissions(root / ".readonly.m6", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_directory_symlink(root, root / "sub" / "loop"); // would never end when followed
    std::vector<std::string> found;
    ASSERT_TRUE(MaterialFileScan::scan(root.string(), [&](const std::string & p) {
        found.push_back(fs::relative(p, root).string());
    }));
    // The vectors are compared in order, so this also fixes the sequence in which the callback
    // gets the paths. A root folder that does not exist gives false instead of an exception.
    EXPECT_EQ((std::vector<std::string>{".readonly.m6", "a.mat", "b.q6m", "c.m6", "sub/deep/d.m6"}), found);
    EXPECT_FALSE(MaterialFileScan::scan((root / "missing").string(), [](const std::string &) {}));
}

// Five program files and one file of the user, all made from shipped examples. The two bricks have
// names that differ only in case and densities of 1800 and 1700, which gives the sort a tie to
// break. USE_INSTEAD -1 stands for a removed material, 17 for one replaced by that ID. SetUp only
// writes the files and sets the folders; each test calls update() itself.
class DatabaseList : public ::testing::Test {
protected:
    void SetUp() override {
        program = tmp.path() / "db";
        user = tmp.path() / "user";
        writeVariant("Brick_1.m6", program / "Brick_1.m6", "EN: brick |DE: Ziegel", "", 1800);
        writeVariant("Brick_1.m6", program / "bricks" / "Brick_7.m6", "EN: Brick |DE: Ziegel alt", "", 1700);
        writeVariant("LimePlaster_2.m6", program / "LimePlaster_2.m6", "EN: Lime plaster |DE: Kalkputz",
                     "\n  USE_INSTEAD              = -1");
        writeVariant("Concrete_6.m6", program / "Concrete_6.m6", "EN: Concrete |DE: Beton",
                     "\n  USE_INSTEAD              = 17");
        writeVariant("MineralWool_3.m6", program / "MineralWool_3.m6", "EN: Mineral wool |DE: Mineralwolle");
        writeVariant("Spruce_4.m6", user / "Spruce_4.m6", "EN: Spruce |DE: Fichte");
        list.placeholders.setPlaceholder(PathPlaceholders::MATERIALS, ZBL::Path(program.string()));
        list.placeholders.setPlaceholder(PathPlaceholders::USER_MATERIALS, ZBL::Path(user.string()));
    }
    test_support::TempFolder tmp;
    test_support::SilentHandler & silent = test_support::SilentHandler::instance();
    // Must stay below silent, whose address it takes: members are initialised in the order of
    // their declaration.
    test_support::MessageCapture quiet{&silent};
    fs::path program, user;
    MaterialDatabaseList list;
};

TEST_F(DatabaseList, ReadsBothFoldersWithPlaceholderPaths) {
    list.update();
    // All five are read although two are deprecated. The filters act on the shown rows, not on the
    // materials in memory.
    ASSERT_EQ(5u, list.programMaterials.size());
    ASSERT_EQ(1u, list.userMaterials.size());
    EXPECT_EQ(0u, list.programMaterials[0].filePath().str().find("$(MATERIALS_DIR)/"));
    EXPECT_EQ("$(USER_MATERIALS_DIR)/Spruce_4.m6", list.userMaterials[0].filePath().str());
    // deprecated ones are left out, the user's material is green
    EXPECT_EQ((std::vector<std::string>{"Brick", "brick", "Mineral wool", "Spruce"}), names(list));
    EXPECT_EQ(MaterialDatabaseList::GREEN, list.rowColour(3));
}

TEST_F(DatabaseList, SortsStablyInBothDirectionsWithMarks) {
    list.update();
    // equal names without regard to case: by density (1700 before 1800)
    EXPECT_EQ((std::vector<std::string>{"Brick", "brick", "Mineral wool", "Spruce"}), names(list));
    EXPECT_EQ("a-z", list.headerRow(1)[1]);
    // A second click on the sorted column turns the direction. The two bricks change places too,
    // so the density belongs to the key and is turned with it. Clicking another column keeps the
    // direction and moves the mark there, as "9-0" for numbers; column 5 cannot be sorted and
    // gives false.
    ASSERT_TRUE(list.headerClick(1));
    EXPECT_EQ("z-a", list.headerRow(1)[1]);
    EXPECT_EQ((std::vector<std::string>{"Spruce", "Mineral wool", "brick", "Brick"}), names(list));
    ASSERT_TRUE(list.headerClick(3));
    EXPECT_FALSE(list.ascending);
    EXPECT_EQ("9-0", list.headerRow(1)[3]);
    EXPECT_EQ("", list.headerRow(1)[1]);
    EXPECT_FALSE(list.headerClick(5));
}

TEST(DatabaseSort, ManyEqualKeysKeepScanOrderBothWays) {
    // Many equal keys: a comparator that is no strict weak ordering breaks
    // here (and is caught by the sanitizer builds).
    std::vector<MaterialDescription> materials(300);
    // The names differ only in case and the IDs alternate between 0 and 1, so column 0 is the only
    // one with two different keys. The entries point into the vector, which therefore must not
    // grow while they are in use.
    for (std::size_t i = 0; i < materials.size(); ++i) {
        materials[i].m_identification.name.setString(i % 3 == 0 ? "Same" : "same", "en");
        materials[i].m_id = static_cast<int>(i % 2);
    }
    MaterialDatabaseList list;
    for (int column : {0, 1, 2, 3, 4})
        for (bool ascending : {true, false}) {
            list.shown.clear();
            for (const auto & m : materials)
                list.shown.push_back(MaterialDatabaseList::Entry{&m, false});
            list.sortColumn = column;
            list.ascending = ascending;
            list.sort();
            for (std::size_t i = 1; i < list.shown.size(); ++i) {
                // Within one key the addresses must rise, as they follow the scan order. Sorted by
                // ID the rows run 0, 2, ... 298, 1, 3, ... 299, or with the odd half first when
                // descending. Then 0 follows 299 and the address falls, so the pair at the border
                // is not compared.
                const bool sameKey = column != 0 || list.shown[i - 1].material->m_id == list.shown[i].material->m_id;
                if (sameKey)
                    EXPECT_LT(list.shown[i - 1].material, list.shown[i].material) << column << ascending;
            }
        }
}

TEST_F(DatabaseList, DeprecatedRowsFiltersAndGermanTexts) {
    list.showDeprecated = true;
    list.update();
    const auto all = names(list);
    EXPECT_NE(all.end(), std::find(all.begin(), all.end(), "Lime plaster - removed"));
    EXPECT_NE(all.end(), std::find(all.begin(), all.end(), "Concrete - replaced by ID 17"));
    for (std::size_t i = 0; i < list.shown.size(); ++i)
        if (list.shown[i].material->m_identification.useInstead != 0)
            EXPECT_EQ(MaterialDatabaseList::GRAY, list.rowColour(i));

    // The small "b" finds "Brick" as well, so the filter ignores case.
    list.nameFilter = "b";
    list.update();
    EXPECT_EQ((std::vector<std::string>{"Brick", "brick"}), names(list));

    list.language = "de";
    list.nameFilter.clear();
    // The category filter is a text in the list's language, so it is set together with the
    // language. "Alle" lets every category through.
    list.categoryFilter = "Alle";
    list.update();
    const auto de = names(list);
    EXPECT_NE(de.end(), std::find(de.begin(), de.end(), "Kalkputz - entfernt"));
    EXPECT_NE(de.end(), std::find(de.begin(), de.end(), "Beton - ersetzt durch ID 17"));
    EXPECT_EQ("Dämmstoffe", MaterialDatabaseList::categoryText(6, "de"));
    // An unknown category number gives a text in the language asked for, while an unknown language
    // gives "unknown" and does not fall back to English.
    EXPECT_EQ("Ungültig", MaterialDatabaseList::categoryText(99, "de"));
    EXPECT_EQ("unknown", MaterialDatabaseList::categoryText(6, "fr"));
    EXPECT_EQ("Materialdatenbank - " + program.string(), list.caption());
    EXPECT_EQ("Dichte", list.headerRow(0)[3]);

    list.categoryFilter = MaterialDatabaseList::categoryText(3, "de");
    list.update();
    EXPECT_EQ((std::vector<std::string>{"Ziegel", "Ziegel alt"}), names(list));
    EXPECT_EQ(0u, list.infoText(0).find("Datenquelle: keine Daten"));
}

TEST_F(DatabaseList, RowTextsWithFixedUnits) {
    list.nameFilter = "mineral";
    list.update();
    ASSERT_EQ(1u, list.shown.size());
    const auto row = list.rowTexts(0);
    EXPECT_EQ("3", row[0]);
    const MaterialDescription & m = *list.shown[0].material;
    EXPECT_EQ(MaterialDatabaseList::categoryText(m.m_identification.category.ids[0], "en"), row[2]);
    EXPECT_FALSE(row[3].empty());
    // no material left: no row, no text
    list.nameFilter = "zzz";
    list.update();
    EXPECT_TRUE(list.shown.empty());
    // A row index past the end is allowed: it gives eleven empty cells, one for each column.
    EXPECT_EQ(std::vector<std::string>(11), list.rowTexts(0));
    EXPECT_EQ("", list.infoText(0));
}

TEST_F(DatabaseList, DatabaseChangedRereads) {
    list.update();
    fs::remove(program / "MineralWool_3.m6");
    // update() filters and sorts what is in memory and does not look at the folder again, so the
    // deleted file still counts. Only databaseChanged() makes the next update() read anew: 5
    // becomes 4.
    list.update();
    EXPECT_EQ(5u, list.programMaterials.size()); // kept in memory
    list.databaseChanged();
    list.update();
    EXPECT_EQ(4u, list.programMaterials.size());
}

// An empty browser says why in one line that names the folder.
TEST_F(DatabaseList, NoticeOfMissingOrEmptyFolder) {
    list.update();
    EXPECT_EQ("", list.databaseNotice());
    const fs::path empty = tmp.path() / "empty";
    fs::create_directories(empty);
    const struct {
        fs::path folder;
        std::string notice;
    } cases[] = {
        { tmp.path() / "missing", "The material database folder '" + (tmp.path() / "missing").string() + "' does not exist." },
        { empty, "The material database folder '" + empty.string() + "' holds no readable material file (*.m6)." },
    };
    for (const auto & c : cases) {
        list.placeholders.setPlaceholder(PathPlaceholders::MATERIALS, ZBL::Path(c.folder.string()));
        list.databaseChanged();
        list.update();
        EXPECT_EQ(c.notice, list.databaseNotice());
        EXPECT_EQ(1u, list.shown.size());   // the user's material is still there
    }
}

TEST_F(DatabaseList, ImportTreeOrderings) {
    writeVariant("Brick_1.m6", user / "NoCategory.m6", "EN: Zzz");
    {   // without category
        std::string text = readText((user / "NoCategory.m6").string());
        // Cuts the whole CATEGORY line with its line break, hence the + 1. The text was read
        // completely before, since opening the file for writing empties it.
        const std::size_t c = text.find("  CATEGORY ");
        text.erase(c, text.find('\n', c) + 1 - c);
        std::ofstream(user / "NoCategory.m6", std::ios::binary) << text;
    }
    MaterialImportList imp;
    // Mode 0 takes both folders: four current materials of the fixture and the new one make five.
    // Mode 1, used at the end, leaves the user's folder out.
    imp.refresh(0, program.string(), user.string());
    // deprecated ones are not listed
    ASSERT_EQ(5u, imp.entries.size());
    // Tree 1 groups by category. Its top nodes are headings and have entry -1, and the material
    // without category gets a heading of its own. Tree 0 is the flat list, and a number beyond
    // these gives an empty tree.
    auto tree = imp.tree(1);
    bool additional = false;
    for (const auto & n : tree) {
        EXPECT_EQ(-1, n.entry);
        if (n.label == "Additional Materials") {
            additional = true;
            ASSERT_EQ(1u, n.children.size());
            EXPECT_EQ("Zzz", n.children[0].label);
        }
    }
    EXPECT_TRUE(additional);
    auto flat = imp.tree(0);
    ASSERT_EQ(5u, flat.size());
    std::vector<std::string> labels;
    for (const auto & n : flat)
        labels.push_back(n.label);
    // byte-wise: capitals before small letters
    EXPECT_EQ((std::vector<std::string>{"Brick", "Mineral wool", "Spruce", "Zzz", "brick"}), labels);
    EXPECT_TRUE(imp.tree(2).empty());
    imp.refresh(1, program.string(), user.string());
    for (const auto & e : imp.entries)
        EXPECT_FALSE(e.user);
}
