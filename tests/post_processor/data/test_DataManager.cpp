// The data manager and the approximation data set: ownership and lookups,
// file reads and writes by kind, buffers with their parent links, the
// derived data sets and isopleths, and the approximation's text and binary
// forms (this file also runs under AddressSanitizer).

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "base/Parameter.h"
#include "base/UnitList.h"
#include "base/UnitVector.h"
#include "post_processor/data/ApproxiOutp.h"
#include "post_processor/data/BinaryBuffer.h"
#include "post_processor/data/Calculate.h"
#include "post_processor/data/CreatorBase.h"
#include "post_processor/data/DataCreator2DFromDim3D.h"
#include "post_processor/data/DataManager.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Dim4DOutp.h"
#include "post_processor/data/DimVector2DOutp.h"
#include "post_processor/data/FileCreatorBase.h"
#include "results/Morvena5OutputData.h"
#include "tests/post_processor/data/DataFileSupport.h"
#include "tests/results/ResultTestSupport.h"
#include "tests/support/TempFolder.h"

using kx_lib::DataManager;
using test_support::TempFolder;

namespace {

// The size for the constructor is read before the move empties the argument, and the moved vector
// then replaces the storage made for it. Value and size thus stay in step, which the two-array
// calls below need.
ZBL::UnitVector vec(const char * unit, std::vector<double> values) {
    ZBL::UnitVector v(ZBL::Unit(unit), values.size());
    v.values = std::move(values);
    return v;
}

// The file is opened in binary mode so that line ends and stray bytes come back as they lie on
// disk; the torn-line and damage tests cut at byte offsets. A file that cannot be opened gives an
// empty string, not an error.
std::string contents(const std::string & path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Records the progress reports and messages of a read.
struct RecordingNotification : clib::Notification {
    // A plain notify carries no data and is dropped; just the progress values and the messages are
    // kept, each in the order of arrival, so that a test can compare the whole sequence.
    void notify() override {}
    void progress(double value) override { values.push_back(value); }
    void message(const std::string & text, int kind) override { messages.emplace_back(kind, text); }
    std::vector<double> values;
    std::vector<std::pair<int, std::string>> messages;
};

// The names carry their equals sign, as the parameter lists expect them in these tests. They
// repeat after eight values: a ninth parameter would be named "a=" again.
ApproximationParameterList parameters(std::vector<double> values) {
    ApproximationParameterList list;
    const char * names[] = {"a=", "b=", "c=", "d=", "e=", "f=", "g=", "h="};
    for (std::size_t i = 0; i < values.size(); ++i)
        list.push_back({names[i % 8], values[i]});
    return list;
}

/// A version-5 flux output (the sides of the results' test record).
void writeFluxResult(const std::string & path) {
    using MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData;
    // The record is a valid field output apart from its type, so it can be written and read
    // without an error and is refused only later, when it is converted. A failed assertion leaves
    // this helper alone; the calling test goes on.
    Morvena5OutputData d = result_test::makeFieldRecord();
    d.m_type = Morvena5OutputData::OT_FLUX;
    std::ofstream out(path, std::ios::binary);
    std::string err;
    ASSERT_TRUE(d.write(out, err)) << err;
}

// The bytes are what DataManager::addFromBuffer reads. Several of these strings can be joined end
// to end, since each read takes one record and leaves the stream at the next.
std::string serialized(const DimOutp & d) {
    std::ostringstream out(std::ios::binary);
    d.serialize(out);
    return out.str();
}

/// A text version-6 result over cells 3 and 1 of a column of five cells,
/// and its geometry.
std::string columnGeometry() {
    // The grid has five widths of 0.1 and the loop adds one line for each of the cells 0 to 4; for
    // n = 3 it appends "3 0 0 0 3 0".
    std::string text = "Q6GAZIZ! 007.000\nTABLE  MATERIALS\n1 0 Brick\n\nTABLE  GRID\n0.1\n0.1 0.1 0.1 0.1 0.1\n1\n\n"
                       "TABLE  ELEMENT_GEOMETRY\n";
    for (int n = 0; n < 5; ++n)
        text += std::to_string(n) + " 0 0 0 " + std::to_string(n) + " 0\n";
    return text;
}

// Values follow the order of INDICES, so at time 0 cell 3 has 30 and cell 1 has 10. The text ends
// with a line end, which lets a caller append further records directly. The geometry name is put
// in unchanged and is looked up from the folder of the result.
std::string columnResult(const std::string & geometry) {
    return "Q6OAZIZ! 006.000\nTYPE = FIELD\nQUANTITY =  Temperature \nSPACE_TYPE = SINGLE\nTIME_TYPE = MEAN\n"
           "TIME_UNIT = h\nVALUE_UNIT = C\nGEO_FILE = " + geometry + "\nPROJECT_FILE = /p/wall.qpj\n"
           "INDICES = 3 1\n\n0 30 10\n1 31 11\n";
}

} // namespace

// --- ownership and lookups ----------------------------------------------------

TEST(DataManager, OwnershipLookupsAndStatus) {
    // An empty manager has a status of its own, 4, and a null pointer is turned away with id 0, so
    // 0 never stands for a data set here.
    DataManager m;
    EXPECT_TRUE(m.isEmpty());
    EXPECT_EQ(4, m.updateStatus());
    EXPECT_EQ(0, m.add(nullptr));

    // From add on, the manager owns the object: nothing in the test deletes it, and it must have
    // come from new.
    Dim2DOutp * s = new Dim2DOutp(3);
    const int id = m.add(s);
    EXPECT_EQ(s->id(), id);
    // Adding the same pointer again gives back the first id. A second entry for it would make the
    // manager delete the object twice.
    EXPECT_EQ(id, m.add(s));                 // once only
    EXPECT_EQ(1u, m.count());
    const int p = m.addEmpty3D();
    const int a = m.addEmptyApproximation();
    // Kind 0 asks for all kinds, and the ids come in the order of adding. A kind number such as 2
    // filters for the profiles; a kind with no data set counts 0.
    EXPECT_EQ((std::vector<int>{id, p, a}), m.dataIds(0));
    EXPECT_EQ(std::vector<int>{p}, m.dataIds(2));
    EXPECT_EQ(0u, m.count(4));
    EXPECT_EQ(s, m.data2D(id));
    // A typed lookup with an id of another kind gives null, the same answer as for an id that does
    // not exist, so callers need one check for both.
    EXPECT_EQ(nullptr, m.data3D(id));
    EXPECT_EQ(nullptr, m.data2D(a));        // an approximation is kind 5
    EXPECT_NE(nullptr, m.dataApproximation(a));
    EXPECT_EQ(nullptr, m.data(-7));
    EXPECT_FALSE(m.anyModified());
    // One changed data set is enough to mark the whole manager as modified.
    s->setModified(true);
    EXPECT_TRUE(m.anyModified());
    s->addChartIndex(2);
    m.clearChartIndices();
    EXPECT_FALSE(s->inChart());

    // a pointer the manager does not hold: nothing happens to it
    Dim2DOutp foreign(1);
    // The object lives on the stack, so a remove that deleted whatever it was handed would end in
    // an invalid delete. The base-class variable is needed because remove takes the pointer by
    // reference.
    DimOutp * f = &foreign;
    EXPECT_EQ(0, m.remove(f));
    EXPECT_EQ(&foreign, f);
    // On success remove deletes the object and sets the passed variable to null. The other
    // pointer, s, is not reset and must not be used after this; the id is gone as well, so
    // removing by it gives 0.
    DimOutp * mine = s;
    EXPECT_EQ(1, m.remove(mine));
    EXPECT_EQ(nullptr, mine);
    EXPECT_EQ(0, m.removeById(id));
    EXPECT_EQ(1, m.removeById(p));
    EXPECT_EQ(std::vector<int>{a}, m.dataIds());
}

/// A vector output (kind 6) is found by its id and kind, only as its own
/// class; it cannot be written, and the manager deletes it with the rest.
TEST(DataManager, VectorOutputsAreLookedUpByKindAndClass) {
    // The manager is filled with one vector output and one series so that each lookup can be tried
    // against the wrong object as well as the right one.
    DataManager m;
    auto * v = new DimVector2DOutp();
    v->xValues().push_back(DimValue(0.5));
    v->firstValues().push_back(DimValue(2.0));
    v->secondValues().push_back(DimValue(-1.0));
    v->setDirection(1);
    const int id = m.add(v);
    const int s = m.add(new Dim2DOutp(2));
    EXPECT_EQ(6, v->outputType());
    EXPECT_EQ(v, m.dataVector(id));
    EXPECT_EQ(v, m.data(id));
    EXPECT_EQ(std::vector<int>{id}, m.dataIds(6));
    EXPECT_EQ(1u, m.count(6));
    EXPECT_EQ(nullptr, m.data2D(id));
    EXPECT_EQ(nullptr, m.dataApproximation(id));
    EXPECT_EQ(nullptr, m.dataVector(s));      // a time series
    EXPECT_EQ(nullptr, m.dataVector(-3));     // no such id
    // kind and class must both match
    m.data2D(s)->setOutputType(6);
    // The series now claims kind 6, yet its class is still Dim2DOutp, so the vector lookup refuses
    // it. Going by the number alone would hand out a pointer of the wrong class.
    EXPECT_EQ(nullptr, m.dataVector(s));
    // The reverse case: the vector output claims kind 1. It is then found neither as a vector,
    // because the kind is wrong, nor as a series, because the class is wrong.
    v->setOutputType(1);
    EXPECT_EQ(nullptr, m.dataVector(id));
    EXPECT_EQ(nullptr, m.data2D(id));
    // The true kind is put back, since the refusal text checked next names the kind.
    v->setOutputType(6);

    std::string error;
    TempFolder dir;
    // The refusal comes before a file is opened: the folder stays empty, so a failed write leaves
    // no empty file behind.
    EXPECT_FALSE(m.writeData(id, ZBL::Path(dir.file("v.dat")), error, 1));
    EXPECT_EQ("Not possible to write this output kind: Vector Output", error);
    EXPECT_TRUE(dir.entries().empty());

    // the extremes of its first axis and first component; a copy is equal
    EXPECT_EQ(DimValue(2.0), v->maxValue());
    EXPECT_EQ(DimValue(0.5), v->minX());
    const DimVector2DOutp copy(*v);
    // A copy gets an id of its own, and isEqual still holds, so equality is about content and
    // leaves ids out.
    EXPECT_NE(v->id(), copy.id());
    EXPECT_TRUE(copy.isEqual(*v));
    EXPECT_FALSE(copy.isEqual(*m.data(s)));
    // it has no binary form
    std::ostringstream out;
    // Because serialize throws here, code that puts all data sets of a manager into one buffer has
    // to leave out or handle this kind.
    EXPECT_THROW(v->serialize(out), std::logic_error);
    EXPECT_EQ(1, m.removeById(id));
    EXPECT_EQ(std::vector<int>{s}, m.dataIds());
}

// --- reading files --------------------------------------------------------------

TEST(DataManagerFiles, MissingUnknownAndCaseOfExtensions) {
    TempFolder folder("dm_files");
    DataManager m;
    std::string text = "old";
    DimOutp * result = nullptr;
    // Code 5 stands for a failed read. The old text is replaced, not extended, and the result
    // pointer stays null, so a caller can tell failure by either of the two.
    EXPECT_EQ(5, m.readFile(folder.file("none.dat"), nullptr, result, ZBL::Path(), text));
    EXPECT_EQ("No file given", text);
    EXPECT_EQ(nullptr, result);
    text.clear();
    // The manager's addFile wraps the same failure: it keeps the reason as the first line, adds
    // its own two lines with the file name, and returns -1 in place of an id.
    EXPECT_EQ(-1, m.addFile(folder.file("none.dat"), ZBL::Path(), text));
    EXPECT_EQ("No file given\nUnable to read values\nFile: " + folder.file("none.dat"), text);
    text = "untouched";
    // With a given kind, a missing file gives -1 but no text. A caller of addFileOfKind cannot
    // count on a reason for this failure.
    EXPECT_EQ(-1, m.addFileOfKind(folder.file("none.dat"), ZBL::Path(), 1, text));
    EXPECT_EQ("untouched", text);

    // The extension chooses the reader, so a .txt file is refused although its content could pass
    // for a row of numbers.
    EXPECT_EQ(5, m.readFile(folder.write("x.txt", "1 2\n"), nullptr, result, ZBL::Path(), text));
    EXPECT_EQ("Unknown output type.", text);

    Dim2DOutp s;
    data_files_test::fillSeries(s, {0, 3600, 7200}, {20, 21, 22});
    // The extension is compared without regard to case: all three spellings must reach the same
    // reader, and the creator notes file kind 1 each time.
    for (const char * name : {"a.dat", "b.DAT", "c.Dat"}) {
        ASSERT_EQ(1, s.write(folder.file(name)));
        text.clear();
        const int id = m.addFile(folder.file(name), folder.path().string(), text);
        ASSERT_GT(id, 0) << name << ": " << text;
        ASSERT_NE(nullptr, m.data2D(id));
        EXPECT_EQ(3u, m.data2D(id)->size());
        EXPECT_EQ(1, m.data(id)->creator()->fileKind()) << name;
    }
    text.clear();
    // The file itself is readable, but it holds a series and kind 2 asks for a profile; the call
    // then adds nothing and says so.
    EXPECT_EQ(-1, m.addFileOfKind(folder.file("a.dat"), ZBL::Path(), 2, text));
    EXPECT_EQ("Wrong type", text);

    // a head that names no data set, and one that cannot be read at all
    folder.write("odd.dat", "no head here\n1 2\n");
    // The extension is known here, so the reader does start and fails on the head. The text names
    // the reader, unlike the refusal of an unknown extension above.
    EXPECT_EQ(5, m.readFile(folder.file("odd.dat"), nullptr, result, ZBL::Path(), text));
    EXPECT_EQ("Morvena 4 output: Header corrupt.", text);
}

// Three kinds of data set share the extension .dat. The head inside the file decides which class
// is made, and the typed lookups prove it, since they give null for another kind.
TEST(DataManagerFiles, ProfilesFieldsAndApproximationsByHead) {
    TempFolder folder("dm_kinds");
    DataManager m;
    Dim3DOutp p(0, 0);
    data_files_test::fillProfile(p, {0, 10}, {0.1, 0.2}, {1, 2, 3, 4});
    ASSERT_EQ(1, p.write(folder.file("p.dat")));
    Dim4DOutp f;
    data_files_test::fillField(f, 2, 2, {0, 60});
    ASSERT_EQ(1, f.write(folder.file("f.dat")));
    Dim2DOutp s;
    data_files_test::fillSeries(s, {1, 2, 3}, {2, 4, 6});
    // Model 1 is a straight line, a + b * x. With a = 0 and b = 2 it meets the three values 2, 4,
    // 6 exactly, so the third model value checked below is 2 * 3 = 6.
    ApproxiOutp a(s, 1, parameters({0, 2}), {1, 1, 1});
    ASSERT_EQ(1, a.writeApproximationFile(folder.file("a.dat")));
    std::string text;
    EXPECT_NE(nullptr, m.data3D(m.addFile(folder.file("p.dat"), ZBL::Path(), text))) << text;
    EXPECT_NE(nullptr, m.data4D(m.addFile(folder.file("f.dat"), ZBL::Path(), text))) << text;
    const int approximation = m.addFile(folder.file("a.dat"), ZBL::Path(), text);
    ApproxiOutp * back = m.dataApproximation(approximation);
    ASSERT_NE(nullptr, back) << text;
    EXPECT_EQ(1, back->modelKind());
    EXPECT_DOUBLE_EQ(6, back->approxValues()[2].value());

    // the approximation's file changed: an update reads the new points into
    // the same data set, which keeps its creator
    const morvena_data::CreatorBase * creator = back->creator();
    Dim2DOutp longer;
    data_files_test::fillSeries(longer, {1, 2, 3, 4}, {3, 5, 7, 9});
    ApproxiOutp changed(longer, 1, parameters({1, 2}), {1, 1, 1, 1});
    ASSERT_EQ(1, changed.writeApproximationFile(folder.file("a.dat")));
    text.clear();
    ASSERT_TRUE(m.updateData(approximation, text, nullptr)) << text;
    // The same address means that pointers held elsewhere stay valid over an update. Status 0
    // afterwards says the data set agrees with its file again.
    ASSERT_EQ(back, m.dataApproximation(approximation));
    EXPECT_EQ(4u, back->size());
    EXPECT_DOUBLE_EQ(9, back->approxValues()[3].value());
    EXPECT_EQ(creator, back->creator());
    EXPECT_EQ(0, back->creator()->updateStatus());
}

TEST(DataManagerFiles, Version5Results) {
    TempFolder folder("dm_q5");
    DataManager m;
    // a flux field is read and refused by the conversion
    writeFluxResult(folder.file("flux.out"));
    std::string text;
    DimOutp * result = nullptr;
    // The text lists the causes from the inside out: first why the conversion refused, then which
    // step failed.
    EXPECT_EQ(5, m.readFile(folder.file("flux.out"), nullptr, result, ZBL::Path(), text));
    EXPECT_EQ(nullptr, result);
    EXPECT_EQ("Cannot display flux fields\nMorvena5Output: Convert error for 4D", text);

    // damaged files: code 5 with a text, nothing left behind
    for (const char * bytes : {"garbage\n", "MORVENA5_OUTPUT_BINARY\n\x01\x02", ""}) {
        // The three byte strings are a text that is no result, a binary mark followed by two bytes
        // only, and an empty file. Result is set to null before each read, so that a pointer left
        // from an earlier pass cannot hide a failure.
        const std::string name = folder.write("bad.out", bytes);
        text.clear();
        result = nullptr;
        EXPECT_EQ(5, m.readFile(name, nullptr, result, ZBL::Path(), text)) << bytes;
        EXPECT_EQ(nullptr, result);
        EXPECT_NE(std::string::npos, text.find("Morvena5Output: read error")) << text;
    }

    // a series written as a version-5 result reads back
    Dim2DOutp s;
    data_files_test::fillSeries(s, {0, 3600, 7200}, {20, 21, 22});
    // The manager gets a heap copy because it deletes what it holds; the local series could not be
    // handed over.
    const int id = m.add(new Dim2DOutp(s));
    ASSERT_TRUE(m.writeData(id, folder.file("s.out"), text, 2)) << text;
    // The file is read as a new data set beside the one it was written from. It takes the file's
    // path as its name and is put into the chart at once.
    const int back = m.addFile(folder.file("s.out"), folder.file("project.qpj"), text);
    ASSERT_NE(nullptr, m.data2D(back)) << text;
    EXPECT_DOUBLE_EQ(22, m.data2D(back)->value(2).value());
    EXPECT_EQ(folder.file("s.out"), m.data(back)->name());
    EXPECT_TRUE(m.data(back)->inChart());
}

TEST(DataManagerFiles, Version6Results) {
    TempFolder folder("dm_q6");
    folder.write("col.g6a", columnGeometry());
    DataManager m;
    std::string text;
    // The geometry file is written before this line because reading a result opens the geometry it
    // names. Two records with two cells give a profile with two points along x.
    const int id = m.addFile(folder.write("col.q6o", columnResult("col.g6a")), ZBL::Path(), text);
    Dim3DOutp * profile = m.data3D(id);
    ASSERT_NE(nullptr, profile) << text;
    EXPECT_EQ(2u, profile->xCount());
    EXPECT_EQ(5, m.data(id)->creator()->fileKind());

    // a result whose geometry lies in a sibling folder
    std::filesystem::create_directories(folder.file("geometry"));
    std::filesystem::create_directories(folder.file("results"));
    folder.write("geometry/wall.g6a", columnGeometry());
    // The relative name is followed from the folder of the result: from results,
    // ../geometry/wall.g6a leads to the sibling folder. If it were followed from the working
    // folder, the file would not be found.
    const int sibling = m.addFile(folder.write("results/wall_T.q6o", columnResult("../geometry/wall.g6a")),
                                  ZBL::Path(), text);
    ASSERT_NE(nullptr, m.data3D(sibling)) << text;
    EXPECT_EQ(2u, m.data3D(sibling)->xCount());

    DimOutp * result = nullptr;
    EXPECT_EQ(5, m.readFile(folder.write("lost.q6o", columnResult("missing.g6a")), nullptr, result, ZBL::Path(),
                            text));
    // Position 0 means the text begins with this message; what follows it is left open, as it
    // depends on the temporary folder.
    EXPECT_EQ(0u, text.find("Morvena6Output: Cannot get geometry file.\nFile not exists:\n")) << text;
    EXPECT_EQ(nullptr, result);
    // The file holds the binary signature and a single byte more, so the reader accepts the form
    // and then runs out of data. Only the prefix naming the reader is fixed.
    EXPECT_EQ(5, m.readFile(folder.write("bad.q6b", "Q6OBZIZ!\x06"), nullptr, result, ZBL::Path(), text));
    EXPECT_EQ(0u, text.find("Morvena6Output: ")) << text;
    EXPECT_EQ(nullptr, result);
}

TEST(DataManagerFiles, TornLastLineOfAResultInWritingIsLeftOut) {
    // A running solver writes every record with its line end: a last line
    // without one is still in writing, and a number in it may be cut
    // ("-5.13786644" read as "-5.1"), even where the line holds as many
    // values as a record. Each result form read by the post-processor leaves
    // such a line out and keeps the whole records before it.
    TempFolder folder("dm_torn");
    // The version-6 cases all name this geometry, so it must be in the folder before the first of
    // them is read.
    folder.write("col.g6a", columnGeometry());
    DataManager m;
    std::string text;
    Dim2DOutp s;
    data_files_test::fillSeries(s, {0, 3600, 7200}, {20, 21, -5.13786644});
    const int id = m.add(new Dim2DOutp(s));
    ASSERT_TRUE(m.writeData(id, folder.file("whole.out"), text, 2)) << text;
    // the value as a solver writes it, with all its digits
    std::string v5 = contents(folder.file("whole.out"));
    // The writer puts out six significant digits, so the last value appears as -5.13787. The
    // search runs from the end to hit the last record.
    const std::size_t cut = v5.rfind("-5.13787");
    ASSERT_NE(std::string::npos, cut) << v5;
    // Eight characters give way to eleven. The offset in cut stays right because the exchange
    // starts there; only the text behind it moves by three.
    v5.replace(cut, 8, "-5.13786644");
    // Two records are added to the two of columnResult, which makes four time points. In the last
    // one cell 3 has 33 and cell 1 has -5.13786644.
    const std::string v6 = columnResult("col.g6a") + "2 32 12\n3 33 -5.13786644\n";

    struct Case {
        const char * name;
        const char * file;
        std::string bytes;
        std::size_t times;      ///< time points read
        double last;            ///< value of the last one read
    };
    // The cuts are counted in characters: cut + 4 keeps "-5.1", cut + 11 the full number without
    // its line end. The version-6 text ends in eleven characters and a line end, so taking off 8
    // leaves "-5.1" as well. In each torn case the value expected last is from the record before:
    // 21 in version 5, 12 in version 6.
    const Case cases[] = {
        { "version 5, whole", "a.out", v5, 3, -5.13786644 },
        { "version 5, cut inside the last number", "b.out", v5.substr(0, cut + 4), 2, 21 },
        { "version 5, cut after the last number", "c.out", v5.substr(0, cut + 11), 2, 21 },
        { "version 5, cut before the line end", "d.out", v5.substr(0, v5.size() - 1), 2, 21 },
        { "version 6 text, whole", "a.q6o", v6, 4, -5.13786644 },
        { "version 6 text, cut inside the last number", "b.q6o", v6.substr(0, v6.size() - 8), 3, 12 },
        { "version 6 text, cut before the line end", "c.q6o", v6.substr(0, v6.size() - 1), 3, 12 },
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.name);
        text.clear();
        // Each case has a file name of its own, and its extension picks the reader: .out for
        // version 5, .q6o for version 6.
        const int back = m.addFile(folder.write(c.file, c.bytes), ZBL::Path(), text);
        ASSERT_GE(back, 0) << text;
        // Version 5 comes back as a series and version 6 as a profile, so the two are checked in
        // separate branches. The null answer of data2D for a profile is what selects the second
        // one.
        if (Dim2DOutp * series = m.data2D(back)) {
            ASSERT_EQ(c.times, series->size());
            EXPECT_DOUBLE_EQ(c.last, series->value(static_cast<std::uint32_t>(c.times - 1)).value());
        } else {
            Dim3DOutp * profile = m.data3D(back);
            ASSERT_NE(nullptr, profile) << text;
            // the time points along x, the column's cells along y
            ASSERT_EQ(c.times, profile->xCount()) << "one time point per record";
            // The test does not rely on the order in which the reader puts the cells 3 and 1 along
            // y, so it looks for the value at every position of the last time point.
            bool found = false;
            const std::uint32_t t = static_cast<std::uint32_t>(c.times - 1);
            for (std::uint32_t cell = 0; cell < profile->yCount(); ++cell)
                found = found || profile->value(t, cell).value() == c.last;
            EXPECT_TRUE(found) << "no cell of the last record read holds " << c.last;
        }
    }
}

