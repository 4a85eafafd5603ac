// Result-file headers of a run and the creation of the result files: the
// headers read back through the result-file reader, the skipping of outputs
// whose balance equation is off, continued runs and the construction outline.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "base/Exception.h"
#include "base/MultiLanguageString.h"
#include "base/Path.h"
#include "base/StringUtils.h"
#include "model/MorDisc.h"
#include "model/MorOutputs.h"
#include "results/Morvena5OutputData.h"
#include "test_OutputSupport.h"
#include "tests/support/TempFolder.h"

using MORVENA::MorDisc;
using MORVENA::MorElement;
using MORVENA::MorInit;
using MORVENA::MorOutputFile;
using MORVENA::MorOutputFormat;
using MORVENA::MorOutputs;
using MORVENA::MorSide;
using MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData;
using outputs_test::Calculation;
using outputs_test::RecordingHandler;
using test_support::readFile;

namespace {

/*! A fresh folder below the system's temporary folder, removed with its
    files at the end. */
using TempDir = test_support::TempFolder;

// True for folders as well as files, which the outline test relies on when it asks for the results
// folder.
bool exists(const std::string & path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

MorDisc discOf(const std::vector<double> & dx, const std::vector<double> & dy, const char * z = "1 m",
               MorDisc::geometry_t geometry = MorDisc::PLANE2D)
{
    // The widths are turned into text such as "0.1 0.2 m" and parsed, so the grid is filled the
    // way a project's step lists are. The depth comes as a complete text with its unit; a null
    // pointer leaves it unset.
    MorDisc d;
    d.geometry = geometry;
    std::ostringstream xs, ys;
    for (double v : dx)
        xs << v << ' ';
    for (double v : dy)
        ys << v << ' ';
    d.xSteps.read(xs.str() + "m", true);
    d.ySteps.read(ys.str() + "m", true);
    if (z != nullptr)
        d.zSteps.read(z, true);
    return d;
}

/*! A material table of \a count rows: row i is "Material i" with the colour
    (i, 2i, 3i). */
std::vector<MorOutputs::OutputMaterial> materialTable(std::size_t count) {
    // The static list gives each row an address that stays valid after the return and is the same
    // in every table: row 0 of a table of two equals row 0 of a table of three. It also limits a
    // table to 2000 rows, as the index is not checked.
    static std::vector<int> identities(2000);
    std::vector<MorOutputs::OutputMaterial> table(count);
    for (std::size_t i = 0; i < count; ++i) {
        table[i].identity = &identities[i];
        table[i].name = "Material " + std::to_string(i + 1);
        // The modulo keeps long tables within the range of a colour channel. Row 100 gets (100,
        // 200, 44), since 300 % 256 is 44.
        table[i].color = ZBL::Color(static_cast<int>(i % 256), static_cast<int>((2 * i) % 256),
                                    static_cast<int>((3 * i) % 256), 255);
    }
    return table;
}

/*! Gives every element of \a calc the material of row \a row. */
void assignMaterial(Calculation & calc, const std::vector<MorOutputs::OutputMaterial> & table, std::size_t row) {
    // The address really points to an int of materialTable. It serves only to find the table row
    // by comparison and must not be dereferenced as a material.
    for (MorElement & e : calc.elements)
        e.material = reinterpret_cast<MORVENA::MaterialDescription *>(const_cast<void *>(table[row].identity));
}

/*! Writes the header of \a file into a file of \a dir and reads it back. */
Morvena5OutputData headerReadBack(const TempDir & dir, const MorOutputFile & file, const MorDisc & disc,
                                  const std::vector<MorOutputs::OutputMaterial> & materials,
                                  const Calculation & calc, std::string * raw = nullptr)
{
    const std::string path = dir.file("header.out");
    {
        // The inner block closes the stream, so the header is completely on disk before it is read
        // back. Opening it also empties the file, which lets one test write several headers under
        // the same name.
        std::ofstream out(path, std::ios::binary);
        MorOutputs::writeHeader(out, file, ZBL::Path("/projects/wall.qpj"), disc, materials, calc.elements,
                                calc.sides);
    }
    if (raw)
        *raw = readFile(path);
    Morvena5OutputData data;
    std::string errmsg;
    // An ASSERT cannot be used here, as it returns without a value. After a failed read the caller
    // therefore still goes on with whatever data holds.
    EXPECT_TRUE(data.read(path, true, errmsg, false)) << errmsg;
    return data;
}

// The result points into calc and to fmt, so both must outlive it and the element list must not be
// resized. The count must not exceed the number of elements.
MorOutputFile fieldOutput(MorOutputFormat * fmt, Calculation & calc, std::size_t count) {
    MorOutputFile f;
    f.name = "out.out";
    f.format = fmt;
    for (std::size_t i = 0; i < count; ++i)
        f.elements.push_back(&calc.elements[i]);
    return f;
}

} // namespace

TEST(OutputHeaderTest, FieldHeaderWithGeometryReadsBack) {
    TempDir dir;
    Calculation calc({0.1, 0.2, 0.3}, {0.5, 0.25});
    const MorDisc disc = discOf(calc.dx, calc.dy, "0.5 0.7 m");
    auto materials = materialTable(2);
    assignMaterial(calc, materials, 0);
    // Column 2 of row 1 is the last of the six elements, index 1 * 3 + 2 = 5. The geometry check
    // further down expects the second material for exactly this index.
    calc.element(2, 1).material = reinterpret_cast<MORVENA::MaterialDescription *>(
        const_cast<void *>(materials[1].identity));
    MorOutputFormat temp("t", MorOutputFormat::FIELD, MorOutputFormat::F_TEMPER, MorOutputFormat::ST_SINGLE,
                         MorOutputFormat::TT_NONE);
    temp.valueUnit = ZBL::Unit("C");
    temp.timeUnit = ZBL::Unit("h");
    // Only three of the six elements belong to the output, which lets the test tell the list of
    // output numbers from the geometry table.
    MorOutputFile file = fieldOutput(&temp, calc, 3);

    std::string raw;
    Morvena5OutputData data = headerReadBack(dir, file, disc, materials, calc, &raw);
    EXPECT_NE(std::string::npos, raw.find("# QUANTITY      = Temperature\n")) << raw;
    EXPECT_EQ(Morvena5OutputData::OT_FIELD, data.m_type);
    EXPECT_FALSE(data.m_binary);
    EXPECT_EQ("Temperature", data.m_quantity);
    EXPECT_EQ("C", data.m_valueUnit);
    EXPECT_EQ("h", data.m_timeUnit);
    EXPECT_EQ(std::vector<int>({0, 1, 2}), data.m_nums);

    ASSERT_EQ(2u, data.m_materials.size());
    // Materials are numbered from 1, while elements and sides are numbered from 0.
    EXPECT_EQ(1, data.m_materials[0].number);
    // the reader gives every word of a name followed by one blank
    EXPECT_EQ("Material 2 ", data.m_materials[1].name);
    EXPECT_EQ(materials[1].color.red, data.m_materials[1].color.red);
    EXPECT_EQ(materials[1].color.blue, data.m_materials[1].color.blue);

    EXPECT_EQ(calc.dx, data.m_grid.xWidths);
    EXPECT_EQ(calc.dy, data.m_grid.yWidths);
    // Only the first of the two depths given to the grid arrives in the header.
    EXPECT_EQ(std::vector<double>({0.5}), data.m_grid.zWidths);

    // the geometry covers the whole calculation, not only the output's range
    ASSERT_EQ(calc.elements.size(), data.m_elementGeometry.size());
    for (std::size_t i = 0; i < calc.elements.size(); ++i) {
        const auto & row = data.m_elementGeometry[i];
        EXPECT_EQ(static_cast<int>(i), row.number);
        // Coordinates went through text and are compared with a tolerance, unlike the column and
        // row indices below.
        EXPECT_NEAR(calc.elements[i].xCenter, row.x, 1e-9);
        EXPECT_NEAR(calc.elements[i].yCenter, row.y, 1e-9);
        EXPECT_EQ(calc.elements[i].x, row.i);
        EXPECT_EQ(calc.elements[i].y, row.j);
        EXPECT_EQ(i == 5 ? 2 : 1, row.material);
    }
    ASSERT_EQ(calc.sides.size(), data.m_sidesGeometry.size());
    for (std::size_t i = 0; i < calc.sides.size(); ++i) {
        const auto & row = data.m_sidesGeometry[i];
        EXPECT_EQ(static_cast<int>(i), row.number);
        EXPECT_NEAR(calc.sides[i].xCoord, row.x, 1e-9);
        EXPECT_NEAR(calc.sides[i].yCoord, row.y, 1e-9);
        EXPECT_EQ(calc.sides[i].x, row.i);
        EXPECT_EQ(calc.sides[i].y, row.j);
        // The reader stores the orientation the other way round from the side itself, hence the
        // negation.
        EXPECT_EQ(!calc.sides[i].horizontal, row.vertical);
    }
}

TEST(OutputHeaderTest, BinaryFluxHeaderCoversAllSides) {
    TempDir dir;
    // Twelve rows with 21 vertical sides make 252, and 13 lines with 20 horizontal sides make 260,
    // together 512. The output takes 500 of them, so the geometry table must be longer than the
    // list of numbers.
    Calculation calc(std::vector<double>(20, 0.05), std::vector<double>(12, 0.1));  // 512 sides
    const MorDisc disc = discOf(calc.dx, calc.dy);
    auto materials = materialTable(1);
    assignMaterial(calc, materials, 0);
    MorOutputFormat flux("q", MorOutputFormat::FLUX, MorOutputFormat::FX_HEATFLUX, MorOutputFormat::ST_SINGLE,
                         MorOutputFormat::TT_NONE);
    flux.binary = true;
    flux.valueUnit = ZBL::Unit("W/m2");
    MorOutputFile file;
    file.format = &flux;
    for (std::size_t i = 0; i < 500; ++i)
        file.sides.push_back(&calc.sides[i]);

    std::string raw;
    Morvena5OutputData data = headerReadBack(dir, file, disc, materials, calc, &raw);
    // The marker has to stand at the very start of the file. A text header begins with the same
    // words but without the binary part, as the next test shows.
    EXPECT_EQ(0u, raw.find("# Morvena 5 Output file - binary 5.0"));
    EXPECT_TRUE(data.m_binary);
    EXPECT_EQ(Morvena5OutputData::OT_FLUX, data.m_type);
    EXPECT_EQ("Heat flux (conduction)", data.m_quantity);
    EXPECT_EQ(500u, data.m_nums.size());
    EXPECT_EQ(499, data.m_nums.back());
    EXPECT_EQ(calc.sides.size(), data.m_sidesGeometry.size());
    EXPECT_EQ(calc.elements.size(), data.m_elementGeometry.size());
}

TEST(OutputHeaderTest, OneElementOrAReductionCarriesNoGeometry) {
    TempDir dir;
    Calculation calc({0.1, 0.2}, {0.5});
    const MorDisc disc = discOf(calc.dx, calc.dy);
    auto materials = materialTable(1);
    assignMaterial(calc, materials, 0);

    MorOutputFormat single("s", MorOutputFormat::FIELD, MorOutputFormat::F_RELHUM, MorOutputFormat::ST_SINGLE,
                           MorOutputFormat::TT_NONE);
    // Binary is requested on purpose. With a single value per output time the header must still
    // come out as text.
    single.binary = true;
    MorOutputFile one = fieldOutput(&single, calc, 1);
    std::string raw;
    Morvena5OutputData data = headerReadBack(dir, one, disc, materials, calc, &raw);
    EXPECT_FALSE(data.m_binary);
    EXPECT_EQ(0u, raw.find("# Morvena 5 Output file\n"));
    // With no geometry there is no element table either, only the line with the element's number,
    // and the reader has to cope with its absence.
    EXPECT_NE(std::string::npos, raw.find("ELEMENTS = 0 \n"));
    EXPECT_EQ(std::string::npos, raw.find("TABLE"));
    EXPECT_TRUE(data.m_elementGeometry.empty());
    EXPECT_EQ(std::vector<int>({0}), data.m_nums);

    MorOutputFormat mean("m", MorOutputFormat::FIELD, MorOutputFormat::F_RELHUM, MorOutputFormat::ST_MEAN,
                         MorOutputFormat::TT_NONE);
    mean.binary = true;
    // Two elements reduced to their mean again give one value per output time, so the same rule
    // applies. The header still names both elements that went into the mean.
    MorOutputFile both = fieldOutput(&mean, calc, 2);
    data = headerReadBack(dir, both, disc, materials, calc, &raw);
    EXPECT_FALSE(data.m_binary);
    EXPECT_EQ(std::string::npos, raw.find("TABLE"));
    EXPECT_EQ(std::vector<int>({0, 1}), data.m_nums);
}

TEST(OutputHeaderTest, ThicknessOfTheGrid) {
    TempDir dir;
    Calculation calc({0.1, 0.2}, {0.5});
    auto materials = materialTable(1);
    assignMaterial(calc, materials, 0);
    MorOutputFormat fmt("s", MorOutputFormat::FIELD, 0, MorOutputFormat::ST_SINGLE, MorOutputFormat::TT_NONE);
    MorOutputFile file = fieldOutput(&fmt, calc, 2);

    struct Case { const char * z; MorDisc::geometry_t geometry; double expected; };
    // The depth is the first z step, here 0.5 of "0.5 0.7 m". With rotational symmetry 0 is
    // written even though a z step is given.
    const Case cases[] = {
        {"0.5 0.7 m", MorDisc::PLANE2D, 0.5},
        {"0.5 m", MorDisc::RSYM, 0.0},
        {nullptr, MorDisc::PLANE2D, 1.0},   // no depth: 1 m, as in the calculation
    };
    for (const Case & c : cases) {
        Morvena5OutputData data = headerReadBack(dir, file, discOf(calc.dx, calc.dy, c.z, c.geometry), materials,
                                                 calc);
        // Stops before an empty list is indexed in the next check.
        ASSERT_EQ(1u, data.m_grid.zWidths.size());
        EXPECT_DOUBLE_EQ(c.expected, data.m_grid.zWidths[0]) << (c.z ? c.z : "none");
    }
}

TEST(OutputHeaderTest, ValueUnitsOfIntegrals) {
    const int FIELD = MorOutputFormat::FIELD, FLUX = MorOutputFormat::FLUX;
    const int SINGLE = MorOutputFormat::ST_SINGLE, SI = MorOutputFormat::ST_INTEGRAL, SM = MorOutputFormat::ST_MEAN;
    const int NONE = MorOutputFormat::TT_NONE, TI = MorOutputFormat::TT_INTEGRAL, TM = MorOutputFormat::TT_MEAN;
    struct Case { int type, space, time; const char * unit; const char * label; };
    // A space integral takes the area out of a flux, W/m2 to W, and a time integral takes out the
    // second, W/m2 to J/m2; both together give J. A mean leaves its part of the unit alone, so a
    // space mean with a time integral turns kg/m2s into kg/m2. Units that are not known, such as
    // mg/m2s, and types other than field and flux come back unchanged.
    const Case cases[] = {
        {FLUX, SI, NONE, "W/m2", "W"},      {FLUX, SINGLE, TI, "W/m2", "J/m2"}, {FLUX, SI, TI, "W/m2", "J"},
        {FLUX, SI, NONE, "kg/m2s", "kg/s"}, {FLUX, SM, TI, "kg/m2s", "kg/m2"},  {FLUX, SI, TI, "kg/m2s", "kg"},
        {FLUX, SI, TI, "J/m2s", "J"},       {FLUX, SI, TI, "m3/m2s", "m3/s"},   {FLUX, SM, TM, "W/m2", "W/m2"},
        {FLUX, SI, TI, "mg/m2s", "mg/m2s"},
        {FIELD, SINGLE, TI, "kg/m3", "kg/m3"}, {FIELD, SI, TI, "kg/m3s", "kg"}, {FIELD, SI, NONE, "kg", "kg"},
        {FIELD, SI, TI, "m3/m2s", "m3"},    {FIELD, SI, NONE, "J/m3", "J"},     {FIELD, SI, NONE, "mol/m3", "mol"},
        {FIELD, SI, NONE, "C", "C"},        {FIELD, SM, TM, "kg/m3", "kg/m3"},
        {2, SI, TI, "W/m2", "W/m2"},
    };
    for (const Case & c : cases)
        EXPECT_EQ(c.label, MorOutputs::headerValueUnit(c.type, c.space, c.time, c.unit))
            << c.type << ' ' << c.space << ' ' << c.time << ' ' << c.unit;
}

TEST(OutputHeaderTest, RefusedHeadersWriteNothing) {
    Calculation calc({0.1, 0.2}, {0.5});
    const MorDisc disc = discOf(calc.dx, calc.dy);
    MorOutputFormat fmt("s", MorOutputFormat::FIELD, 0, MorOutputFormat::ST_SINGLE, MorOutputFormat::TT_NONE);
    MorOutputFile file = fieldOutput(&fmt, calc, 2);
    const char * const MATERIAL_ERROR =
        "Error while writing element definitions, maybe wrong or uninitialised materials vector?";

    // the material of row 1000 is accepted, of row 1001 not
    auto table = materialTable(1001);
    // Row 999 counted from 0 is the thousandth material and the last one that is accepted.
    assignMaterial(calc, table, 999);
    std::ostringstream accepted;
    EXPECT_NO_THROW(MorOutputs::writeHeader(accepted, file, ZBL::Path("/p.qpj"), disc, table, calc.elements,
                                            calc.sides));
    EXPECT_FALSE(accepted.str().empty());

    assignMaterial(calc, table, 1000);
    std::ostringstream tooMany;
    try {
        MorOutputs::writeHeader(tooMany, file, ZBL::Path("/p.qpj"), disc, table, calc.elements, calc.sides);
        FAIL() << "no exception";
    }
    catch (ZBL::Exception & ex) {
        EXPECT_STREQ(MATERIAL_ERROR, ex.what());
        EXPECT_STREQ("[MorOutputs::writeHeader]", ex.location());
    }
    // The check has to come before any output: a refused header leaves the stream empty, so no
    // half-written header can end up in a result file.
    EXPECT_EQ("", tooMany.str());

    // a material that is not in the table at all
    auto small = materialTable(3);
    calc.elements[1].material = nullptr;
    assignMaterial(calc, small, 0);
    // Has to follow assignMaterial, which gives every element a material and would overwrite the
    // null pointer.
    calc.elements[1].material = nullptr;
    std::ostringstream missing;
    try {
        MorOutputs::writeHeader(missing, file, ZBL::Path("/p.qpj"), disc, small, calc.elements, calc.sides);
        FAIL() << "no exception";
    }
    catch (ZBL::Exception & ex) {
        EXPECT_STREQ(MATERIAL_ERROR, ex.what());
    }
    EXPECT_EQ("", missing.str());

    // neither field nor flux
    MorOutputFormat untyped("u", 2, 0, MorOutputFormat::ST_SINGLE, MorOutputFormat::TT_NONE);
    // Element 1 still has no material at this point. The error expected below is nevertheless the
    // one about the type, so the type has to be checked before the materials.
    file.format = &untyped;
    std::ostringstream refused;
    try {
        MorOutputs::writeHeader(refused, file, ZBL::Path("/p.qpj"), disc, small, calc.elements, calc.sides);
        FAIL() << "no exception";
    }
    catch (ZBL::Exception & ex) {
        EXPECT_STREQ("Output type (field or flux output) not specified.", ex.what());
        EXPECT_STREQ("[MorOutputs::writeHeader]", ex.location());
    }
    EXPECT_EQ("", refused.str());

    // without a format
    file.format = nullptr;
    // A missing format must end in an exception and not in the use of a null pointer.
    EXPECT_THROW(MorOutputs::writeHeader(refused, file, ZBL::Path("/p.qpj"), disc, small, calc.elements,
                                         calc.sides), ZBL::Exception);
}

TEST(OutputHeaderTest, UnknownQuantityIsLabelledUnknown) {
    TempDir dir;
    Calculation calc({0.1}, {0.5});
    auto materials = materialTable(1);
    assignMaterial(calc, materials, 0);
    // The number 48 stands for a quantity without a label. That is no reason to refuse the header:
    // it is written with a substitute name and stays readable.
    MorOutputFormat fmt("s", MorOutputFormat::FIELD, 48, MorOutputFormat::ST_MEAN, MorOutputFormat::TT_NONE);
    MorOutputFile file = fieldOutput(&fmt, calc, 1);
    Morvena5OutputData data = headerReadBack(dir, file, discOf(calc.dx, calc.dy), materials, calc);
    EXPECT_EQ("UNKNOWN", data.m_quantity);
}

// --- creation of the result files ------------------------------------------------

namespace {

/*! A run of a 2 x 1 construction (columns 0.1 m and 0.2 m, row 0.5 m) of
    one material, with the output folder in a temporary folder. */
struct RunSetup {
    // Declared first and so destroyed last: the folder outlives the streams and everything else
    // that refers to files in it.
    TempDir dir;
    // Two elements and seven sides, three of them vertical and four horizontal.
    Calculation calc{{0.1, 0.2}, {0.5}};
    MorDisc disc = discOf({0.1, 0.2}, {0.5});
    std::vector<MorOutputs::OutputMaterial> materials = materialTable(1);
    std::vector<MorOutputFormat> formats;
    std::vector<MorOutputFile> files;
    MorOutputs::ProjectData project;
    ZBL::ptr_list<std::ofstream> streams;

