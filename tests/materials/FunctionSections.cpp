/*
 * Checks how function table sections, the vapor contact resistance section and the shared range
 * and layout helpers read, write and report errors. A typical path runs from text or tables into a
 * section object, through written() to a string, and back into a second object for comparison.
 * bodyOf() removes the header on the way, since read() takes the body only. Warnings are not
 * returned, so a MessageCapture object has to exist before the call that issues them. Failures
 * arrive as nested exceptions, which chain() turns into a list running from the innermost cause to
 * the closing message.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <sstream>

#include "base/Exception.h"

#include "materials/AirTransport.h"
#include "materials/Material.h"
#include "materials/MaterialFunctionUtils.h"
#include "materials/MoistureStorage.h"
#include "materials/MoistureTransport.h"
#include "materials/ThermalStorage.h"
#include "materials/ThermalTransport.h"
#include "materials/VaporContactResistanceModel.h"

#include "tests/support/MessageCapture.h"

#include "ExceptionChain.h"

using test_support::MessageCapture;

namespace {

// Splits at line ends and drops lines that hold only blanks and tabs; the others keep their
// indentation. The empty line in front of a section header therefore vanishes, and element 0 of a
// written section is its header.
std::vector<std::string> linesOf(const std::string & text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        if (l.find_first_not_of(" \t") != std::string::npos)
            lines.push_back(l);
    return lines;
}

/*! The body of a written section: its lines without the header. */
std::vector<std::string> bodyOf(const std::string & text) {
    std::vector<std::string> lines = linesOf(text);
    // Erasing needs at least one line, so the text must come from a section that was really
    // written, not from one left out as empty.
    lines.erase(lines.begin());
    return lines;
}

// The stream starts with the default precision of six digits, so longer numbers in the result come
// from the section's own setting. Transport sections take direction 0 for the plain form, 1 for V
// and 2 for W, while the storage sections are called with 3 here.
std::string written(const MM::MaterialFunctionBase & s, int direction, bool writeEmpty = false,
                    unsigned int indent = 0) {
    std::ostringstream out;
    s.write(out, indent, direction, writeEmpty);
    return out.str();
}

} // namespace

TEST(FunctionSections, writeLayoutAndRoundTrip) {
    MM::MoistureStorage s;
    s.functions[0].setValues(std::vector<double>{0, 2, 7}, std::vector<double>{0.3, 0.2, 0});
    std::ostringstream out;
    // A precision other than the stream's default makes it visible below that write() puts the
    // caller's setting back.
    out.precision(3);
    s.write(out, 0, 3, false);
    // Every table value fills a column of 17 characters, for example "0.3" and 14 blanks, so that
    // x and y values stand below each other.
    EXPECT_EQ("\n[MOISTURE_STORAGE]\n"
              "  FUNCTION =              Theta_l(pC)_de\n"
              "      0                2                7                \n"
              "      0.3              0.2              0                \n\n", out.str());
    EXPECT_EQ(3, out.precision());

    // Form 0 passes single lines and form 1 passes raw text; both overloads of read() have to
    // rebuild the same table.
    for (int form = 0; form < 2; ++form) {
        MM::MoistureStorage back;
        if (form == 0)
            back.read(bodyOf(out.str()));
        else {
            // The header ends with "]" and a line end, hence the step of 2 to the first body line.
            // The next line cuts the trailing line ends, so the text stops right after the y
            // values.
            std::string body = out.str().substr(out.str().find("]\n") + 2);
            back.read(body.substr(0, body.find_last_not_of('\n') + 1));
        }
        EXPECT_EQ(s.functions[0].x(), back.functions[0].x()) << form;
        EXPECT_EQ(s.functions[0].y(), back.functions[0].y()) << form;
    }

    // twelve significant digits, exponent form where the stream chooses it
    MM::ThermalTransport t;
    // The y value has fifteen significant digits and must come out as 0.123456789012, cut to
    // twelve, while 1e-7 appears as 1e-07.
    t.functions[1].setValues(std::vector<double>{1e-7, 20}, std::vector<double>{0.123456789012345, 2});
    std::string text = written(t, 0);
    EXPECT_NE(std::string::npos, text.find("      1e-07            20               \n")) << text;
    EXPECT_NE(std::string::npos, text.find("0.123456789012   ")) << text;
}