// --- writing --------------------------------------------------------------------

TEST(DataManagerFiles, WriteDataByKind) {
    TempFolder folder("dm_write");
    DataManager m;
    std::string text;
    // The id is checked before the kind of file, and no data set is touched.
    EXPECT_FALSE(m.writeData(-3, folder.file("x.dat"), text, 1));
    EXPECT_EQ("Id not valid", text);

    Dim3DOutp * p = new Dim3DOutp(0, 0);
    data_files_test::fillProfile(*p, {0, 10}, {0.1, 0.2}, {1, 2, 3, 4});
    const int pid = m.add(p);
    // A climate file cannot hold a profile, and the text gives the name of the file kind. A number
    // with no file kind behind it, such as 7, is refused in the same way under the name NoFile.
    EXPECT_FALSE(m.writeData(pid, folder.file("p.cli"), text, 3));
    EXPECT_EQ("Not possible to write the given kind: Climate Morvena4", text);
    EXPECT_FALSE(m.writeData(pid, folder.file("p.x"), text, 7));
    EXPECT_EQ("Not possible to write the given kind: NoFile", text);
    // Kind 2 goes another way for a profile: it is not refused at the start but fails in the
    // conversion, which gives a different text.
    EXPECT_FALSE(m.writeData(pid, folder.file("p.out"), text, 2));
    EXPECT_EQ("Error converting 3D output", text);
    EXPECT_TRUE(m.writeData(pid, folder.file("p.dat"), text, 1)) << text;

    // a climate series from a file: the comment names its absolute source
    Dim2DOutp * climate = new Dim2DOutp();
    // The times are in days here, the unit the climate file keeps them in.
    climate->setFromVectors({0, 1, 2}, {20, 21, 22}, ZBL::Unit("d"), ZBL::Unit("C"), false);
    // The header's file name is the source that the writers put into their comment. In the file
    // the path follows "Converted from" without a space, as the search below expects.
    climate->setHeaderFileName(ZBL::Path(folder.file("source.dat")));
    const int cid = m.add(climate);
    ASSERT_TRUE(m.writeData(cid, folder.file("c.cli"), text, 3)) << text;
    EXPECT_NE(std::string::npos, contents(folder.file("c.cli")).find("Converted from" + folder.file("source.dat")));
    ASSERT_TRUE(m.writeData(cid, folder.file("c.ccd"), text, 4)) << text;
    EXPECT_NE(std::string::npos, contents(folder.file("c.ccd")).find("Converted from" + folder.file("source.dat")));
    EXPECT_NE(nullptr, m.data2D(m.addFile(folder.file("c.ccd"), ZBL::Path(), text))) << text;

    // a writer that cannot write reports it, and the data set is unchanged
    const std::string blocked = folder.file("no_folder/c.dat");
    EXPECT_FALSE(m.writeData(cid, blocked, text, 1));
    EXPECT_FALSE(text.empty());
    EXPECT_FALSE(m.writeData(cid, blocked, text, 3));
    EXPECT_EQ(0u, std::string(text).find("Error while creating cli file"));
    // An approximation has no version-5 form; the refusal names the file kind and not the data
    // set.
    EXPECT_FALSE(m.writeData(m.addEmptyApproximation(), folder.file("a.out"), text, 2));
    EXPECT_EQ("Not possible to write the given kind: Morvena5", text);
}

