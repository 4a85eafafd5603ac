// Damaged result files: cut, overwritten and miscounted input must give
// clear errors, never a crash or a read past a buffer. This file is also
// built with AddressSanitizer (ctest label "asan").

#include "ResultTestSupport.h"

#include <stdexcept>

#include "results/Morvena5BinaryPrimitives.h"

using namespace MORVENA5_OUTPUT_FILE_FILTERS;
using namespace result_test;

namespace {

std::string validBinaryFile() {
    Morvena5OutputData w = makeFieldRecord();
    w.m_binary = true;
    std::ostringstream out(std::ios::binary);
    std::string err;
    EXPECT_TRUE(w.write(out, err)) << err;
    return out.str();
}

std::string validTextFile() {
    Morvena5OutputData w = makeFieldRecord();
    std::ostringstream out;
    std::string err;
    EXPECT_TRUE(w.write(out, err)) << err;
    return out.str();
}

/// Outcome of reading one damaged file.
struct Outcome {
    bool ok = false;
    bool threw = false;
    std::string error;
};

/// Reads \a path and checks what must hold whatever the damage: only
/// standard exceptions, an error text with every failure that is not an
/// exception, and times paired with records.
Outcome readChecked(const std::string & path, bool cStyle, bool headerOnly = false) {
    Outcome o;
    Morvena5OutputData d;
    try {
        o.ok = d.read(path, headerOnly, o.error, true, nullptr, cStyle);
    }
    catch (const std::runtime_error & ex) {
        o.threw = true;
        o.error = ex.what();
    }
    EXPECT_FALSE(o.error.empty() && !o.ok) << "a failure without a text";
    if (o.ok) {
        EXPECT_EQ(d.m_timePoints.size(), d.m_values.size());
        if (d.m_binary) {
            for (const std::vector<double> & r : d.m_values)
                EXPECT_EQ(r.size(), d.m_nums.size());
        }
    }
    return o;
}

/// Deterministic pseudo-random numbers.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    std::uint32_t next() {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(m_state >> 33);
    }
    std::size_t below(std::size_t n) { return n == 0 ? 0 : next() % n; }

private:
    std::uint64_t m_state;
};

/// Offset of the data records in a binary file written from makeFieldRecord().
std::size_t binaryDataStart(const std::string & file) {
    return file.size() - 3 * 4 * 8;
}

} // namespace

TEST(CorruptBinary, TheSanitizerProgramIsBuiltWithItsSanitizer) {
    // the checks of this file under AddressSanitizer mean nothing in a
    // program that was built without it
#if defined(MORVENA_SANITIZER_ASAN) && !defined(__SANITIZE_ADDRESS__)
    FAIL() << "the AddressSanitizer program was built without AddressSanitizer";
#endif
}

TEST(CorruptBinary, CutAtEveryByte) {
    TempDir dir;
    const std::string file = validBinaryFile();
    const std::size_t dataStart = binaryDataStart(file);
    const std::string path = dir.file("cut.out");
    for (std::size_t cut = 0; cut <= file.size(); ++cut) {
        { std::ofstream out(path, std::ios::binary); out << file.substr(0, cut); }
        Outcome o = readChecked(path, false);
        if (cut < dataStart) {
            EXPECT_FALSE(o.ok) << "cut at " << cut;
        }
        else {
            // inside the records: a cut time ends the section, a cut record is reported
            std::size_t inRecords = (cut - dataStart) % 32;
            bool expectOk = cut >= dataStart + 32 && inRecords < 8;
            EXPECT_EQ(o.ok, expectOk) << "cut at " << cut << ": " << o.error;
            if (inRecords >= 8) {
                EXPECT_EQ(o.error.find("Corrupt binary data! Got enough data for"), 0u) << o.error;
            }
        }
        EXPECT_FALSE(o.threw) << "cut at " << cut << ": " << o.error;
    }
}