TEST(FunctionSections, synonymsAndUnknownFunctions) {
    MessageCapture messages;
    MM::MoistureStorage s;
    // The synonym Ol(pC) selects the same table as the main keyword. Writing uses the main
    // keyword, so a synonym is gone after one pass of reading and writing.
    s.read(std::vector<std::string>{"FUNCTION = Ol(pC)", "0 7", "0.3 0"});
    EXPECT_EQ(2u, s.functions[0].size());
    EXPECT_NE(std::string::npos, written(s, 3).find("Theta_l(pC)_de"));

    // foo has no table lines and bar has a single one without numbers. The reader has to recover
    // from both and still find the table of mwu(T).
    const std::string body = "FUNCTION = foo\nFUNCTION = bar\nx y\nFUNCTION = mwu(T)\n0 1\n2 3\n";
    MM::MoistureStorage fromText, fromLines;
    fromText.read(body);
    fromLines.read(linesOf(body));
    for (MM::MoistureStorage * m : {&fromText, &fromLines})
        EXPECT_EQ(2u, m->functions[MM::MoistureStorage::F_MWU_T].size());
    // Two messages are right, because the same body is read once as text and once as lines.
    EXPECT_EQ(2, messages.count("Unknown function type 'foo'."));
    const MessageCapture::Entry * e = messages.find("Unknown function type 'foo'.");
    EXPECT_EQ(ZBL::MSG_WARNING, e->type);
    EXPECT_EQ(3, e->level);
    EXPECT_EQ("[MoistureStorage::read]", e->functionId);

    // The capture keeps collecting until it is destroyed, so the old entries are removed before
    // the next section is counted.
    messages.entries.clear();
    MM::ThermalTransport t;
    // The moisture sections accept a MODEL line, but thermal transport reports it like any unknown
    // keyword and carries on without throwing.
    t.read(std::vector<std::string>{"MODEL = GAUSS", "FOO = 1"});
    EXPECT_EQ(1, messages.count("Invalid or deprecated keyword 'MODEL' in this section!"));
    EXPECT_EQ(1, messages.count("Invalid or deprecated keyword 'FOO' in this section!"));
    EXPECT_TRUE(t.modelData.empty());
}

TEST(FunctionSections, readErrors) {
    struct Case { std::vector<std::string> lines; std::vector<std::string> chain; };
    const std::string closing = "Error reading moisture storage material data!";
    // A function needs two lines below its keyword, first x and then y, so having none or one is
    // an error. In the last case x has 2 values and y has 1, which puts a third entry with both
    // counts at the front of the chain.
    const Case cases[] = {
        {{"FUNCTION = Theta_l(pC)_de"}, {"Error reading data for function 'Theta_l(pC)_de'.", closing}},
        {{"FUNCTION = Theta_l(pC)_de", "0 1"}, {"Error reading data for function 'Theta_l(pC)_de'.", closing}},
        {{"FUNCTION ="}, {"Missing value for keyword 'FUNCTION'!", closing}},
        {{"abc"}, {"Expected keyword, got 'abc'!", closing}},
        {{"MODEL = GAUSS"}, {"Error reading data for function 'GAUSS'.", closing}},
        {{"FUNCTION = Theta_l(pC)_de", "0 1", "0.3"},
         {"Number of x [2] and y [1] values differs!", "Error reading data for function 'Theta_l(pC)_de'.", closing}},
    };
    for (const Case & c : cases) {
        MM::MoistureStorage s;
        try {
            s.read(c.lines);
            FAIL() << c.lines.front();
        }
        catch (ZBL::Exception & ex) {
            EXPECT_EQ(c.chain, chain(ex)) << c.lines.front();
            EXPECT_STREQ("[MoistureStorage::read]", ex.location());
        }
    }
    // the text form reads missing lines as empty, so the table read fails
    MM::MoistureStorage s;
    try {
        s.read("FUNCTION = Theta_l(pC)_de\n0 1");
        FAIL();
    }
    catch (ZBL::Exception & ex) {
        EXPECT_EQ(closing, ex.what());
        // The second entry from the end is the one directly inside the closing message. Deeper
        // causes are left open here, since the chain of the text form can be longer than that of
        // the line form.
        EXPECT_EQ("Error reading data for function 'Theta_l(pC)_de'.", chain(ex)[chain(ex).size() - 2]);
    }
    // each section names itself in its closing message
    const std::pair<MM::MaterialFunctionBase *, const char *> sections[] = {
        {new MM::MoistureTransport, "Error reading moisture transport material data!"},
        {new MM::ThermalStorage, "Error reading moisture storage material data!"},
        {new MM::ThermalTransport, "Error reading thermal transport data!"},
        {new MM::AirTransport, "Error reading air transport data!"},
    };
    for (auto & sec : sections) {
        try {
            sec.first->read(std::string("abc"));
            // FAIL would return from the test at once; ADD_FAILURE lets the loop go on, so the
            // object is still deleted and the other sections are still checked.
            ADD_FAILURE() << sec.second;
        }
        catch (ZBL::Exception & ex) {
            EXPECT_STREQ(sec.second, ex.what());
        }
        delete sec.first;
    }
}