// Every data-set kind in every file kind the post-processor writes opens
// again through its own reader, with the points it was written with; and
// what was read back writes and opens again the same (a second round).
// Approximations keep their model and named parameters both rounds, for a
// fit built from arrays and for one of a series read from a file.
namespace round_trip {

/*! The numbers of a data set that its files carry: coordinates, times and
    values in reading order (no number: NaN), a series' times and values in
    base units (a climate file keeps its times in days). */
std::vector<double> numbersOf(const DimOutp & d) {
    // The list is flat, so two data sets compare equal only if their numbers agree in count and
    // order. A class that none of the casts below matches gives an empty list.
    std::vector<double> n;
    const auto add = [&n](const DimValue & v) { n.push_back(v.isValid() ? v.value() : std::nan("")); };
    // Each number is brought to the base unit of its own header. A series written in hours and
    // read back in days then gives the same numbers. A missing value is left as NaN and kept out
    // of the conversion.
    const auto addInBase = [&n](const DimValue & v, const ZBL::Unit & unit) {
        double x = v.isValid() ? v.value() : std::nan("");
        if (v.isValid())
            ZBL::UnitList::instance().convert(unit.id(), unit.baseUnitId(), x);
        n.push_back(x);
    };
    // The approximation is asked first, so that it gives its four numbers a point (time, value,
    // model value, weight) even where it could be cast to a series too, which would give only two.
    if (const auto * a = dynamic_cast<const ApproxiOutp *>(&d)) {
        for (std::uint32_t i = 0; i < a->size(); ++i) {
            DimValue p[4];
            a->point(i, p);
            for (const DimValue & v : p)
                add(v);
        }
    }
    else if (const auto * s = dynamic_cast<const Dim2DOutp *>(&d)) {
        for (std::uint32_t i = 0; i < s->size(); ++i) {
            addInBase(s->xValue(i), s->header().xUnit());
            addInBase(s->value(i), s->header().valueUnit());
        }
    }
    else if (const auto * p = dynamic_cast<const Dim3DOutp *>(&d)) {
        // Every pair of positions adds x, y and value. A profile of three by two points therefore
        // gives 3 * 2 * 3 = 18 numbers, with x repeated for every y.
        for (std::uint32_t i = 0; i < p->xCount(); ++i)
            for (std::uint32_t j = 0; j < p->yCount(); ++j) {
                n.push_back(p->xValueAsDouble(i));
                add(p->yValues()[j]);
                add(p->value(i, j));
            }
    }
    else if (const auto * f = dynamic_cast<const Dim4DOutp *>(&d)) {
        // Values are indexed by time, then x, then y, and the loops nest in that order. Each point
        // adds four numbers, its three coordinates and the value.
        for (std::uint32_t k = 0; k < f->timeCount(); ++k)
            for (std::uint32_t i = 0; i < f->xCount(); ++i)
                for (std::uint32_t j = 0; j < f->yCount(); ++j) {
                    n.push_back(f->timeValue(k));
                    n.push_back(f->xValueAsDouble(i));
                    add(f->yValues()[j]);
                    add(f->values()[k][i][j]);
                }
    }
    return n;
}

void expectSameNumbers(const std::vector<double> & expected, const std::vector<double> & actual) {
    // The sizes must agree before the loop, since it indexes both lists by the length of the
    // first. The assertion returns from this helper only.
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // NaN is not near anything, itself included, so a missing value is compared by asking
        // whether the other side is missing too.
        if (std::isnan(expected[i])) {
            EXPECT_TRUE(std::isnan(actual[i])) << i;
            continue;
        }
        // The tolerance is relative for large numbers and absolute for small ones, because text
        // files keep few digits: 0.036 for 3600, but 1e-5 for 0.1.
        EXPECT_NEAR(expected[i], actual[i], 1e-5 * std::max(1.0, std::fabs(expected[i]))) << i;
    }
}

} // namespace round_trip

