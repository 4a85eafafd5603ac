// Solver driver: state vector layout, tolerances, arrays, restart file text
// and progress feedback, on a solver object filled by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <locale>
#include <iomanip>
#include <unistd.h>
#include <sys/wait.h>
#include <csignal>
#include <chrono>
#include <thread>
#include <random>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/Exception.h"
#include "model/MorProject.h"
#include "solver/MorvenaCvodeSolver.h"
#include "solver/RotatingFileWriter.h"

#include "tests/solver/DriverStubPhysics.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

using namespace MORVENA;
using MORVENA_SOLVER_LIB::MorvenaCvodeSolver;
using MORVENA_SOLVER_LIB::nvData;
using MORVENA_SOLVER_LIB::nvLength;
using test_support::MessageCapture;
using test_support::TempFolder;

namespace {

// Binary mode keeps the bytes as they are on disk, so line ends and lengths can be compared
// exactly. A file that cannot be opened gives an empty string, not an error, so a comparison with
// expected text is what reveals it.
std::string fileText(const std::string & path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes straight into the solver's m_init, without going through init(). The reset comes first so
// that the listed bits are the whole selection and no default bit stays set.
void setBalanceEquations(MorvenaCvodeSolver & s, std::initializer_list<int> bits) {
    s.m_init.balanceEquations.reset();
    for (int b : bits)
        s.m_init.balanceEquations.set(static_cast<std::size_t>(b));
}

} // namespace

// The code is a sum of bits: energy 1, moisture 2, air 4, pollutant 16, and 32 for ice. Ice counts
// only together with moisture, so energy with ice stays 1 while energy, moisture and ice give 1 +
// 2 + 32 = 35. The number of unknowns does not follow the bits one to one: ice and air add none,
// the pollutant adds two, which is why code 23 has four.
TEST(DriverStateVector, CombinationCodesUnknownsAndTolerances) {
    struct Case {
        std::vector<int> bits;
        int code;
        int unknowns;
        std::vector<double> tolerances;     // of one element
    };
    const std::vector<Case> cases = {
        { { MorInit::BE_ENERGY }, 1, 1, { 1 } },
        { { MorInit::BE_MOISTURE }, 2, 1, { 1e-6 } },
        { { MorInit::BE_ENERGY, MorInit::BE_ICE }, 1, 1, { 1 } },
        { { MorInit::BE_ENERGY, MorInit::BE_MOISTURE, MorInit::BE_ICE }, 35, 2, { 1, 1e-6 } },
        { { MorInit::BE_ENERGY, MorInit::BE_MOISTURE, MorInit::BE_AIR }, 7, 2, { 1, 1e-6 } },
        { { MorInit::BE_ENERGY, MorInit::BE_POLLUTANT }, 17, 3, { 1, 1e-12, 1e-12 } },
        { { MorInit::BE_ENERGY, MorInit::BE_MOISTURE, MorInit::BE_AIR, MorInit::BE_POLLUTANT }, 23, 4,
          { 1, 1e-6, 1e-12, 1e-12 } },
    };
    for (const Case & c : cases) {
        MessageCapture messages;
        MorvenaCvodeSolver s;
        MorProject p;
        p.init.balanceEquations.reset();
        for (int b : c.bits)
            p.init.balanceEquations.set(static_cast<std::size_t>(b));
        s.m_init = p.init;
        // Three elements, so that the repetition of the tolerances from element to element is
        // tested and not just the first block.
        s.m_nElements = 3;
        s.initSolutionVector();
        s.initTolerances(p);
        EXPECT_EQ(s.m_combination, c.code);
        // These two must be ASSERTs: the loops below read the raw vector data with indices built
        // from c.unknowns, and a smaller vector would be read beyond its end.
        ASSERT_EQ(s.m_nEquations, c.unknowns);
        ASSERT_EQ(nvLength(s.m_absTol), 3L * c.unknowns);
        // The unknowns of one element lie next to each other, element after element. With four
        // unknowns, the second unknown of the last element is at 2 * 4 + 1 = 9.
        for (int e = 0; e < 3; ++e)
            for (int j = 0; j < c.unknowns; ++j)
                EXPECT_DOUBLE_EQ(nvData(s.m_absTol)[e * c.unknowns + j], c.tolerances[j]) << c.code;
    }
}

// Energy, moisture and two salt species would make four unknowns. With the single salt model off a
// fifth follows them, at index 4 of each element, with its own fixed tolerance of 1e-5; the
// species at index 2 takes absTolSalt from the project. The code is 1 + 2 + 8 = 11, so the number
// of species does not show in it.
TEST(DriverStateVector, MixtureSaltCarriesTheVirtualCharge) {
    MessageCapture messages;
    MorvenaCvodeSolver s;
    MorProject p;
    p.init.balanceEquations.reset();
    for (int b : { MorInit::BE_ENERGY, MorInit::BE_MOISTURE, MorInit::BE_SALT })
        p.init.balanceEquations.set(static_cast<std::size_t>(b));
    s.m_init = p.init;
    s.m_nElements = 2;
    // Set by hand because init() is not called here; the number of unknowns depends on both this
    // count and the flag below.
    s.m_saltSpeciesCount = 2;
    s.m_singleSaltModel = false;
    s.initSolutionVector();
    s.initTolerances(p);
    EXPECT_EQ(s.m_combination, 11);
    ASSERT_EQ(s.m_nEquations, 5);
    EXPECT_DOUBLE_EQ(nvData(s.m_absTol)[4], 1.0e-5);
    EXPECT_DOUBLE_EQ(nvData(s.m_absTol)[2], p.init.solverSettings.cvodeSettings.absTolSalt);
}

TEST(DriverStateVector, RefusedCombinations) {
    MessageCapture messages;
    // The empty selection is tested apart from the others, since it has its own message and is
    // refused before the state vector is created.
    MorvenaCvodeSolver empty;
    setBalanceEquations(empty, {});
    empty.m_nElements = 2;
    try {
        empty.initSolutionVector();
        // Reached only when nothing was thrown. FAIL ends the test here, so a missing exception
        // cannot pass as success by skipping the checks in the catch block.
        FAIL();
    }
    catch (ZBL::Exception & ex) {
        EXPECT_STREQ(ex.what(), "At least one balance equation has to be specified!");
        EXPECT_STREQ(ex.location(), "[MorvenaCvodeSolver::initSolutionVector]");
    }
    EXPECT_EQ(empty.m_y, nullptr) << "no vector before the check";

    for (std::initializer_list<int> bits : { std::initializer_list<int>{ MorInit::BE_MOISTURE, MorInit::BE_AIR },
                                             std::initializer_list<int>{ MorInit::BE_AIR },
                                             std::initializer_list<int>{ MorInit::BE_ICE } }) {
        // A new solver for each selection, so that a refused one leaves no state behind for the
        // next.
        MorvenaCvodeSolver s;
        setBalanceEquations(s, bits);
        s.m_nElements = 2;
        try {
            s.initSolutionVector();
            FAIL();
        }
        catch (ZBL::Exception & ex) {
            EXPECT_STREQ(ex.what(), "This combination of balance equations is invalid or not supported in this solver!");
        }
    }   // vectors created before the check are released by the destructor
    // 0x3F has its six lowest bits set; 0x105 is 1 0000 0101 in binary, with three bits that are
    // not neighbours, so a count that stops at the first gap would give 1.
    EXPECT_EQ(MorvenaCvodeSolver::bitCount(0x3F), 6u);
    EXPECT_EQ(MorvenaCvodeSolver::bitCount(0x105), 3u);
}

TEST(DriverArrays, SizesInitialValuesAndNextOutputTime) {
    MorvenaCvodeSolver s;
    // The two counts differ on purpose: an array sized by elements where it should be sized by
    // sides, or the reverse, has the wrong length below.
    s.m_nElements = 3;
    s.m_nSides = 4;
    s.allocateArrays();
    // Gas pressure starts at standard atmospheric pressure in pascal, not at zero like the
    // temperature, so it has a usable value before anything is calculated.
    EXPECT_EQ(s.m_pgas, std::vector<double>(3, 101325.0));
    EXPECT_EQ(s.m_T, std::vector<double>(3, 0.0));
    EXPECT_EQ(s.m_heatFlux.size(), 4u);
    EXPECT_EQ(s.m_heatFlux[0].size(), 10u);
    EXPECT_EQ(s.m_moistureFlux[3].size(), 7u);
    EXPECT_EQ(s.m_vocFlux[1].size(), 3u);
    EXPECT_EQ(s.m_rainFluxIntegral[2].size(), 7u);
    EXPECT_EQ(s.m_vocGasSources[2].size(), 4u);
    EXPECT_EQ(s.m_freezeThaw.size(), 3u);

    // grids whose next output times after t = 100 are 160, 130 and 100
    auto grid = [](double step) {
        // A grid with one interval of 1000 s and a constant step. A step of 80 s gives 0, 80, 160
        // and so on, hence 160 as the first time after 100.
        MorOutputGrid g;
        g.durations.push_back(ZBL::Parameter("DURATION", 1000, "s"));
        g.stepSizes.push_back(ZBL::Parameter("STEPSIZE", step, "s"));
        g.prepareCalculation(1000);
        return g;
    };
    s.m_outputGrids = { grid(80), grid(130), grid(100) };
    // One entry per grid, in the order of m_outputGrids. The list is sized here because the
    // initialisation that goes with a full run is not used.
    s.m_gridNextOutputTime.assign(3, 0.0);
    // The earliest time later than t wins: 130 comes before 160, and 100 is not taken although it
    // is a multiple of the third step. Returning the current time again would leave a time loop
    // standing still.
    s.updateNextOutputTime(100, 1000);
    EXPECT_DOUBLE_EQ(s.m_nextOutputTime, 130);
    // The second argument is an upper limit: the grids still offer 130, but the run ends at 110,
    // so 110 becomes the next stop.
    s.updateNextOutputTime(100, 110);
    EXPECT_DOUBLE_EQ(s.m_nextOutputTime, 110);
}

TEST(DriverRestartFile, TextAndBackupOfThePreviousFile) {
    TempFolder tmp("morvena_restart");
    MorvenaCvodeSolver s;
    s.m_outputDir = ZBL::Path(tmp.str());
    s.m_nElements = 2;
    // 3 is energy plus moisture, so the file gets two lines of values after the time: m_U with two
    // decimals and m_wv with eight.
    s.m_combination = 3;
    s.m_U = { 3.1e8, 2.5e8 };
    s.m_wv = { 12.5, 0.001 };
    // The time in the file is m_nextOutputTime, not m_t. The integrator may step past an output
    // time, and a restart labelled 3700 with values meant for 3600 would shift the continued run.
    s.m_nextOutputTime = 3600;
    s.m_t = 3700;       // the integrator is beyond the output time
    s.writeRestartFile();
    const std::string first = fileText(tmp.file("restart.txt"));
    // line 1: the time, then what identifies the restart point (no grid was due: a stop)
    EXPECT_EQ(first.substr(0, first.find(' ')) + first.substr(first.find('\n')),
              "3600.000\n310000000.00 250000000.00 \n12.50000000 0.00100000 \n");
    const MORVENA_SOLVER_LIB::RestartSeal seal = MORVENA_SOLVER_LIB::readRestartSeal(first);
    EXPECT_TRUE(seal.present && seal.checkHolds && seal.stopped) << first;

    // Adding the pollutant bit brings two more lines, gas mass and sorbed mass. With the time,
    // energy and moisture lines that makes the five line ends counted below.
    s.m_combination = 3 | 16;
    s.m_nextOutputTime = 7200;
    s.m_vocGasMass = { 1e-6, 2e-6 };
    s.m_vocSorbedMass = { 0, 1 };
    s.writeRestartFile();
    // The backup equals the first file byte for byte, which shows that the second write kept the
    // old content and did not format it anew.
    EXPECT_EQ(fileText(tmp.file("restart.txt.backup")), first);
    const std::string second = fileText(tmp.file("restart.txt"));
    EXPECT_EQ(std::count(second.begin(), second.end(), '\n'), 5);
    // The last line is 23 characters long: two numbers of ten characters, a space after each, and
    // the line end.
    EXPECT_EQ(second.substr(second.size() - 23), "0.00000000 1.00000000 \n");
}

// Lines of many elements (longer than the block the numbers are collected
// in) hold every value as a classic stream with std::fixed writes it.
TEST(DriverRestartFile, LongLinesOfManyElements) {
    TempFolder tmp("morvena_restart");
    MorvenaCvodeSolver s;
    s.m_outputDir = ZBL::Path(tmp.str());
    s.m_nElements = 3000;
    s.m_combination = 3;
    std::ostringstream expected;
    // The expected text must not depend on the global locale, which could bring a decimal comma or
    // digit grouping. The precision set with setprecision stays in force until the next one, so it
    // is changed just once before each line.
    expected.imbue(std::locale::classic());
    expected << std::fixed << std::setprecision(3) << 86400.0 << '\n' << std::setprecision(2);
    for (int i = 0; i < s.m_nElements; ++i) {
        // Every seventh value is negative, starting with -4.6e8 at i = 0, so the sign and the
        // changing width of the numbers also fall on different places of the collecting block.
        s.m_U.push_back(4.4e8 + 12345.678 * i - (i % 7 == 0 ? 9e8 : 0));
        expected << s.m_U.back() << ' ';
    }
    expected << '\n' << std::setprecision(8);
    for (int i = 0; i < s.m_nElements; ++i) {
        // Grows with the square of i from 0 to about 1110, so the line mixes values that round to
        // few significant digits with numbers of one to four digits before the point.
        s.m_wv.push_back(0.000123456789 * i * i);
        expected << s.m_wv.back() << ' ';
    }
    expected << '\n';
    s.m_nextOutputTime = 86400;
    s.writeRestartFile();
    // line 1 holds the time, then what identifies the restart point
    const std::string text = fileText(tmp.file("restart.txt"));
    const std::size_t lineEnd = text.find('\n');
    // Without a line end the substr below would throw std::out_of_range instead of giving a
    // readable failure.
    ASSERT_NE(lineEnd, std::string::npos);
    EXPECT_EQ(text.substr(0, text.find(' ')) + text.substr(lineEnd), expected.str());
    EXPECT_TRUE(MORVENA_SOLVER_LIB::readRestartSeal(text).checkHolds) << text.substr(0, lineEnd);
}

// A restart file that cannot be written is a warning and not an exception: writeRestartFile
// returns normally, so a long calculation is not lost because of its restart file.
TEST(DriverRestartFile, FailedWriteKeepsThePreviousRestartPoint) {
    TempFolder tmp("morvena_restart");
    MessageCapture messages;
    MorvenaCvodeSolver s;
    s.m_outputDir = ZBL::Path(tmp.file("missing_folder"));
    s.m_nElements = 1;
    s.m_U = { 1 };
    s.m_wv = { 0 };
    s.writeRestartFile();
    EXPECT_NE(messages.findPart("Could not write restart file", ZBL::MSG_WARNING), nullptr);
}

// Three rules are tested. The automatic choice takes the sparse solver only for a local Jacobian
// with a half bandwidth of at least the limit, the limit itself included. The band choice stays
// with the band solver however wide the band is. The sparse choice ignores the width but still
// falls back to the band solver when the Jacobian is not local.
TEST(DriverLinearSolver, SparseWhereTheBandIsWideAndTheJacobianLocal) {
    struct Case { MorvenaCvodeSolver::LinearSolverKind kind; bool local; long band; bool sparse; };
    const long wide = MorvenaCvodeSolver::SPARSE_MIN_HALF_BANDWIDTH;
    for (const Case & c : { Case{ MorvenaCvodeSolver::LS_AUTOMATIC, true, 3, false },         // 1D wall
                            Case{ MorvenaCvodeSolver::LS_AUTOMATIC, true, wide - 1, false },
                            Case{ MorvenaCvodeSolver::LS_AUTOMATIC, true, wide, true },
                            Case{ MorvenaCvodeSolver::LS_AUTOMATIC, false, 201, false },      // no pattern
                            Case{ MorvenaCvodeSolver::LS_BAND, true, 201, false },
                            Case{ MorvenaCvodeSolver::LS_SPARSE, true, 3, true },
                            Case{ MorvenaCvodeSolver::LS_SPARSE, false, 201, false } }) {
        MorvenaCvodeSolver s;
        s.m_linearSolverKind = c.kind;
        EXPECT_EQ(s.useSparseLinearSolver(c.local, c.band), c.sparse) << c.kind << ' ' << c.local << ' ' << c.band;
    }
}

// The restart file is rewritten at every output time: the new content goes
// into the backup's file, then the two names are exchanged.
TEST(RotatingFileWriter, EachWriteKeepsThePreviousContentAsBackup) {
    TempFolder tmp("morvena_rotate");
    const std::string target = tmp.file("restart.txt"), backup = tmp.file("restart.txt.backup");
    {
        MORVENA_SOLVER_LIB::RotatingFileWriter w;
        ASSERT_TRUE(w.write(target, backup, "first\n"));
        EXPECT_EQ(fileText(target), "first\n");
        // The first write finds no previous content, so there is nothing to keep and no backup may
        // appear.
        EXPECT_EQ(tmp.entries(), std::vector<std::string>({ "restart.txt" }));
        // contents of falling and rising lengths: no tail of a longer one stays
        const std::vector<std::string> texts = { "second, longer\n", "3\n", "fourth text\n", "fifth\n",
                                                 std::string(9000, 'a') + "\n", "7\n" };
        // Follows the content that the next write has to move into the backup; it is updated after
        // the checks, when the new text has become the old one.
        std::string previous = "first\n";
        for (const std::string & text : texts) {
            ASSERT_TRUE(w.write(target, backup, text));
            EXPECT_EQ(fileText(target), text);
            EXPECT_EQ(fileText(backup), previous);
            previous = text;
        }
    }
    // no third file, also after the writer
    EXPECT_EQ(tmp.entries(), std::vector<std::string>({ "restart.txt", "restart.txt.backup" }));
}

TEST(RotatingFileWriter, LeftoversOfAKilledRunAreReusedWithoutHarm) {
    TempFolder tmp("morvena_rotate");
    const std::string target = tmp.write("restart.txt", "old restart\n");
    const std::string backup = tmp.file("restart.txt.backup");
    // a backup that is a second name of the target must not be written into
    std::filesystem::create_hard_link(target, backup);
    MORVENA_SOLVER_LIB::RotatingFileWriter w;
    // Target and backup are two names of one file here. Writing the new text into the backup in
    // place would overwrite the old restart under both names, and a kill at that moment would
    // leave no whole file. The expected contents show that the names were separated first.
    ASSERT_TRUE(w.write(target, backup, "new\n"));
    EXPECT_EQ(fileText(target), "new\n");
    EXPECT_EQ(fileText(backup), "old restart\n");
    // a longer backup (left incomplete by a killed write, say) is cut to the new length
    MORVENA_SOLVER_LIB::RotatingFileWriter other;
    // 5000 characters are to be replaced by the six of the new text. Without cutting the file, the
    // target would end in a long tail of x after the exchange of names.
    tmp.write("restart.txt.backup", std::string(5000, 'x'));
    ASSERT_TRUE(other.write(target, backup, "newer\n"));
    EXPECT_EQ(fileText(target), "newer\n");
    EXPECT_EQ(fileText(backup), "new\n");
}

// The writer keeps its files open between writes: files changed from outside
// in between (the backup removed or given a second name, the target
// replaced) are noticed, and the next write is still right and touches no
// other name.
TEST(RotatingFileWriter, FilesChangedBetweenWritesAreNoticed) {
    TempFolder tmp("morvena_rotate");
    const std::string target = tmp.file("restart.txt"), backup = tmp.file("restart.txt.backup");
    MORVENA_SOLVER_LIB::RotatingFileWriter w;
    // Several writes, so that the writer has both files open and has exchanged them more than once
    // before they are changed from outside. Afterwards the target holds 4 and the backup 333.
    for (const char * text : { "1\n", "22\n", "333\n", "4\n" })
        ASSERT_TRUE(w.write(target, backup, text));
    // An open file lives on without its name. A writer that trusted its open handle would write
    // into a file that can no longer be reached by the backup's name.
    std::filesystem::remove(backup);
    ASSERT_TRUE(w.write(target, backup, "5\n"));
    EXPECT_EQ(fileText(target), "5\n");
    EXPECT_EQ(fileText(backup), "4\n");
    // a second name of the backup keeps its content
    const std::string other = tmp.file("other.txt");
    // Now the file with the content 4 has two names. The next write must take a new file for the
    // backup, since reusing this one would change other.txt as well.
    std::filesystem::create_hard_link(backup, other);
    ASSERT_TRUE(w.write(target, backup, "6\n"));
    EXPECT_EQ(fileText(other), "4\n");
    EXPECT_EQ(fileText(target), "6\n");
    EXPECT_EQ(fileText(backup), "5\n");
    // the target replaced from outside becomes the backup
    tmp.write("replacement.txt", "from outside\n");
    // The rename puts a different file under the target's name, and the content 6 is gone. The
    // writer has to keep what is there now as the backup, not the file it still has open.
    std::filesystem::rename(tmp.file("replacement.txt"), target);
    ASSERT_TRUE(w.write(target, backup, "8\n"));
    EXPECT_EQ(fileText(target), "8\n");
    EXPECT_EQ(fileText(backup), "from outside\n");
    // Further writes show that the normal exchange is taken up again after the disturbance.
    for (const char * text : { "9\n", "10\n", "11\n" }) {
        const std::string previous = fileText(target);
        ASSERT_TRUE(w.write(target, backup, text));
        EXPECT_EQ(fileText(target), text);
        EXPECT_EQ(fileText(backup), previous);
    }
    EXPECT_EQ(fileText(other), "4\n");
}

TEST(RotatingFileWriter, FailedWriteLeavesTheTarget) {
    TempFolder tmp("morvena_rotate");
    const std::string target = tmp.write("restart.txt", "restart\n");
    const std::string backup = tmp.file("restart.txt.backup");
    // the backup cannot be written (a folder is in its place)
    std::filesystem::create_directory(backup);
    MORVENA_SOLVER_LIB::RotatingFileWriter w;
    // The new content goes through the backup first, so a failure there comes before the target is
    // touched: write returns false and the old restart is still complete.
    EXPECT_FALSE(w.write(target, backup, "new\n"));
    EXPECT_EQ(fileText(target), "restart\n");
    EXPECT_TRUE(std::filesystem::is_directory(backup));
    // a missing folder
    EXPECT_FALSE(w.write(tmp.file("missing/restart.txt"), tmp.file("missing/restart.txt.backup"), "x"));
}

// A program killed (SIGKILL) at any moment of its writes leaves a whole
// target: one of the contents written, never a mix or a part of one. The
// contents span several pages and differ in length, so a torn or unfinished
// write would show.
TEST(RotatingFileWriter, KilledWriterAlwaysLeavesAWholeTarget) {
    TempFolder tmp("morvena_rotate");
    const std::string target = tmp.file("restart.txt"), backup = tmp.file("restart.txt.backup");
    // Four contents of 9001, 10501, 12001 and 13501 bytes, each of a single letter of its own. A
    // mix of two shows in the letters, a cut one in the length.
    std::vector<std::string> contents;
    for (int k = 0; k < 4; ++k)
        contents.push_back(std::string(9000 + 1500 * k, static_cast<char>('a' + k)) + "\n");
    {
        // the target exists before the first kill
        MORVENA_SOLVER_LIB::RotatingFileWriter w;
        ASSERT_TRUE(w.write(target, backup, contents[0]));
    }
    // A fixed seed gives the same series of waiting times in each run of the test; the exact point
    // of the kill still depends on the system.
    std::mt19937 rng(1234);
    int wholeBackups = 0;
    for (int round = 0; round < 40; ++round) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child must not return into the test framework, or the remaining tests would run
        // twice. It writes until it is killed, and on a failed write leaves with _exit, which does
        // not flush output buffers copied from the parent. Each child has a new writer and so
        // starts from what the killed one before left.
        if (pid == 0) {
            MORVENA_SOLVER_LIB::RotatingFileWriter w;
            for (unsigned long i = 0;; ++i)
                if (!w.write(target, backup, contents[i % contents.size()]))
                    ::_exit(2);
        }
        // Between 200 and 3199 microseconds, so that the kill falls into different phases of the
        // start and of the writes.
        std::this_thread::sleep_for(std::chrono::microseconds(200 + rng() % 3000));
        ::kill(pid, SIGKILL);
        // Waiting for the child makes sure that it is gone before the files are read. A child that
        // ended by itself, with code 2, is no killed writer and fails the round.
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed (exit " << WEXITSTATUS(status) << ")";
        const std::string t = fileText(target);
        ASSERT_NE(std::find(contents.begin(), contents.end(), t), contents.end())
            << "round " << round << ": target of " << t.size() << " bytes is not a whole content";
        // A torn backup is allowed and a missing one reads as empty text; neither is counted. The
        // target has no such allowance.
        if (std::find(contents.begin(), contents.end(), fileText(backup)) != contents.end())
            ++wholeBackups;
    }
    // the backup is incomplete only while the new content is written into it
    EXPECT_GT(wholeBackups, 0);
}