TEST(FunctionSections, modelBlocksAndLegacyModelLines) {
    // The legacy form gives the model parameters as bare numbers on the line below MODEL, while a
    // [MODEL] block names each of them. Both forms stand in one body here, next to an ordinary
    // table.
    const std::string body = "FUNCTION = lgKl(Theta_l)\n0 0.3\n-12 -8\nMODEL = SP_MODEL\n1 2 0 1 8 0\n"
                             "  [MODEL]\n  TYPE = X\n  P = 1 2\n";
    MM::MoistureTransport t;
    t.read(body);
    EXPECT_EQ(2u, t.functions[0].size());
    ASSERT_EQ(2u, t.modelData.size());
    // The entry is filed under the name used in the text, although its type already holds the
    // current name.
    EXPECT_EQ("SERIAL_PARALLEL", t.modelData["SP_MODEL"].type);

    std::string text = written(t, 1);
    EXPECT_EQ(0u, text.find("\n[MOISTURE_TRANSPORT_V]\n"));
    EXPECT_NE(std::string::npos, text.find("\n  [MODEL]\n    TYPE                     = X\n"));

    MM::MoistureTransport back;
    back.read(bodyOf(text));
    EXPECT_EQ(t.functions[0].y(), back.functions[0].y());
    // The number of models is kept but one key changes: the written block carries the current type
    // name, so the model comes back as SERIAL_PARALLEL and no longer as SP_MODEL.
    EXPECT_EQ(t.modelData.size(), back.modelData.size());
    EXPECT_EQ("1 2", back.modelData["X"].parameter("P"));
    // 8 is the fifth number of the legacy line "1 2 0 1 8 0", so this also checks that bare
    // numbers are matched to parameter names by position.
    EXPECT_EQ("8", back.modelData["SERIAL_PARALLEL"].parameter("SP_pCmax"));

    // a body of blocks only leaves the tables empty
    MM::AirTransport a;
    a.read(std::vector<std::string>{"[MODEL]", "TYPE = Y", "Q = 3"});
    EXPECT_TRUE(a.functions[0].empty());
    EXPECT_EQ(1u, a.modelData.count("Y"));

    // thermal storage keeps its blocks but does not write them
    MM::ThermalStorage ts;
    ts.read("FUNCTION = u(T)\n0 20\n0 4e7\n[MODEL]\nTYPE = Z\nR = 1\n");
    EXPECT_EQ(1u, ts.modelData.count("Z"));
    EXPECT_EQ(std::string::npos, written(ts, 3).find("[MODEL]"));
}

TEST(FunctionSections, emptySectionsAndDirections) {
    // Without writeEmpty a section that has no tables gives no text at all, not even its header.
    EXPECT_EQ("", written(MM::MoistureStorage(), 3));
    EXPECT_EQ("", written(MM::AirTransport(), 0));
    EXPECT_EQ("\n[THERMAL_STORAGE]\n  FUNCTION                 = u(T)\n  0\n  0\n\n",
              written(MM::ThermalStorage(), 3, true));
    // The indent of 2 shifts the header by two blanks and the lines inside by four in total;
    // direction 2 adds _W to the section name.
    EXPECT_EQ("\n  [HEAT_TRANSPORT_W]\n"
              "    FUNCTION                 = lambda(Theta_l)\n    0\n    0\n"
              "    FUNCTION                 = lambda(T)\n    0\n    0\n\n",
              written(MM::ThermalTransport(), 2, true, 2));
    EXPECT_EQ(0u, written(MM::MoistureTransport(), 0, true).find("\n[MOISTURE_TRANSPORT]\n"));
    EXPECT_EQ(0u, written(MM::AirTransport(), 1, true).find("\n[AIR_TRANSPORT_V]\n"));

    // an invalid direction is reported, not thrown, and fails the stream
    MessageCapture messages;
    // The section name goes out before the direction is found to be invalid, so the stream keeps a
    // half header without its closing bracket. As nothing is thrown, a caller has to look at the
    // stream state.
    MM::MoistureTransport t;
    std::ostringstream out;
    EXPECT_NO_THROW(t.write(out, 0, 4, true));
    EXPECT_EQ("\n[MOISTURE_TRANSPORT", out.str());
    EXPECT_TRUE(out.fail());
    const MessageCapture::Entry * e = messages.find("Invalid material transport direction type!");
    // The test must stop here when the message is absent, because the following lines dereference
    // the pointer.
    ASSERT_NE(nullptr, e);
    EXPECT_EQ(ZBL::MSG_ERROR, e->type);
    EXPECT_EQ(-1, e->level);
    EXPECT_EQ("[MoistureTransport::write]", e->functionId);
}