TEST(DataManagerFiles, EveryKindWrittenOpensAgainWithWhatItWasWrittenWith) {
    using round_trip::numbersOf;
    TempFolder folder("dm_round_trip");
    DataManager m;
    std::string text;

    // the data sets: a series (in h and C, as a result or climate file
    // has it), a profile, a field, a series read from a file, and fits
    const int series = m.addFromArrays(vec("h", {0, 1, 2, 3}), vec("C", {20, 21.5, -3.25, 19}), "T", text);
    ASSERT_GT(series, 0) << text;
    Dim3DOutp * profile = new Dim3DOutp(0, 0);
    // The last value is missing on purpose: a gap must survive the file as a gap and not turn into
    // a number.
    data_files_test::fillProfile(*profile, {0, 3600, 7200}, {0.1, 0.2}, {50, 60, 55, 65, 70, DimValue()});
    const int profileId = m.add(profile);
    Dim4DOutp * field = new Dim4DOutp();
    data_files_test::fillField(*field, 3, 2, {0, 60, 120});
    const int fieldId = m.add(field);
    Dim2DOutp plain;
    data_files_test::fillSeries(plain, {0, 10, 20, 30}, {1, 3.5, 6, 8.5});
    ASSERT_EQ(1, plain.write(folder.file("plain.dat")));
    const int fromFile = m.addFile(folder.file("plain.dat"), ZBL::Path(), text);
    ASSERT_GT(fromFile, 0) << text;
    // One weight differs from the rest, so that weights lost or mixed up on the way show in the
    // comparison.
    const int fitOfFile = m.add(new ApproxiOutp(*m.data2D(fromFile), 1, parameters({1, 0.25}), {1, 1, 0.5, 1}));
    // Model 2 is a parabola, a + b * x + c * x * x. With 2, 2 and 1 it gives 2, 5 and 10 at 0, 1
    // and 2, the values passed in.
    const int fitOfArrays = m.add(new ApproxiOutp(vec("h", {0, 1, 2}), vec("%", {2, 5, 10}), 2,
                                                  parameters({2, 2, 1}), {1, 1, 1}, "quadratic fit"));

    struct Case {
        const char * what;
        int id;
        const char * file;
        int fileKind;       // writeData's kind; 0: the approximation's own text file
        int kindRead;       // the data-set kind the file opens as
    };
    const Case cases[] = {
        {"series as version-4 file", series, "s.dat", 1, 1},
        {"series as version-5 result", series, "s.out", 2, 1},
        {"series as climate file", series, "s.cli", 3, 1},
        {"series as climate data file", series, "s.ccd", 4, 1},
        {"series read from a file, as version-4 file", fromFile, "f.dat", 1, 1},
        {"profile as version-4 file", profileId, "p.dat", 1, 2},
        {"field as version-4 file", fieldId, "4d.dat", 1, 3},
        {"fit of a series read from a file, its text file", fitOfFile, "a1.dat", 0, 5},
        {"fit built from arrays, its text file", fitOfArrays, "a2.dat", 0, 5},
        {"fit as version-4 file (its sampled curve)", fitOfArrays, "a3.dat", 1, 1},
    };
    // Success gives an empty string and failure the reason, so the caller can assert on the text
    // and the report shows why. Kind 0 needs an id that belongs to an approximation, as the lookup
    // is used without a check.
    const auto write = [&](int id, const std::string & file, int kind) {
        std::string reason;
        if (kind != 0)
            return m.writeData(id, ZBL::Path(file), reason, kind) ? std::string() : "not written: " + reason;
        return m.dataApproximation(id)->writeApproximationFile(file, &reason) == 1 ? std::string()
                                                                                   : "not written: " + reason;
    };
    const auto check = [&](const Case & c) {
        // The reference stays valid while further data sets are added, because the manager holds
        // pointers and does not move the objects.
        const DimOutp & source = *m.data(c.id);
        std::vector<double> expected = numbersOf(source);
        // Written as a version-4 file, a fit stores points of its model curve and not its own
        // points. The expected numbers therefore come from the same sampling; the curve returned
        // belongs to the caller.
        if (c.fileKind == 1 && source.outputType() == 5) {
            std::unique_ptr<Dim2DOutp> curve(m.dataApproximation(c.id)->sampledCurve(ApproxiOutp::SAMPLED_POINTS));
            expected = numbersOf(*curve);
        }
        // two rounds: the data set written and read, then what was read
        // written and read again
        int id = c.id;
        // The first round could hide a loss that shows only when a data set with a file behind it
        // is written, which is what the second round does. The expected numbers stay those of the
        // original in both.
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            // The round is part of the name, so the second writing does not overwrite the file
            // that the data set being written was read from.
            const std::string file = folder.file(std::to_string(round) + "_" + c.file);
            ASSERT_EQ("", write(id, file, round == 1 ? c.fileKind : (c.kindRead == 5 ? 0 : c.fileKind)));
            text.clear();
            const int back = m.addFile(ZBL::Path(file), ZBL::Path(), text);
            // The assertions in this lambda end the current case only; the loop over the cases
            // goes on to the next one.
            ASSERT_GT(back, 0) << text << "\n" << contents(file);
            const DimOutp & read = *m.data(back);
            ASSERT_EQ(c.kindRead, read.outputType());
            round_trip::expectSameNumbers(expected, numbersOf(read));
            // Names and parameters are compared with the first data set in both rounds, so small
            // changes that add up over the rounds are found as well.
            if (c.kindRead == 5) {
                const ApproxiOutp & a = *m.dataApproximation(c.id);
                const ApproxiOutp & b = *m.dataApproximation(back);
                EXPECT_EQ(a.modelKind(), b.modelKind());
                ASSERT_EQ(a.parameters().size(), b.parameters().size());
                for (std::size_t k = 0; k < a.parameters().size(); ++k) {
                    EXPECT_EQ(a.parameters()[k].name, b.parameters()[k].name) << k;
                    EXPECT_DOUBLE_EQ(a.parameters()[k].value, b.parameters()[k].value) << k;
                }
            }
            // What was just read is the source of the next round.
            id = back;
        }
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.what);
        check(c);
    }
}