TEST(DriverFeedback, HeaderAndProjectLinesEveryTwentyLines) {
    struct Case { int verbosity; bool noHeaders; };
    for (const Case & c : { Case{ 1, false }, Case{ 1, true }, Case{ 0, false } }) {
        MessageCapture messages;
        MorvenaCvodeSolver s;
        // Called before the fields are set by hand, so that it cannot undo them.
        s.reset();
        s.m_verbosity = c.verbosity;
        s.m_solverFlags.disableHeaders = c.noHeaders;
        s.m_projectFile = ZBL::Path("/projects/wall.qpj");
        s.m_duration = 1e6;
        s.m_speedHistory.push_back(std::make_pair(0.0, 0.0));
        s.m_stopWatch.start();
        int headers = 0, projectLines = 0, stars = 0;
        // Odd calls pass the mark, even ones an empty text, so both forms of the call occur twenty
        // times.
        for (int i = 1; i <= 40; ++i)
            s.writeFeedback(i * 100.0, i % 2 ? " *" : "");
        for (const std::string & text : messages.texts()) {
            if (text.find("Simtime     Simdate           Realtime    MeanSp       CurrentSp    ETC\n") == 0)
                ++headers;
            if (text.find("/projects/wall.qpj\n") == 0)
                ++projectLines;
            if (text == "*")
                ++stars;
        }
        if (c.verbosity == 0) {
            // At verbosity 0 a call writes a bare star whether or not it was given a mark: 40
            // calls give 40 stars, though only 20 of them pass one.
            EXPECT_EQ(stars, 40);
            EXPECT_EQ(headers, 0);
        }
        else {
            EXPECT_EQ(headers, c.noHeaders ? 0 : 1);
            EXPECT_EQ(projectLines, c.noHeaders ? 0 : 1);
            const std::vector<std::string> t = messages.texts();
            ASSERT_EQ(t.size(), 40u);
            EXPECT_EQ(t[0].substr(t[0].size() - 3), " *\n");
            EXPECT_NE(t[1].substr(t[1].size() - 3), " *\n");
        }
    }
}