TEST(CorruptBinary, RandomlyOverwrittenBytes) {
    TempDir dir;
    const std::string file = validBinaryFile();
    const std::size_t dataStart = binaryDataStart(file);
    const std::string path = dir.file("noise.out");
    Random rnd(20240611);
    int failures = 0, exceptions = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string damaged = file;
        std::size_t hits = 1 + rnd.below(3);
        for (std::size_t k = 0; k < hits; ++k) {
            // damage the header and the geometry; the records carry no structure
            std::size_t at = 40 + rnd.below(dataStart - 40);
            damaged[at] = static_cast<char>(rnd.next() & 0xFF);
        }
        { std::ofstream out(path, std::ios::binary); out << damaged; }
        Outcome o = readChecked(path, false);
        failures += o.ok ? 0 : 1;
        exceptions += o.threw ? 1 : 0;
    }
    EXPECT_GT(failures, 100) << "the damage is noticed";
    EXPECT_GT(exceptions, 0) << "bad counts are among the damage";
}

TEST(CorruptBinary, BadCounts) {
    TempDir dir;
    // header fields up to the quantity string, with a string count of \a count
    auto header = [](std::int32_t count) {
        Bytes b;
        b.raw("# Morvena 5 Output file - binary 5.0").zeros(4).i32(0).str("/p.qpj").i32(0);
        b.i32(count).raw("Temperature").u8(0);
        return b;
    };
    struct Case { const char * name; std::string content; std::string error; bool exception; };
    std::vector<Case> cases;
    cases.push_back({ "string count 0", header(0).data(), "[read_string]  Currupt string data!", true });
    cases.push_back({ "string count -5", header(-5).data(), "[read_string]  Currupt string data!", true });
    cases.push_back({ "string count 2000000000", header(2000000000).data(), "[read_string]  Currupt string data!", true });
    // a string count that runs past the end of the file
    cases.push_back({ "string count beyond the file", header(90000).data(),
                      "[Morvena5OutputData::readBinaryHeader]  Unexpected end of file in the binary header!", false });

    // the fields after the quantity, with counts of materials, element rows and numbers
    auto afterQuantity = [](Bytes b, std::int32_t materials, std::int32_t elements, std::int32_t nums) {
        b.i32(0).i32(0).str("C").str("h");
        Bytes g;
        g.i32(materials);
        if (materials == 1)
            g.i32(1).i32(0).str("m");
        g.i32(1).f64(0.1).i32(1).f64(0.1).i32(1).f64(1);
        g.i32(elements);
        if (elements == 1)
            g.i32(0).zeros(36);
        g.i32(0);
        b.i32(static_cast<std::int32_t>(g.size())).raw(g.data());
        b.i32(nums);
        if (nums == 1)
            b.i32(0);
        b.str("HDR_END");
        b.f64(0).f64(20);
        return b;
    };
    cases.push_back({ "material count 5000", afterQuantity(header(12), 5000, 1, 1).data(),
                      "Number of materials in materials table > 1000, binary file probably corrupt!", false });
    cases.push_back({ "element count 100001", afterQuantity(header(12), 1, 100001, 1).data(),
                      "[read_vector]  Currupt binary data!", true });
    cases.push_back({ "numbers count -1", afterQuantity(header(12), 1, 1, -1).data(),
                      "[read_vector]  Currupt binary data!", true });
    cases.push_back({ "the sane file", afterQuantity(header(12), 1, 1, 1).data(), "", false });

    for (const Case & c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.write("counts.out", c.content);
        Outcome o = readChecked(path, false);
        EXPECT_EQ(o.threw, c.exception);
        EXPECT_EQ(o.error.substr(0, c.error.size()), c.error);
        EXPECT_EQ(o.ok, c.error.empty());
    }
}