// --- buffers ----------------------------------------------------------------------

TEST(DataManagerBuffers, ChainIsReadBackRelinkedAndRebuilt) {
    TempFolder folder("dm_buffers");
    // a profile from a file, a cut of it, a smoothing of the cut, and a dew
    // point of a temperature series and the cut (taken as humidity)
    Dim3DOutp profile(0, 0);
    data_files_test::fillProfile(profile, {0, 3600, 7200}, {0.1, 0.2}, {50, 60, 55, 65, 70, 80});
    // The profile is stored and read back through the manager so that its data set has a file as
    // its source; the later change of that file starts the chain of updates.
    ASSERT_EQ(1, profile.write(folder.file("p.dat")));
    DataManager first;
    std::string text;
    const int pid = first.addFile(folder.file("p.dat"), ZBL::Path(), text);
    ASSERT_GT(pid, 0) << text;
    // Cut kind 2 with index 1 takes the values at the second position, 0.2, over all times: 60, 65
    // and 80 from the pairs in the list above.
    const int cut = first.add2DFromDim3D(pid, 2, 1);
    ASSERT_GT(cut, 0);
    const int smooth = first.addCalcOne2D(cut, 2, 0.5, text);
    ASSERT_GT(smooth, 0) << text;
    // The times are the same as those of the cut, since the two series are combined next.
    const int temperature = first.addFromArrays(vec("s", {0, 3600, 7200}), vec("C", {20, 20, 20}), "T", text);
    ASSERT_GT(temperature, 0) << text;
    const ZBL::Parameter none("", -1, ZBL::Unit("h"));
    const int dew = first.addCalcTwo2D(temperature, cut, none, none, ZBL::Parameter("", 1, ZBL::Unit("h")), 7, text);
    ASSERT_GT(dew, 0) << text;

    // every data set into one buffer, read back by another manager
    std::string buffer;
    // The records are laid end to end in the order of the ids. The reading loop goes through the
    // same ids in the same order, which is what pairs an old id with its new one.
    for (int id : first.dataIds())
        buffer += serialized(*first.data(id));
    DataManager second;
    std::istringstream in(buffer, std::ios::binary);
    std::vector<std::pair<int, int>> table;
    for (int id : first.dataIds()) {
        const int newId = second.addFromBuffer(in, 0);
        ASSERT_GT(newId, 0) << id;
        // Ids differ even between two managers. A stored parent id therefore means nothing in the
        // second manager until the table translates it.
        EXPECT_NE(id, newId);
        table.emplace_back(id, newId);
    }
    // The search gives -1 for an id that is not in the table, a number that no data set has.
    auto newId = [&](int old) {
        for (auto & e : table)
            if (e.first == old)
                return e.second;
        return -1;
    };
    // Status 2 is that of a derived data set whose parent is not bound yet. Reading a record
    // restores the values and the parent's stored id, but not the link.
    EXPECT_EQ(2, second.data(newId(cut))->updateStatus());
    EXPECT_TRUE(second.relinkParents(table));
    for (int old : {cut, smooth, dew})
        EXPECT_EQ(0, second.data(newId(old))->updateStatus()) << old;
    // A table with gaps makes the call report failure. The links bound before still hold, as the
    // updates further down show.
    EXPECT_FALSE(second.relinkParents({{pid, newId(pid)}}));   // ids missing from the table

    // the source file changes: status 1 along the chain, update rebuilds it
    data_files_test::fillProfile(profile, {0, 3600, 7200}, {0.1, 0.2}, {50, 90, 55, 95, 70, 99.5});
    // The pause puts the second writing of the file clearly later than the first, so that their
    // file times can be told apart.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(1, profile.write(folder.file("p.dat")));
    // The temperature series is left out because it comes from stored arrays and not from the
    // file. The others depend on the file, directly or through their parents.
    for (int old : {pid, cut, smooth, dew})
        EXPECT_EQ(1, second.data(newId(old))->updateStatus()) << old;
    EXPECT_EQ(1, second.updateStatus());
    // The ids run from parents to children, so each rebuild finds its source already renewed.
    for (int old : {pid, cut, smooth, temperature, dew})
        ASSERT_TRUE(second.updateData(newId(old), text, nullptr)) << old << ": " << text;
    // a series rebuilt from its stored arrays keeps the units of its header
    EXPECT_EQ("C", second.data2D(newId(temperature))->header().valueUnit().name());
    EXPECT_EQ("T", second.data2D(newId(temperature))->name());
    const Dim2DOutp * cutBack = second.data2D(newId(cut));
    // The changed profile has 90, 95 and 99.5 at the second position; the cut reads these and not
    // the values from the buffer.
    EXPECT_DOUBLE_EQ(90, cutBack->value(0).value());
    EXPECT_DOUBLE_EQ(99.5, cutBack->value(2).value());
    // exponential smoothing with 0.5 from the new values: 90, then 0.5 * 95 + 0.5 * 90
    EXPECT_DOUBLE_EQ(92.5, second.data2D(newId(smooth))->value(1).value());
}


/*! Relinking never binds a cycle of parent links (a buffer or file may
    name any stored ids): a calculated series named as its own parent, or
    two named as each other's, are refused where the links are made. The
    refused one stays without parents, the cycle's data sets are named, and
    every data set updates (a cycle left bound would recurse without end). */