    RunSetup() {
        assignMaterial(calc, materials, 0);
        project.projectFile = ZBL::Path(dir.file("wall.qpj"));
        // The project points to the member of this same object. A copied setup would still refer
        // to the grid of the one it was copied from.
        project.disc = &disc;
        project.outputFolder = ZBL::Path("$(PROJECT_DIR)/wall.results");
        // Resolves the placeholder in the output folder, so that the folder of the project and the
        // one returned by results() are the same.
        project.placeholders["PROJECT_DIR"] = ZBL::Path(dir.path());
        // The folder has to be made here, because the initialisation does not create it. Without
        // it the construction outline is left out.
        mkdir(results().c_str(), 0755);
        // A twenty-first format would make the list move its contents and leave the format
        // pointers of all earlier files dangling.
        formats.reserve(20);    // the files point into the list
    }

    std::string results() const { return dir.file("wall.results"); }

    /*! Adds an output of a new format over all elements or all sides. */
    MorOutputFile & add(const std::string & name, int type, int quantity, int space = MorOutputFormat::ST_SINGLE,
                        bool binary = false)
    {
        formats.push_back(MorOutputFormat(name, type, quantity, space, MorOutputFormat::TT_NONE));
        formats.back().binary = binary;
        formats.back().timeUnit = ZBL::Unit("h");
        MorOutputFile f;
        f.name = name;
        // The file refers to the format in the list rather than to a copy. Tests can therefore
        // still change precision and number format through formats.back() after the call.
        f.format = &formats.back();
        f.path = ZBL::Path(results() + "/" + name);
        if (type == MorOutputFormat::FIELD)
            for (MorElement & e : calc.elements)
                f.elements.push_back(&e);
        else
            for (MorSide & s : calc.sides)
                f.sides.push_back(&s);
        files.push_back(f);
        // The list of files has no reserved space, so the next call of add may move its contents
        // and invalidate this reference.
        return files.back();
    }