TEST(CorruptText, CutAtEveryByte) {
    TempDir dir;
    const std::string file = validTextFile();
    const std::string path = dir.file("cut.out");
    const std::size_t firstRecordEnd = file.find('\n', file.find("ELEMENTS = 0 1 2 \n\n") + 19);
    for (std::size_t cut = 0; cut <= file.size(); ++cut) {
        { std::ofstream out(path, std::ios::binary); out << file.substr(0, cut); }
        for (bool cStyle : { false, true }) {
            Outcome o = readChecked(path, cStyle);
            EXPECT_FALSE(o.threw) << cut << ": " << o.error;
            // a file cut after its first record's line end is one still being
            // written: it reads (a last line without line end is left out)
            if (cut > firstRecordEnd) {
                EXPECT_TRUE(o.ok) << cut << ": " << o.error;
            }
        }
    }
}

TEST(CorruptText, RandomlyOverwrittenCharacters) {
    TempDir dir;
    const std::string file = validTextFile();
    const std::string path = dir.file("noise.out");
    const char alphabet[] = "0123456789.-+eE #=\t\n\r\0xTABLESGRIDELEMENTS=";
    Random rnd(77);
    int failures = 0;
    for (int round = 0; round < 1500; ++round) {
        std::string damaged = file;
        std::size_t hits = 1 + rnd.below(4);
        for (std::size_t k = 0; k < hits; ++k)
            damaged[rnd.below(damaged.size())] = alphabet[rnd.below(sizeof(alphabet) - 1)];
        { std::ofstream out(path, std::ios::binary); out << damaged; }
        for (bool cStyle : { false, true }) {
            Outcome o = readChecked(path, cStyle);
            EXPECT_FALSE(o.threw) << o.error;
            failures += o.ok ? 0 : 1;
        }
    }
    EXPECT_GT(failures, 100);
}

TEST(CorruptText, GarbageLines) {
    TempDir dir;
    std::string good = validTextFile();
    struct Case { const char * name; std::string content; std::string error; };
    std::vector<Case> cases;
    std::string s;

    s = good;
    s.insert(s.find("TABLE  GRID"), "some garbage\n");
    cases.push_back({ "garbage in the material table is a material", s, "" });

    s = good;
    s.insert(s.find("TABLE  GRID\n") + 12, "x y z\n");
    cases.push_back({ "garbage as grid line", s, "Missing element widths in x direction!" });

    s = good;
    s.insert(s.find("TABLE  SIDES_GEOMETRY\n") + 22, "\x01\x02 binary\n");
    cases.push_back({ "garbage in the side table", s, "Currupt sides table!" });

    s = good;
    s.erase(s.find("ELEMENTS = "), 11);
    cases.push_back({ "no list line", s, "Failed to parse header and geometry section!" });

    s = good;
    s += std::string("5 \t1 2 \0 3\n", 11);
    cases.push_back({ "zero byte in a data line", s, "Invalid number" });

    s = good;
    s += "\x7f\xfe\xff\n";
    cases.push_back({ "bytes of no text", s, "Invalid number" });

    for (const Case & c : cases) {
        const std::string path = dir.write("garbage.out", c.content);
        for (bool cStyle : { false, true }) {
            SCOPED_TRACE(std::string(c.name) + (cStyle ? " (C-style)" : ""));
            Outcome o = readChecked(path, cStyle);
            EXPECT_FALSE(o.threw) << o.error;
            EXPECT_EQ(o.ok, c.error.empty()) << o.error;
            EXPECT_NE(o.error.find(c.error), std::string::npos) << o.error;
        }
    }
}

TEST(CorruptText, HugeHeaderLineAndBinaryWithoutLineFeed) {
    TempDir dir;
    // a first line of 1 MB without a line feed: looked at only in part
    std::string big = "# Morvena 5 Output file - binary 5.0" + std::string(1u << 20, 'x');
    Outcome o = readChecked(dir.write("big.out", big), false);
    EXPECT_FALSE(o.ok);

    std::string longLine = validTextFile();
    longLine.insert(longLine.find("# QUANTITY"), "# " + std::string(200000, 'q') + "\n");
    Outcome p = readChecked(dir.write("long.out", longLine), true);
    EXPECT_TRUE(p.ok) << p.error;
}