TEST(FunctionSections, clearRestoresDefaults) {
    MM::MoistureStorage s;
    s.read("FUNCTION = Theta_l(pC)_de\n0 7\n0.3 0\n[MODEL]\nTYPE = GAUSS\nGAUSS_Wi = 1\n");
    // Members are first moved away from their defaults, otherwise a clear() that leaves them alone
    // would pass as well.
    s.storageType = MM::MoistureStorage::MST_PC_SPLINE;
    s.satSlope = 1;
    s.clear();
    EXPECT_TRUE(s.functions[0].empty());
    EXPECT_TRUE(s.modelData.empty());
    EXPECT_EQ(MM::MoistureStorage::MST_NONE, s.storageType);
    // The slope goes back to 1e-7 and not to zero, so clearing means restoring the initial state.
    EXPECT_EQ(1e-7, s.satSlope);

    EXPECT_EQ(MM::MoistureTransport::LTM_NONE, MM::MoistureTransport().liquidModel);
    EXPECT_EQ(MM::MoistureTransport::VTM_NONE, MM::MoistureTransport().vaporModel);
    EXPECT_EQ(4, MM::ThermalTransport().modelType);
    EXPECT_EQ(2, MM::AirTransport().modelType);
}

TEST(FunctionSections, binaryRoundTrip) {
    MM::MoistureStorage s;
    s.read("FUNCTION = Theta_l(pC)_de\n0 2 7\n0.3 0.2 0\nFUNCTION = Theta_l(RH)\n0 0.5 1\n0 0.01 0.3\n"
           "[MODEL]\nTYPE = GAUSS\nGAUSS_Wi = 1\n");
    MM::ThermalTransport t;
    t.read("FUNCTION = lambda(T)\n-10 40\n0.9 1.1\n");
    MM::AirTransport a;
    a.read("FUNCTION = Kg(Theta_l)\n0 0.2\n1e-5 0\n");
    MM::ThermalStorage ts;
    ts.functions[1].setValues(std::vector<double>{0, 1}, std::vector<double>{5, 6});

    // The four sections share one stream and have to be read in the order they were written. A
    // section that takes too many or too few bytes would spoil the one after it.
    std::stringstream bin;
    s.writeBinary(bin);
    t.writeBinary(bin);
    a.writeBinary(bin);
    ts.writeBinary(bin);
    MM::MoistureStorage s2;
    MM::ThermalTransport t2;
    MM::AirTransport a2;
    MM::ThermalStorage ts2;
    s2.readBinary(bin);
    t2.readBinary(bin);
    a2.readBinary(bin);
    ts2.readBinary(bin);
    EXPECT_EQ(s.functions[2].y(), s2.functions[2].y());
    // 1 lies half way between the points (0, 0.3) and (2, 0.2), which gives 0.25. The table must
    // therefore be ready for interpolation after reading, not just filled.
    EXPECT_DOUBLE_EQ(0.25, s2.functions[0].value(1));
    EXPECT_EQ(1u, s2.modelData.count("GAUSS"));
    // The binary form carries the key of the model but not its parameters, so GAUSS_Wi survives
    // only in the text form.
    EXPECT_TRUE(s2.modelData["GAUSS"].parameters.empty());
    EXPECT_EQ(t.functions[1].x(), t2.functions[1].x());
    EXPECT_EQ(a.functions[0].y(), a2.functions[0].y());
    EXPECT_EQ(ts.functions[1].y(), ts2.functions[1].y());
    // The read position has reached the write position, so the four readers together consumed
    // exactly what was written.
    EXPECT_EQ(bin.tellg(), bin.tellp());

    // 30 bytes end in the middle of the first section, and a short read has to throw instead of
    // leaving a partly filled object unnoticed.
    std::istringstream truncated(bin.str().substr(0, 30));
    MM::MoistureStorage s3;
    EXPECT_THROW(s3.readBinary(truncated), ZBL::Exception);
}