TEST(DataManagerBuffers, RelinkingRefusesParentCycles) {
    // Four series form a chain in which each adds 1 to its parent: their first values are 20, 21,
    // 22 and 23.
    DataManager first;
    std::string text;
    const int t = first.addFromArrays(vec("s", {0, 3600, 7200}), vec("C", {20, 21, 22}), "T", text);
    ASSERT_GT(t, 0) << text;
    const int a = first.addCalcFromDim2D(t, morvena_data::Calculate::Plus, 1.0, true, text);
    const int b = first.addCalcFromDim2D(a, morvena_data::Calculate::Plus, 1.0, true, text);
    const int c = first.addCalcFromDim2D(b, morvena_data::Calculate::Plus, 1.0, true, text);
    ASSERT_GT(c, 0) << text;
    // The order of the records fixes their positions: t is 0, a is 1, b is 2 and c is 3. The
    // tables of the cases refer to these numbers.
    const std::string records = serialized(*first.data(t)) + serialized(*first.data(a)) +
                                serialized(*first.data(b)) + serialized(*first.data(c));
    struct Case {
        const char *                        what;
        std::vector<std::pair<int, int>>    stored;     // (stored id, id it reads as)
        std::vector<int>                    cycle;      // positions of the records of the cycle
    };
    // the records name their parents by stored id (a names t, b names a,
    // c names b); the table says which re-read set each stored id is
    const Case cases[] = {
        { "a chain", {{t, 0}, {a, 1}, {b, 2}, {c, 3}}, {} },
        { "a its own parent", {{t, 1}, {a, 1}, {b, 2}, {c, 3}}, {1} },
        { "a and b each other's", {{t, 2}, {a, 1}, {b, 2}, {c, 3}}, {1, 2} },
        { "a, b and c in a ring", {{t, 3}, {a, 1}, {b, 2}, {c, 3}}, {1, 2, 3} },
    };
    for (const Case & k : cases) {
        // Each case starts with a new manager, because binding parents changes the data sets and
        // would carry over into the next case.
        DataManager second;
        std::istringstream in(records, std::ios::binary);
        std::vector<int> read;
        for (int i = 0; i < 4; ++i)
            read.push_back(second.addFromBuffer(in, 0));
        std::vector<std::pair<int, int>> table;
        // Positions become the ids of this manager. A wrong pair bends a link: if t's stored id
        // leads to record 1, then a, which names t as its parent, ends up naming itself.
        for (const auto & e : k.stored)
            table.emplace_back(e.first, read[static_cast<std::size_t>(e.second)]);
        std::vector<int> cycle;
        // The call returns true only where no cycle was found; the second argument collects the
        // ids of those in one.
        EXPECT_EQ(k.cycle.empty(), second.relinkParents(table, &cycle)) << k.what;
        std::vector<int> expected;
        for (int position : k.cycle)
            expected.push_back(read[static_cast<std::size_t>(position)]);
        // The order in which a cycle is reported is left open, so it is sorted. The expected list
        // needs no sorting, as ids rise in the order of reading.
        std::sort(cycle.begin(), cycle.end());
        EXPECT_EQ(expected, cycle) << k.what;
        int unbound = 0;
        for (int id : read) {
            // This holds after the refusal too: one link is left out, which is enough to open a
            // ring of any length. The data set without its link is the one with status 2, hence at
            // most one is counted.
            EXPECT_FALSE(second.inParentCycle(id)) << k.what;
            unbound += second.data(id)->updateStatus() == 2 ? 1 : 0;
            std::string update;
            // The result is not checked, since the data set left without a parent has nothing to
            // rebuild from. What counts is that the call returns at all.
            second.updateData(id, update, nullptr);
        }
        EXPECT_EQ(k.cycle.empty() ? 0 : 1, unbound) << k.what;
    }

    // a derived data set held before keeps its parent when a stored id of
    // the table equals that parent's id (ids of another run may)
    DataManager held;
    // This pair was in the manager before the records are read, with 5 + 1 = 6 as the first value
    // of the derived series.
    const int own = held.addFromArrays(vec("s", {0, 3600}), vec("C", {5, 6}), "own", text);
    const int ownDerived = held.addCalcFromDim2D(own, morvena_data::Calculate::Plus, 1.0, true, text);
    ASSERT_GT(ownDerived, 0) << text;
    std::istringstream in(records, std::ios::binary);
    std::vector<int> read;
    for (int i = 0; i < 4; ++i)
        read.push_back(held.addFromBuffer(in, 0));
    // The first entry makes the id of a living data set look like a stored one. Without a
    // distinction between old and newly read data sets, the derived series would be moved to the
    // parent read[0].
    const std::vector<std::pair<int, int>> table{{own, read[0]}, {t, read[0]}, {a, read[1]}, {b, read[2]}, {c, read[3]}};
    EXPECT_TRUE(held.relinkParents(table, nullptr, true));
    std::string update;
    ASSERT_TRUE(held.updateData(ownDerived, update, nullptr)) << update;
    // A value of 21, which is 20 + 1, would show that the link had been moved. The 6 shows that
    // the old parent was kept.
    EXPECT_DOUBLE_EQ(6.0, held.data2D(ownDerived)->value(0).value());
    ASSERT_TRUE(held.updateData(read[3], update, nullptr)) << update;
    // The newly read chain is bound as usual: three additions to 20 give 23.
    EXPECT_DOUBLE_EQ(23.0, held.data2D(read[3])->value(0).value());
}
TEST(DataManagerBuffers, DamagedBuffersAddNothing) {
    DataManager m;
    Dim2DOutp s;
    data_files_test::fillSeries(s, {0, 1, 2}, {1, 2, 3});
    const std::string good = serialized(s);
    // cut anywhere
    for (std::size_t n = 0; n < good.size(); n += 7) {
        // Each cut drops the end of the record at another place, in steps of seven bytes from the
        // empty buffer on, so that it falls inside different fields.
        std::istringstream in(good.substr(0, n), std::ios::binary);
        EXPECT_EQ(0, m.addFromBuffer(in, 0)) << n;
    }
    EXPECT_TRUE(m.isEmpty());
    // a point count far beyond the bytes left
    std::string huge = good;
    std::ostringstream head(std::ios::binary);
    s.header().serialize(head);
    // The offset follows the record from its start: four bytes, the header, then name and source
    // text, each with a four-byte length before it. A change to the record's layout has to be
    // repeated here, or the wrong bytes are overwritten.
    const std::size_t countAt = 4 + head.str().size() + 4 + s.name().size() + 4 + s.sourceText().size();
    // This is the largest 32-bit signed number. A reader that set aside memory by this count
    // before comparing it with the bytes left would ask for more than two thousand million points.
    const std::int32_t big = 0x7fffffff;
    huge.replace(countAt, 4, reinterpret_cast<const char *>(&big), 4);
    std::istringstream in(huge, std::ios::binary);
    EXPECT_EQ(0, m.addFromBuffer(in, 0));
    EXPECT_TRUE(m.isEmpty());
    std::istringstream whole(good, std::ios::binary);
    // The untouched record is accepted, so the refusals above are due to the damage alone.
    EXPECT_GT(m.addFromBuffer(whole, 0), 0);
}

// --- derived data sets and isopleths -----------------------------------------------

TEST(DataManagerDerived, RefusalsAddNothing) {
    DataManager m;
    std::string text;
    const int t = m.addFromArrays(vec("h", {0, 1, 2}), vec("C", {20, 20, 20}), "T", text);
    const int rh = m.addFromArrays(vec("h", {0, 1, 2}), vec("%", {80, 90, 95}), "RH", text);
    m.data(t)->setName("T");
    m.data(rh)->setName("RH");
    const ZBL::Parameter begin("", 0, ZBL::Unit("h")), end("", 2, ZBL::Unit("h"));
    // These models are refused, while 0 is accepted further down and 7 in the buffer test. The
    // text is emptied for each pass so that it cannot come from the pass before.
    for (int model : {1, 2, 8}) {
        text.clear();
        EXPECT_EQ(-1, m.addCalcTwo2D(t, rh, begin, end, ZBL::Parameter("", 1, ZBL::Unit("h")), model, text));
        EXPECT_EQ("No valid calculation model", text);
    }
    EXPECT_EQ(-1, m.addCalcTwo2D(t, 999, begin, end, begin, 0, text));
    EXPECT_EQ("Parent data IDs not valid", text);
    EXPECT_EQ(-1, m.addCalcOne2D(t, 3, 0.2, text));
    EXPECT_EQ("No valid calculation model", text);
    EXPECT_EQ(-1, m.addCalcOne2D(999, 2, 0.2, text));
    EXPECT_EQ("Parent data ID not valid", text);
    // Statistics make three data sets at once, so a refusal gives -1 three times; a series has no
    // second axis to work over.
    EXPECT_EQ((std::array<int, 3>{{-1, -1, -1}}), m.addStatisticsFromDim3D(t));
    EXPECT_EQ(-1, m.addMouldIndex(t, 999, begin, end, 1, 1, 4.0, text));
    EXPECT_EQ("Parent data IDs not valid", text);
    EXPECT_EQ(-1, m.addCalcFromDim2D(999, morvena_data::Calculate::Plus, 1, true, text));
    EXPECT_EQ("Parent not valid.", text);
    EXPECT_EQ(-1, m.addFromMultipleDim2D({t, 999}, {morvena_data::Calculate::Plus}, text));
    EXPECT_EQ("parent not valid", text);
    // After all these refusals the manager still holds just the two parents, so no half-made data
    // set was left in it.
    EXPECT_EQ(2u, m.count());

    const int mould = m.addMouldIndex(t, rh, begin, end, 1, 1, 4.0, text);
    ASSERT_GT(mould, 0) << text;
    // The name of a data set with two parents is the names joined without a gap, "T" and "RH".
    EXPECT_EQ("TRH", m.data(mould)->name());
    const int wood = m.addWoodDegradation(t, rh, begin, end, ZBL::Parameter("", 1, ZBL::Unit("h")), 0, text);
    ASSERT_GT(wood, 0) << text;
    EXPECT_EQ("TRH", m.data(wood)->name());
    // the rebuilds of the parents that the derivations ran kept their names
    EXPECT_EQ("T", m.data(t)->name());
    const int join = m.addCalcTwo2D(t, rh, begin, end, ZBL::Parameter("", 1, ZBL::Unit("h")), 0, text);
    ASSERT_GT(join, 0) << text;
    // Model 0 joins the two series point by point: the first parent gives x and the second the
    // value, so index 1 holds 20 and 90.
    EXPECT_DOUBLE_EQ(20, m.data2D(join)->xValueAsDouble(1));
    EXPECT_DOUBLE_EQ(90, m.data2D(join)->valueAsDouble(1));
}