// Speed is simulated seconds per real second: the simulation time gained since a reference entry,
// times 1000, divided by the milliseconds since then. The first case gives 8000 * 1000 / 2000000 =
// 4, the second 8000 * 1000 / 1000000 = 8.
TEST(DriverFeedback, CurrentSpeedOverTheLastWindowOfRealTime) {
    // (stop-watch ms, simulation time s); the stop watch starts at about 0 ms
    struct Case { std::vector<std::pair<double, double> > history; double speed; };
    const Case cases[] = {
        // the latest entry at least 1728000 ms old is the one at -2000000 ms
        { { { -3000000, 0 }, { -2000000, 1000 }, { -1000000, 5000 } }, (9000.0 - 1000) * 1000 / 2000000 },
        // none old enough: from the first entry
        { { { -1000000, 1000 }, { -500000, 5000 } }, (9000.0 - 1000) * 1000 / 1000000 },
    };
    for (const Case & c : cases) {
        MessageCapture messages;
        MorvenaCvodeSolver s;
        s.reset();
        s.m_verbosity = 0;
        s.m_duration = 1e6;
        s.m_speedHistory = c.history;
        // Negative history times stand for a past that the test does not have to wait for: with
        // the watch near zero, an entry at -2000000 ms is 2000000 ms old.
        s.m_stopWatch.start();
        s.writeFeedback(9000, "");
        // The watch has run for a moment when the speed is calculated. The relative bound of 1e-3
        // allows a delay of about 2 s in the first case and 1 s in the second.
        EXPECT_NEAR(s.m_currentSpeed, c.speed, c.speed * 1e-3);
    }
}

TEST(DriverFeedback, AbortRequestAndCallback) {
    // Static, because a member function of a local class cannot use the automatic variables of the
    // function around it.
    static int calls = 0;
    static MorvenaCvodeSolver::FeedbackInfo last;
    struct Receiver {
        static void receive(MorvenaCvodeSolver::FeedbackInfo info) { ++calls; last = info; }
    };
    MessageCapture messages;
    MorvenaCvodeSolver s;
    s.reset();
    s.m_duration = 1000;
    s.m_speedHistory.push_back(std::make_pair(0.0, 0.0));
    s.m_progressCallback = Receiver::receive;
    s.writeFeedback(500, "");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(last.atOutputTime);
    EXPECT_DOUBLE_EQ(last.t, 500);
    // The request is looked at before the callback is called: the second call throws and the
    // counter stays at 1, so a receiver gets no progress report for an aborted step.
    s.m_abortRequested = true;
    EXPECT_THROW(s.writeFeedback(600, " *"), ZBL::Exception);
    EXPECT_EQ(calls, 1);
}