TEST(VaporContactResistance, writeOnlyWhatIsSet) {
    MM::VaporContactResistanceModel v;
    // Unlike the table sections, this one writes its header even when nothing is set. Weights
    // start at 1 and scalings at 0, and values equal to these defaults are left out unless
    // writeEmpty is given.
    EXPECT_EQ("\n[VAPOR_CONTACT_RESISTANCE]\n\n", written(v, 0));
    EXPECT_EQ("\n[VAPOR_CONTACT_RESISTANCE]\n"
              "  WEIGHT_FACTOR_POS        = 1\n"
              "  SCALING_A_POS            = 0\n  SCALING_B_POS            = 0\n  SCALING_C_POS            = 0\n"
              "  WEIGHT_FACTOR_NEG        = 1\n"
              "  SCALING_A_NEG            = 0\n  SCALING_B_NEG            = 0\n  SCALING_C_NEG            = 0\n\n",
              written(v, 0, true));
    // One changed scaling brings out all three of its side, A and C with their 0, while the weight
    // of that side is still 1 and stays out.
    v.params[MM::VaporContactResistanceModel::P_SCALING_B_NEG] = 0.5;
    EXPECT_EQ("\n[VAPOR_CONTACT_RESISTANCE]\n"
              "  SCALING_A_NEG            = 0\n  SCALING_B_NEG            = 0.5\n  SCALING_C_NEG            = 0\n\n",
              written(v, 0));
}

TEST(VaporContactResistance, readWriteAndBinary) {
    MessageCapture messages;
    MM::VaporContactResistanceModel v;
    // "A = 1" and "B = 2" stand where the two table lines of the unknown function would be and are
    // passed over; reading goes on with SCALING_A_NEG.
    v.read("\nFUNCTION = sd+(rh)\n0 0.5 1\n10 5 1\nWEIGHT_FACTOR_POS = 0.8\n\nFUNCTION = sd(rh)\nA = 1\nB = 2\n"
           "SCALING_A_NEG = 1.#QNAN\nFOO = 3\n");
    EXPECT_EQ(3u, v.functions[0].size());
    EXPECT_EQ(0.8, v.params[MM::VaporContactResistanceModel::P_WEIGHT_FACTOR_POS]);
    EXPECT_TRUE(std::isnan(v.params[MM::VaporContactResistanceModel::P_SCALING_A_NEG]));
    EXPECT_EQ(1, messages.count("Unknown function type 'sd(rh)'."));
    EXPECT_EQ(1, messages.count("Invalid or deprecated keyword 'FOO' in this section!"));
    EXPECT_EQ(2u, messages.entries.size());  // the lines after sd(rh) are not read as keywords

    // not-a-number is written as it is read
    const std::string nanText = written(v, 0);
    EXPECT_NE(std::string::npos, nanText.find("  SCALING_A_NEG            = 1.#QNAN\n")) << nanText;
    MM::VaporContactResistanceModel nanBack;
    nanBack.read(bodyOf(nanText));
    EXPECT_TRUE(std::isnan(nanBack.params[MM::VaporContactResistanceModel::P_SCALING_A_NEG]));

    // Not-a-number is unequal even to itself, so it has to be replaced before the parameters can
    // be compared one by one.
    v.params[MM::VaporContactResistanceModel::P_SCALING_A_NEG] = 0.25;
    MM::VaporContactResistanceModel back;
    back.read(bodyOf(written(v, 0)));
    EXPECT_EQ(v.functions[0].y(), back.functions[0].y());
    for (int i = 0; i < MM::VaporContactResistanceModel::NUM_P; ++i)
        EXPECT_EQ(v.params[i], back.params[i]) << i;

    std::stringstream bin;
    v.writeBinary(bin);
    MM::VaporContactResistanceModel b2;
    b2.readBinary(bin);
    EXPECT_EQ(v.functions[0].x(), b2.functions[0].x());
    for (int i = 0; i < MM::VaporContactResistanceModel::NUM_P; ++i)
        EXPECT_EQ(v.params[i], b2.params[i]) << i;

    try {
        back.read(std::vector<std::string>{"FUNCTION = sd-(rh)", "0 1"});
        FAIL();
    }
    catch (ZBL::Exception & ex) {
        EXPECT_EQ((std::vector<std::string>{"Error reading data for function 'sd-(rh)'.",
                                            "Error reading material vapor transport resistance section!"}),
                  chain(ex));
    }
    // The text form closes with a message of its own, without the word "material" that the line
    // form has.
    try {
        back.read(std::string("WEIGHT_FACTOR_NEG = x"));
        FAIL();
    }
    catch (ZBL::Exception & ex) {
        EXPECT_EQ("Error reading vapor transport resistance section!", std::string(ex.what()));
    }
}