TEST(DataManagerDerived, CutsStatisticsAndFieldUpdates) {
    DataManager m;
    Dim3DOutp * p = new Dim3DOutp(0, 0);
    // The values run along the second axis first: 1, 2, 6 belong to the first time and 4, 5, 9 to
    // the second.
    data_files_test::fillProfile(*p, {0, 10}, {0.1, 0.2, 0.3}, {1, 2, 6, 4, 5, 9});
    const int pid = m.add(p);
    // The ids come in a fixed order, maximum, minimum and mean, and the checks below index them by
    // it.
    const std::array<int, 3> stats = m.addStatisticsFromDim3D(pid);
    ASSERT_GT(stats[0], 0);
    // over the first axis for every position: at 0.1 the values 1 and 4
    EXPECT_DOUBLE_EQ(4, m.data2D(stats[0])->valueAsDouble(0));      // maximum
    EXPECT_DOUBLE_EQ(1, m.data2D(stats[1])->valueAsDouble(0));      // minimum
    EXPECT_DOUBLE_EQ(2.5, m.data2D(stats[2])->valueAsDouble(0));    // mean
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(2, m.data(stats[i])->creator()->dataKind());
    // The cast is to a reference, so a creator of another class would throw and fail the test at
    // this line.
    EXPECT_EQ(10, dynamic_cast<morvena_data::DataCreator2DFromDim3D &>(*m.data(stats[0])->creator()).cutKind());
    EXPECT_EQ(-1, m.add2DFromDim3D(pid, 5, 0));
    // Index 2 takes the third position, with the values 6 and 9 over the two times.
    const int cut = m.add2DFromDim3D(pid, 2, 2);
    ASSERT_GT(cut, 0);
    EXPECT_DOUBLE_EQ(9, m.data2D(cut)->valueAsDouble(1));
    // The update turns the same data set to position 0, whose values are 1 and 4. Its id stays the
    // same, so whatever refers to the cut follows it.
    EXPECT_TRUE(m.update2DFromDim3D(pid, cut, 2, 0));
    EXPECT_DOUBLE_EQ(4, m.data2D(cut)->valueAsDouble(1));

    Dim4DOutp * f = new Dim4DOutp();
    data_files_test::fillField(*f, 3, 2, {0, 60});
    const int fid = m.add(f);
    const int line = m.addCutFromDim4D(fid, 6, 1, 1);
    ASSERT_GT(line, 0);
    morvena_data::CreatorBase * before = m.data(line)->creator();
    // The first value is noted to show that the refused update leaves the data as well as the
    // creator as they were.
    const double v0 = m.data2D(line)->valueAsDouble(0);
    EXPECT_FALSE(m.update2DFromDim4D(fid, line, 6, 0));
    EXPECT_EQ(before, m.data(line)->creator());
    EXPECT_DOUBLE_EQ(v0, m.data2D(line)->valueAsDouble(0));
    EXPECT_TRUE(m.update2DFromDim4D(fid, line, 8, 1));
    // An accepted update gives the data set another creator. The old pointer serves for the
    // comparison alone and must not be followed any more.
    EXPECT_NE(before, m.data(line)->creator());
    EXPECT_GT(m.add3DCutFromDim4D(fid, 5, 1), 0);
    // The two lists choose positions along the first and second axis; 0 and 2 are the outer ones
    // of the three along the second.
    const std::vector<unsigned> xs = {0, 1}, ys = {0, 2};
    EXPECT_GT(m.add3DCutFromDim3D(pid, &xs, &ys), 0);
}

TEST(DataManagerDerived, IsoplethsAreMadeOnceAndAgainAfterRemoval) {
    DataManager m;
    EXPECT_EQ(nullptr, m.isoplethData(0, 0));
    // numbers outside the tables name no curve (and touch no memory)
    for (const auto & c : std::vector<std::pair<int, int>>{{-1, 0}, {4, 0}, {9, 2}, {1, -1}, {1, 6}})
        EXPECT_EQ(nullptr, m.isoplethData(c.first, c.second)) << c.first << " " << c.second;
    EXPECT_EQ(0u, m.count());
    // The first call makes the curve and adds it to the manager, which owns it; a further call
    // gives the same pointer and adds nothing.
    Dim2DOutp * curve = m.isoplethData(1, 0);
    ASSERT_NE(nullptr, curve);
    EXPECT_EQ(curve, m.isoplethData(1, 0));
    EXPECT_EQ("Germination within 1 day with heavily polluted surface", curve->name());
    EXPECT_EQ(97u, curve->size());
    EXPECT_DOUBLE_EQ(6.0, curve->xValueAsDouble(0));
    EXPECT_DOUBLE_EQ(99.998, curve->valueAsDouble(0));
    EXPECT_EQ("C", curve->header().xUnit().name());
    EXPECT_EQ(1u, m.count());
    // The variable of the base class is needed because remove takes its argument by reference. It
    // sets only this one to null, so curve must not be used from here on.
    DimOutp * gone = curve;
    m.remove(gone);
    // The manager must notice that its curve is gone; a remembered pointer would now lead to
    // deleted memory. The addresses are not compared, since the new object may lie where the old
    // one was.
    Dim2DOutp * again = m.isoplethData(1, 0);
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(97u, again->size());
    EXPECT_EQ(1u, m.count());
}

TEST(DataManagerConcurrency, RemovalWaitsForARunningUpdate) {
    DataManager m;
    std::string text;
    // The series is long so that one smoothing takes some time and the removal has a fair chance
    // of meeting an update in progress.
    std::vector<double> t(2000), y(2000);
    for (std::size_t i = 0; i < t.size(); ++i) {
        t[i] = static_cast<double>(i);
        y[i] = std::sin(0.01 * static_cast<double>(i));
    }
    const int source = m.addFromArrays(vec("h", t), vec("C", y), "S", text);
    const int smooth = m.addCalcOne2D(source, 2, 0.3, text);
    ASSERT_GT(smooth, 0) << text;
    std::atomic<bool> stop(false);
    std::atomic<int> updates(0);
    // The thread has its own message text, because the main thread uses the other one. Updates
    // with an id already removed must simply fail, as the loop goes on after both removals.
    std::thread worker([&] {
        std::string message;
        while (!stop) {
            m.updateData(smooth, message, nullptr);
            m.updateData(source, message, nullptr);
            ++updates;
        }
    });
    // Waiting for three passes makes sure the thread is running before anything is removed.
    while (updates < 3)
        std::this_thread::yield();
    // The parent goes first, so the thread may still try to update a smoothing whose source is
    // gone.
    EXPECT_EQ(1, m.removeById(source));
    EXPECT_EQ(1, m.removeById(smooth));
    stop = true;
    // The thread uses the manager, so it has to end before the manager is looked at and destroyed.
    worker.join();
    EXPECT_TRUE(m.isEmpty());
}

// --- the approximation data set ------------------------------------------------------