    // With restart off, existing result files are written anew; with it on, they are continued and
    // only missing or empty ones get a header.
    void init(bool restart = false) {
        MorOutputs::initOutputFiles(files, project, materials, calc.elements, calc.sides, streams, restart);
    }

    /*! Closes all streams. */
    void close() { streams.clear(); }
};

} // namespace

TEST(OutputFilesTest, OutputsOfSwitchedOffEquationsAreSkipped) {
    RecordingHandler rec;
    RunSetup run;
    // Only the energy balance is switched on. Temperature and heat flux can be written, whereas
    // the moisture, ice and local error outputs cannot.
    run.project.balanceEquations.set(MorInit::BE_ENERGY);
    run.add("temper.out", MorOutputFormat::FIELD, MorOutputFormat::F_TEMPER);
    run.add("relhum.out", MorOutputFormat::FIELD, MorOutputFormat::F_RELHUM);
    run.add("heat.out", MorOutputFormat::FLUX, MorOutputFormat::FX_HEATFLUX);
    run.add("moist.out", MorOutputFormat::FLUX, MorOutputFormat::FX_MOISTFLUX);
    run.add("error.out", MorOutputFormat::FIELD, MorOutputFormat::F_LOCALERROR_U);
    run.add("ice.out", MorOutputFormat::FIELD, MorOutputFormat::F_FREEZE_THAW);
    run.init();

    std::vector<bool> open;
    for (std::ofstream * s : run.streams)
        open.push_back(s != nullptr);
    // A skipped output keeps its place as a null pointer. Stream i therefore always belongs to
    // file i, and whoever writes has to test for null first.
    EXPECT_EQ(std::vector<bool>({true, false, true, false, false, false}), open);
    EXPECT_TRUE(exists(run.results() + "/temper.out"));
    EXPECT_FALSE(exists(run.results() + "/relhum.out"));
    EXPECT_FALSE(exists(run.results() + "/error.out"));

    const auto * w = rec.find("      .Skipped output file '" + run.results() +
                              "/relhum.out' because required MOISTURE balance equation is not enabled.");
    ASSERT_NE(nullptr, w);
    EXPECT_EQ(ZBL::MSG_WARNING, w->type);
    EXPECT_EQ(-1, w->level);
    EXPECT_EQ("[MorOutputs::initOutputFiles]", w->functionId);
    EXPECT_NE(nullptr, rec.find("      .Skipped output file '" + run.results() +
                                "/moist.out' because required MOISTURE balance equation is not enabled."));
    // The local error output is skipped as well, but without any message, unlike the moisture and
    // ice outputs.
    EXPECT_EQ(nullptr, rec.findPart("error.out"));
    EXPECT_NE(nullptr, rec.find("      .Skipped output file '" + run.results() +
                                "/ice.out' because required ICE calculation is not enabled."));

    // ICE without MOISTURE is still not enough
    RecordingHandler rec2;
    // A second setup brings its own folder, so nothing left by the first run can influence the
    // checks.
    RunSetup iceOnly;
    iceOnly.project.balanceEquations.set(MorInit::BE_ICE);
    iceOnly.add("ice.out", MorOutputFormat::FIELD, MorOutputFormat::F_FREEZE_THAW);
    iceOnly.init();
    // The null entry shows that the ice output was skipped, although its own equation is switched
    // on.
    EXPECT_EQ(nullptr, iceOnly.streams.front());
    EXPECT_NE(nullptr, rec2.findPart("because required ICE calculation is not enabled."));
}

TEST(OutputFilesTest, NewRunWritesHeadersAndSetsTheNumberFormat) {
    RecordingHandler rec;
    RunSetup run;
    run.project.balanceEquations.set(MorInit::BE_ENERGY);
    // Asks for binary, but the mean over both elements is a single value, so the file is expected
    // in ASCII mode.
    MorOutputFile & text = run.add("text.out", MorOutputFormat::FIELD, MorOutputFormat::F_TEMPER,
                                   MorOutputFormat::ST_MEAN, true);
    // Takes effect on text.out, because its format is the last one added so far. This has to
    // happen before the next add.
    run.formats.back().precision = 4;
    run.formats.back().numberFormat = MorOutputFormat::NF_SCIENTIFIC;
    run.add("bin.out", MorOutputFormat::FIELD, MorOutputFormat::F_TEMPER, MorOutputFormat::ST_SINGLE, true);
    run.init();
    (void)text;

    EXPECT_NE(nullptr, rec.find("Creating output files\n"));
    EXPECT_NE(nullptr, rec.find("Creating file: text.out (ASCII mode)\n"));
    EXPECT_NE(nullptr, rec.find("Creating file: bin.out (binary mode)\n"));
    EXPECT_NE(nullptr, rec.find("      .Created output file '" + run.results() + "/bin.out'.\n"));

    std::ofstream * textStream = run.streams.at(0);
    ASSERT_NE(nullptr, textStream);
    // The text stream carries the settings of its format from the start, so whoever writes values
    // later need not set them again.
    EXPECT_EQ(4, textStream->precision());
    EXPECT_EQ(std::ios::scientific, textStream->flags() & std::ios::floatfield);
    std::ofstream * binStream = run.streams.at(1);
    // A binary stream keeps the defaults of the standard library: a precision of 6 and neither
    // fixed nor scientific notation.
    EXPECT_EQ(6, binStream->precision());
    EXPECT_EQ(std::ios::fmtflags(), binStream->flags() & std::ios::floatfield);
    // Closing flushes the buffers; the reader would otherwise find incomplete files.
    run.close();

    Morvena5OutputData data;
    std::string errmsg;
    ASSERT_TRUE(data.read(run.results() + "/bin.out", true, errmsg, false)) << errmsg;
    EXPECT_TRUE(data.m_binary);
    EXPECT_EQ(std::vector<int>({0, 1}), data.m_nums);
    ASSERT_TRUE(data.read(run.results() + "/text.out", true, errmsg, false)) << errmsg;
    EXPECT_FALSE(data.m_binary);

    // a second initialisation closes the first streams and starts afresh
    run.init();
    // Two and not four: the list is emptied before the new streams are added.
    EXPECT_EQ(2u, run.streams.size());
}

TEST(OutputFilesTest, PrecisionBeyondWhatADoubleHoldsIsBounded) {
    RecordingHandler rec;
    RunSetup run;
    run.project.balanceEquations.set(MorInit::BE_ENERGY);
    // The pair 100 and 101 lies on both sides of the bound, 12 is an ordinary value that must pass
    // unchanged, and the last one would ask for almost a billion digits per number.
    const int precisions[] = { 12, 100, 101, 999999990 };
    for (int p : precisions) {
        run.add("p" + std::to_string(p) + ".out", MorOutputFormat::FIELD, MorOutputFormat::F_TEMPER);
        run.formats.back().precision = p;
        run.formats.back().numberFormat = MorOutputFormat::NF_FIXED;
    }
    run.init();
    const std::streamsize expected[] = { 12, 100, 100, 100 };
    for (std::size_t i = 0; i < 4; ++i) {
        ASSERT_NE(nullptr, run.streams.at(i));
        EXPECT_EQ(expected[i], run.streams.at(i)->precision()) << precisions[i];
    }
    // the number is still written whole, with the digits the bound allows
    std::ostringstream out;
    // Takes over the bounded precision of the stream for which 999999990 had been asked, which is
    // now 100.
    out.precision(run.streams.at(3)->precision());
    out.setf(std::ios::fixed, std::ios::floatfield);
    ZBL::writeNumber(out, 0.5);
    // A precision of 100 in fixed notation gives 100 digits after the point: the 5 and 99 zeros.
    EXPECT_EQ("0." + std::string("5") + std::string(99, '0'), out.str());
    run.close();
}

TEST(OutputFilesTest, ContinuedRunAppendsAndCompletesMissingFiles) {
    RunSetup run;
    run.project.balanceEquations.set(MorInit::BE_ENERGY);
    run.add("a.out", MorOutputFormat::FIELD, MorOutputFormat::F_TEMPER);
    run.add("b.out", MorOutputFormat::FIELD, MorOutputFormat::F_ENERGY);
    run.add("c.out", MorOutputFormat::FIELD, MorOutputFormat::F_TEMPER, MorOutputFormat::ST_MEAN);
    run.init();
    *run.streams.at(0) << "record 1\n";
    run.close();
    // Holds the header and the first record, and is taken after closing so that both are on disk.
    // The continued run must keep exactly this text at the beginning.
    const std::string firstA = readFile(run.results() + "/a.out");
    // Prepares the two gaps: b.out is missing altogether, while c.out exists but has lost its
    // header. Looking only at whether a file exists would leave c.out unreadable.
    std::remove((run.results() + "/b.out").c_str());
    std::ofstream(run.results() + "/c.out", std::ios::trunc).close();   // empty file

    // Created only now, so the messages of the first run are not recorded and the expected one
    // must come from the continued run.
    RecordingHandler rec;
    run.init(true);
    *run.streams.at(0) << "record 2\n";
    // The appended record has to reach the disk before the files are compared.
    run.close();
    // appended, without a second header
    EXPECT_EQ(firstA + "record 2\n", readFile(run.results() + "/a.out"));
    // a file that had to be created, or was empty, gets its header
    EXPECT_NE(nullptr, rec.find("Output file '" + run.results() +
                                "/b.out' does not exist. Creating new file...\n"));
    Morvena5OutputData data;
    std::string errmsg;
    // A successful read proves that the header was written, since the file had been removed before
    // the second start.
    EXPECT_TRUE(data.read(run.results() + "/b.out", true, errmsg, false)) << errmsg;
    EXPECT_EQ("Internal energy density", data.m_quantity);
    EXPECT_TRUE(data.read(run.results() + "/c.out", true, errmsg, false)) << errmsg;
}

TEST(OutputFilesTest, FilesThatCannotBeCreatedStopTheRun) {
    RunSetup run;
    run.project.balanceEquations.set(MorInit::BE_ENERGY);
    run.add("a.out", MorOutputFormat::FIELD, MorOutputFormat::F_TEMPER);
    MorOutputFile & bad = run.add("b.out", MorOutputFormat::FIELD, MorOutputFormat::F_TEMPER);
    // The parent folder does not exist, so opening this file for writing fails. The change reaches
    // the list directly, because bad refers to the entry in it.
    bad.path = ZBL::Path(run.dir.file("no such folder/b.out"));
    try {
        run.init();
        FAIL() << "no exception";
    }
    catch (ZBL::Exception & ex) {
        EXPECT_EQ("Error creating output file '" + run.dir.file("no such folder/b.out") + "'!",
                  std::string(ex.what()));
        EXPECT_STREQ("[MorOutputs::initOutputFiles]", ex.location());
    }
    // The failed file has an entry as well, so the number of streams does not tell how many files
    // were really opened.
    EXPECT_EQ(2u, run.streams.size());
    EXPECT_NE(nullptr, run.streams.at(0));
    EXPECT_FALSE(exists(run.results() + "/a.out")) << "a file made for the failed start is removed again";

    // every file is opened before any is emptied: the results of an earlier
    // run stay whole when one file cannot be written
    RunSetup again;
    again.project.balanceEquations.set(MorInit::BE_ENERGY);
    again.add("a.out", MorOutputFormat::FIELD, MorOutputFormat::F_TEMPER);
    again.add("b.out", MorOutputFormat::FIELD, MorOutputFormat::F_TEMPER);
    again.add("c.out", MorOutputFormat::FIELD, MorOutputFormat::F_TEMPER);
    // The temporary stream is closed at the end of the statement, so the earlier results are on
    // disk before the run starts.
    std::ofstream(again.results() + "/a.out", std::ios::binary) << "earlier results\n";
    // A folder with the name of the result file makes opening fail while the paths before and
    // after it could be written. The failure thus falls between a.out and c.out.
    mkdir((again.results() + "/b.out").c_str(), 0755);     // cannot be opened as a file
    EXPECT_THROW(again.init(), ZBL::Exception);
    std::ifstream earlier(again.results() + "/a.out", std::ios::binary);
    std::string line;
    // One line is enough: an emptied file would give an empty line, and a new header would start
    // with other words.
    std::getline(earlier, line);
    EXPECT_EQ(line, "earlier results");
    // The file after the failing one must not be left behind either.
    EXPECT_FALSE(exists(again.results() + "/c.out"));

    // a name that leads out of the output folder is refused
    RunSetup escape;
    escape.project.balanceEquations.set(MorInit::BE_ENERGY);
    // The path leads to the folder that holds wall.results. That folder exists and can be written
    // to, so a missing folder cannot be what stops the run.
    escape.add("../evil.out", MorOutputFormat::FIELD, MorOutputFormat::F_TEMPER);
    EXPECT_THROW(escape.init(), ZBL::Exception);
    EXPECT_FALSE(exists(escape.dir.file("evil.out")));
}

TEST(OutputFilesTest, ConstructionOutline) {
    RunSetup run;
    run.project.balanceEquations.set(MorInit::BE_ENERGY);
    // No output has been added: the outline is written even for a run without result files.
    run.init();
    // A horizontal side is written as its start and end in x, its y and a 0; a vertical one as its
    // upper and lower y, its x and a 1. The line "0.1 0.3 0.5 0" is the top edge of the right
    // column. The side at x = 0.1 is absent, because both of its neighbours have the same
    // material.
    EXPECT_EQ("0 0.1 0.5 0\n"
              "0.1 0.3 0.5 0\n"
              "0 0.1 0 0\n"
              "0.1 0.3 0 0\n"
              "0.5 0 0 1\n"
              "0.5 0 0.3 1\n"
              "\n",
              readFile(run.results() + "/constr.txt"));

    // a second material in the right column: the inner side becomes an outline too
    auto two = materialTable(2);
    // Row 0 has the same address here as in the one-row table it replaces. The table has to be
    // exchanged all the same, because the second material would otherwise not be found.
    run.materials = two;
    assignMaterial(run.calc, two, 0);
    run.calc.element(1, 0).material =
        reinterpret_cast<MORVENA::MaterialDescription *>(const_cast<void *>(two[1].identity));
    run.init();
    // The inner side at x = 0.1 now separates two materials, so it appears with the full height
    // from 0.5 to 0.
    EXPECT_NE(std::string::npos, readFile(run.results() + "/constr.txt").find("0.5 0 0.1 1\n"));

    // without the output folder there is no outline and no message
    RecordingHandler rec;
    RunSetup noFolder;
    // The quotes keep a path with blanks together as one argument. The setup has made this folder
    // itself, below its own temporary folder.
    std::system(("rm -rf '" + noFolder.results() + "'").c_str());
    noFolder.init();
    // The initialisation must not create the folder on its own.
    EXPECT_FALSE(exists(noFolder.results()));
    for (const auto & e : rec.entries)
        EXPECT_NE(ZBL::MSG_WARNING, e.type) << e.text;
}

TEST(OutputFilesTest, LastRowEdgeIsExactlyZero) {
    // (0.1 + 0.2) - 0.1 - 0.2 is not 0 in floating point; the outline's bottom edge is
    RunSetup run;
    Calculation tall({0.1}, {0.1, 0.2});
    // Assigned to the existing member, so the pointer that the project holds now leads to the new
    // grid.
    run.disc = discOf({0.1}, {0.1, 0.2});
    assignMaterial(tall, run.materials, 0);
    // Called directly, because init would pass the two-column calculation of the setup, which does
    // not fit the new grid. The list of files is empty, as only the outline matters.
    MorOutputs::initOutputFiles({}, run.project, run.materials, tall.elements, tall.sides, run.streams, false);
    // Rows are taken from the top, 0.3 - 0.1 - 0.2. In doubles this leaves about 2.8e-17, which
    // would be printed in place of the 0 that is expected as the lower end.
    const std::string text = readFile(run.results() + "/constr.txt");
    // the vertical sides of the lower row end at exactly 0
    EXPECT_NE(std::string::npos, text.find("0.2 0 0 1\n")) << text;
    EXPECT_NE(std::string::npos, text.find("0 0.1 0 0\n")) << text;
}

TEST(OutputFilesTest, ProjectAndMaterialListFormsOfTheCalls) {
    // the calls that take a project and its list of used materials
    struct Identification {
        // The structures below are local to the test, so the call can only accept them as a
        // template. They provide the members by which it reaches the project's data and the
        // materials' names and colours.
        ZBL::Color color;
        ZBL::MultiLanguageString name;
    };
    struct Material {
        Identification m_identification;
    };
    struct MaterialEntry {
        Material material;
        // The material is reached through this accessor, so an entry of the list can be something
        // other than the material itself.
        const Material & constMaterial() const { return material; }
    };
    struct Placeholders {
        ZBL::Path::PlaceholderMap map;
        const ZBL::Path::PlaceholderMap & placeholders() const { return map; }
    };
    struct Project {
        ZBL::Path projectFile;
        MorDisc disc;
        MorInit init;
        MorOutputs outputs;
        Placeholders placeholders;
    };

    RunSetup run;
    Project project;
    project.projectFile = ZBL::Path(run.dir.file("wall.qpj"));
    project.disc = run.disc;
    project.init.balanceEquations.set(MorInit::BE_ENERGY);
    // In this form the output folder comes from the project's own outputs and the placeholders
    // from an accessor; in the other form both are plain members of ProjectData.
    project.outputs.outputFolder = ZBL::Path("$(PROJECT_DIR)/wall.results");
    project.placeholders.map["PROJECT_DIR"] = ZBL::Path(run.dir.path());

    // The elements will point to the entry in this list, so it gets its final size at once;
    // growing it later would move the entry and break the link.
    std::vector<MaterialEntry> materials(1);
    materials[0].material.m_identification.name.setString("Brick", "en");
    materials[0].material.m_identification.color = ZBL::Color(10, 20, 30, 255);
    // The address of the list entry is what identifies the material here, in place of the separate
    // identity of an OutputMaterial row.
    for (MorElement & e : run.calc.elements)
        e.material = reinterpret_cast<MORVENA::MaterialDescription *>(&materials[0]);

    run.add("t.out", MorOutputFormat::FIELD, MorOutputFormat::F_TEMPER);
    // Files, elements, sides and streams come from the setup, while the project and the materials
    // are the local types. Success shows that both kinds of call lead to the same result files.
    MorOutputs::initOutputFiles(run.files, project, materials, run.calc.elements, run.calc.sides, run.streams,
                                false);
    run.close();
    Morvena5OutputData data;
    std::string errmsg;
    ASSERT_TRUE(data.read(run.results() + "/t.out", true, errmsg, false)) << errmsg;
    ASSERT_EQ(1u, data.m_materials.size());
    // The blank at the end comes from the reader, which puts one after every word of a name.
    EXPECT_EQ("Brick ", data.m_materials[0].name);
    EXPECT_EQ(20, data.m_materials[0].color.green);
    // The header carries the full path of the project file, so a result file can be traced back to
    // its project.
    EXPECT_EQ(run.dir.file("wall.qpj"), data.m_projectFile.str());
    EXPECT_TRUE(exists(run.results() + "/constr.txt"));
}