TEST(FunctionHelpers, parameterRangeChecks) {
    MessageCapture messages;
    MM::Material m;
    const char * loc = "[MoistureStorage::prepareCalculation]";
    // DBL_MAX leaves the upper side open, and 1e-20 as lower bound shuts out zero. The parameter
    // was not set yet, so it is reported as missing and not as out of range.
    EXPECT_FALSE(MM::checkParaStorage(m, MM::Material::MP_THETA_EFF, "moisture storage models", loc, 1e-20, DBL_MAX));
    EXPECT_EQ(1, messages.count("Parameter THETA_EFF missing for moisture storage models."));

    m.m_paraStorage[MM::Material::MP_THETA_EFF].set("THETA_EFF", 0, "m3/m3");
    EXPECT_FALSE(MM::checkParaStorage(m, MM::Material::MP_THETA_EFF, "moisture storage models", loc, 1e-20, DBL_MAX));
    const MessageCapture::Entry * e = messages.find("Parameter THETA_EFF (=0) should be >= 1e-20.");
    ASSERT_NE(nullptr, e);
    EXPECT_EQ(ZBL::MSG_WARNING, e->type);
    EXPECT_EQ(3, e->level);
    EXPECT_EQ(loc, e->functionId);

    // A value equal to the bound passes, so the limits belong to the allowed range.
    m.m_paraStorage[MM::Material::MP_THETA_EFF].value = 1e-20;
    EXPECT_TRUE(MM::checkParaStorage(m, MM::Material::MP_THETA_EFF, "moisture storage models", loc, 1e-20, DBL_MAX));

    m.m_paraTransport[MM::Material::MP_MEW_V].set("MEW_V", 2e4, "-");
    EXPECT_FALSE(MM::checkParaTransport(m, MM::Material::MP_MEW_V, "standard vapor diffusion model", loc, 1e-20, 1e4));
    EXPECT_EQ(1, messages.count("Parameter MEW_V (=20000) should be <= 10000."));

    // a value that is not a number ("1.#QNAN" in a file) is out of range
    m.m_paraTransport[MM::Material::MP_LAMBDA].set("LAMBDA", std::numeric_limits<double>::quiet_NaN(), "W/mK");
    // Comparisons with not-a-number are false, so asking only whether a value is too small or too
    // large would let it through. Counting before and after shows that exactly one warning was
    // added.
    const std::size_t before = messages.ofType(ZBL::MSG_WARNING).size();
    EXPECT_FALSE(MM::checkParaTransport(m, MM::Material::MP_LAMBDA, "thermal transport model", loc, 1e-20, DBL_MAX));
    EXPECT_EQ(before + 1, messages.ofType(ZBL::MSG_WARNING).size());
    // so the conductivity of such a material is not prepared instead of
    // being not a number everywhere
    m.m_thermalTransport[0].prepareCalculation(m, 0);
    // Without preparation the type stays 4, equal to the modelType of a fresh ThermalTransport,
    // and lambda() answers 0.
    EXPECT_EQ(4, m.m_thermalTransport[0].lambdaType());
    EXPECT_EQ(0, m.m_thermalTransport[0].lambda(0.1, 293.15, 0));
}

TEST(FunctionHelpers, writeHelpers) {
    std::ostringstream out;
    // The keyword is padded to the given width without counting the indentation. A keyword longer
    // than the width is written in full, and the returned stream lets the value follow directly.
    MM::writeKeywordPrefix(out, "  ", 24, "RHO") << 1800 << '\n';
    MM::writeKeywordPrefix(out, "", 4, "LONG_KEYWORD") << 1 << '\n';
    EXPECT_EQ("  RHO                      = 1800\nLONG_KEYWORD = 1\n", out.str());

    std::ostringstream f;
    MM::writeFunctionBlock(f, "  ", 24, ZBL::LinearSpline(), "x");
    EXPECT_EQ("", f.str());
}