TEST(ApproxiOutp, ConstructionChecksAndModelValues) {
    Dim2DOutp s;
    data_files_test::fillSeries(s, {0, 1, 2, 3, 4}, {2, 5, 8, 11, 14});
    struct Case { int kind; std::size_t parameterCount; std::size_t weightCount; const char * error; };
    // Model 1 takes two parameters, so three are refused; 0 and 8 are no models; model 7 does not
    // accept two. The series has five points, and four weights are too few for it.
    const Case cases[] = {
        {1, 3, 5, "Too less or wrong parameters"},
        {8, 2, 5, "Wrong function"},
        {0, 2, 5, "Wrong function"},
        {1, 2, 4, "Too less weight values"},
        {7, 2, 5, "Too less or wrong parameters"},
    };
    for (const Case & c : cases) {
        try {
            ApproxiOutp a(s, c.kind, parameters(std::vector<double>(c.parameterCount, 1.0)),
                          std::vector<double>(c.weightCount, 1.0));
            // This line is reached only if the constructor accepted the input, and the text then
            // tells which case it was.
            ADD_FAILURE() << c.error;
        }
        catch (ApproxiOutp::ParameterError & e) {
            EXPECT_STREQ(c.error, e.what());
        }
    }
    // For model 3 the number of parameters sets the degree: six of them make a polynomial of
    // degree five.
    ApproxiOutp poly(s, 3, parameters({1, 0, 0, 0, 0, 1}), std::vector<double>(5, 1.0));
    EXPECT_DOUBLE_EQ(1 + 32, poly.approxValues()[2].value());       // 1 + 2^5

    ApproxiOutp line(s, 1, parameters({2, 3}), {1, 1, 2, 1, 1});
    EXPECT_EQ(5, line.outputType());
    EXPECT_EQ("LinReg", line.header().value(DimHeader::APPROXIMATION_KIND));
    // The count is stored with a blank before it, so a comparison with "2" would fail.
    EXPECT_EQ(" 2", line.header().value(DimHeader::APPRO_NUM_PARAM));
    DimValue p[4];
    ASSERT_TRUE(line.point(2, p));
    // The four places are time, value, model value and weight. At x = 2 the line gives 2 + 3 * 2 =
    // 8, and the third weight is 2.
    EXPECT_DOUBLE_EQ(8, p[2].value());
    EXPECT_DOUBLE_EQ(2, p[3].value());
    DimValue t, v, model, w;
    // An index past the last point gives false, leaves the time without a value and sets the
    // weight to 1.
    EXPECT_FALSE(line.approximationPoint(9, t, v, model, w));
    EXPECT_DOUBLE_EQ(1.0, w.value());
    EXPECT_FALSE(t.isValid());

    // from arrays: the creator keeps the units
    ApproxiOutp fromArrays(vec("h", {0, 1}), vec("C", {1, 2}), 1, parameters({1, 1}), {1, 1}, "fit");
    EXPECT_EQ(1, fromArrays.creator()->arrayKind());
    EXPECT_EQ("fit", fromArrays.name());
}

TEST(ApproxiOutp, TextFileReadsAndSampledCurve) {
    TempFolder folder("approx");
    Dim2DOutp s;
    data_files_test::fillSeries(s, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {2, 5, 8, 11, 14, 17, 20, 23, 26, 29, 32});
    // The eleven points lie on 2 + 3 * x, so value and model value agree in each line of the file;
    // the first line is "0 2 2 0.5".
    ApproxiOutp a(s, 1, parameters({2, 3}), std::vector<double>(11, 0.5));
    ASSERT_EQ(1, a.writeApproximationFile(folder.file("a.dat")));

    ApproxiOutp back;
    RecordingNotification note;
    ASSERT_EQ(0, back.readFile(folder.file("a.dat"), &note));
    // Eleven points bring eleven reports, from 0 to 1000 in steps of 100. The first message has
    // kind 1 and the last kind 3.
    EXPECT_EQ((std::vector<double>{0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}), note.values);
    EXPECT_EQ(1, note.messages.front().first);
    EXPECT_EQ("Read Approxi-Data", note.messages.front().second);
    EXPECT_EQ(3, note.messages.back().first);
    EXPECT_EQ(11u, back.size());
    EXPECT_DOUBLE_EQ(0.5, back.weights()[10].value());
    EXPECT_DOUBLE_EQ(32, back.approxValues()[10].value());
    EXPECT_EQ(1, back.creator()->fileKind());
    EXPECT_EQ(folder.file("a.dat"), back.name());

    // damaged bodies and heads
    const std::string text = contents(folder.file("a.dat"));
    // The search gives the start of the body, which the cases below use both to change the first
    // line and to cut the head off behind itself.
    const std::size_t body = text.find("0 2 2 0.5");
    ASSERT_NE(std::string::npos, body);
    std::string nanModel = text;
    // The nine characters of the first line are exchanged and its line end stays, so the damage is
    // limited to one column, here the model value.
    nanModel.replace(body, 9, "0 2 NaN 0.5");
    EXPECT_EQ(5, back.readFile(folder.write("m.dat", nanModel), nullptr));
    std::string badTime = text;
    badTime.replace(body, 9, "x 2 2 0.5");
    EXPECT_EQ(6, back.readFile(folder.write("t.dat", badTime), nullptr));
    std::string noKind = text;
    const std::size_t kindLine = noKind.find("ApproximationKind");
    noKind.replace(kindLine, std::string("ApproximationKind= LinReg").size(), "ApproximationKind= Nothing");
    EXPECT_EQ(14, back.readFile(folder.write("k.dat", noKind), nullptr));
    // Only the head is left, with no line of values after it. Each kind of damage has its own
    // code, which tells the caller where reading stopped.
    EXPECT_EQ(10, back.readFile(folder.write("h.dat", text.substr(0, body)), nullptr));
    ASSERT_EQ(1, s.write(folder.file("plain.dat")));
    // A plain series file is readable in itself but has no approximation in its head, and this is
    // told apart from a damaged one by code 1.
    EXPECT_EQ(1, back.readFile(folder.file("plain.dat"), nullptr));

    // written as a plain series: 200 model points over the selected times
    ASSERT_EQ(1, a.write(folder.file("curve.dat")));
    Dim2DOutp curve;
    ASSERT_EQ(0, curve.readQ4(folder.file("curve.dat")));
    ASSERT_EQ(200u, curve.size());
    EXPECT_DOUBLE_EQ(0, curve.xValueAsDouble(0));
    // 200 points over the range 0 to 10 have 199 steps between them, so the second lies at 10 /
    // 199, about 0.05025. The model there is about 2.1508; the tolerances allow for the digits of
    // the text file.
    EXPECT_NEAR(10.0 / 199, curve.xValueAsDouble(1), 1e-5);
    EXPECT_DOUBLE_EQ(10, curve.xValueAsDouble(199));
    EXPECT_NEAR(2 + 3 * 10.0 / 199, curve.valueAsDouble(1), 1e-4);
}

TEST(ApproxiOutp, BinaryFormRoundTripAndDamage) {
    Dim2DOutp s;
    data_files_test::fillSeries(s, {1, 2, 3}, {1, 2, 3});
    // One value is taken away so that the binary form has to carry a missing value too.
    s.setValue(1, DimValue(), ZBL::Unit());
    ApproxiOutp a(s, 4, parameters({1, 2, 0.5, 0.1}), {1, 2, 3});
    // The reserved number and the chart index are set to values other than the initial ones, so
    // that a field left out on writing or reading is noticed.
    a.setReserved(17);
    a.addChartIndex(4);
    const std::string form = serialized(a);
    ApproxiOutp back(DimHeader{});
    {
        std::istringstream in(form, std::ios::binary);
        back.deserialize(in, 320, HeaderInformation(), nullptr);
    }
    // Equality covers the content. Writing the copy again and comparing the bytes, as done below,
    // also catches fields read in the wrong form or order.
    EXPECT_TRUE(back.isEqual(a));
    EXPECT_FALSE(back.values()[1].isValid());
    EXPECT_EQ(17, back.reserved());
    EXPECT_EQ(4, back.modelKind());
    EXPECT_EQ(4u, back.parameters().size());
    EXPECT_DOUBLE_EQ(0.1, back.parameters()[3].value);
    EXPECT_EQ(form, serialized(back));

    // version 8 is no approximation form
    std::string v8 = form;
    const std::int32_t eight = 8;
    // The record starts with its version as four bytes in the machine's own order, so these can be
    // overwritten in place without moving the rest.
    v8.replace(0, 4, reinterpret_cast<const char *>(&eight), 4);
    std::istringstream in8(v8, std::ios::binary);
    EXPECT_THROW(back.deserialize(in8, 320, HeaderInformation(), nullptr), ApproxiOutp::OutpReadError);
    // cut anywhere, or a parameter count beyond the bytes left: an error
    for (std::size_t n = 4; n < form.size(); n += 5) {
        // A failed read may leave the object half filled, so every cut gets a new one.
        ApproxiOutp damaged(DimHeader{});
        std::istringstream in(form.substr(0, n), std::ios::binary);
        // The kind of exception is left open, because a cut may hit any field; it just must not
        // pass for a complete record.
        EXPECT_ANY_THROW(damaged.deserialize(in, 320, HeaderInformation(), nullptr)) << n;
    }
    // through the manager: an approximation comes back as one
    DataManager m;
    std::istringstream whole(form, std::ios::binary);
    // The manager tells from the record which class to make, so the same call serves for series
    // and for approximations.
    EXPECT_NE(nullptr, m.dataApproximation(m.addFromBuffer(whole, 0)));
}
