#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "base/Exception.h"
#include "base/Matrix.h"
#include "model/FreezeThaw.h"
#include "model/MorClimateCond.h"
#include "model/MorFieldCond.h"
#include "model/MorSelection.h"

#include "ConditionTestSupport.h"

using MORVENA::FieldModelAmbientRadiation;
using MORVENA::FreezeThaw;
using MORVENA::GasConvectionModel;
using MORVENA::MorClimateCond;
using MORVENA::MorFieldCond;
using MORVENA::MorSelection;
using MORVENA::WTAConvectionModel;
using condition_test::CaptureHandler;
using condition_test::line;
using condition_test::written;

namespace {

/*! The parts of a material that the field conditions read. */
struct TestMaterial {
    enum ParaStorage { MP_RHO, MP_CE, MP_THETA_POR, MP_THETA_EFF, NUM_PARA_STORAGE };
    struct { unsigned int flags = 0; } m_identification;
    ZBL::Parameter m_paraStorage[NUM_PARA_STORAGE];
};

/*! The fields of a calculation element that the field conditions read. */
struct TestElement {
    int x = -1;
    int y = -1;
    int number = -1;
    double dx = -1;
    double dy = -1;
    double xCenter = -1;
    double yCenter = -1;
    double volume = -1;
    const TestMaterial * material = nullptr;
};

TestMaterial makeMaterial(bool air, double thetaEff = 0.2) {
    TestMaterial m;
    m.m_identification.flags = air ? 1 : 0;
    m.m_paraStorage[TestMaterial::MP_THETA_EFF].set("THETA_EFF", thetaEff, "m3/m3");
    return m;
}

const TestMaterial SOLID = makeMaterial(false);
const TestMaterial AIR = makeMaterial(true);

/*! A calculation grid: one text per row from the top, 'S' solid, 'A' air,
    '.' no element; elements numbered row by row. */
struct Grid {
    Grid(const std::vector<std::string> & rows, const std::vector<double> & dx, const std::vector<double> & dy) {
        const unsigned int nx = static_cast<unsigned int>(dx.size());
        const unsigned int ny = static_cast<unsigned int>(dy.size());
        numbers.resize(nx, ny);
        numbers.fill(-1);
        double height = 0;
        for (double h : dy)
            height += h;
        double top = height;
        for (unsigned int j = 0; j < ny; ++j) {
            double left = 0;
            for (unsigned int i = 0; i < nx; ++i) {
                const char c = rows[j][i];
                if (c != '.') {
                    TestElement e;
                    e.x = static_cast<int>(i);
                    e.y = static_cast<int>(j);
                    e.number = static_cast<int>(elements.size());
                    e.dx = dx[i];
                    e.dy = dy[j];
                    e.xCenter = left + dx[i] / 2;
                    e.yCenter = top - dy[j] / 2;
                    e.volume = dx[i] * dy[j];
                    e.material = (c == 'A') ? &AIR : &SOLID;
                    numbers.at(i, j) = e.number;
                    elements.push_back(e);
                }
                left += dx[i];
            }
            top -= dy[j];
        }
    }
    std::vector<TestElement> elements;
    MORVENA::simple_matrix<int> numbers;
};

MorSelection range(int c1, int r1, int c2, int r2) {
    MorSelection s(MorSelection::FIELDCOND);
    s.range.set(c1, r1, c2, r2);
    return s;
}

MorFieldCond readCond(const std::string & text) {
    MorFieldCond fc;
    fc.read(text);
    return fc;
}

MorFieldCond makeCond(MorFieldCond::condition_t type, const std::string & name) {
    MorFieldCond fc;
    fc.type = type;
    fc.name = name;
    return fc;
}

MorClimateCond climate(MorClimateCond::condition_t type, const std::string & name, double value) {
    MorClimateCond c;
    c.type = type;
    c.name = name;
    c.currentValue = value;
    return c;
}

/*! The exception text of \a f, or "" when it does not throw. */
template <typename F>
std::string thrownText(F f) {
    try {
        f();
    }
    catch (std::exception & ex) {
        return ex.what();
    }
    return "";
}

} // namespace


// ---------------------------------------------------------------------------
// Text form

TEST(FieldCond, AirChangeEntryIsWrittenAsRead) {
    const std::string entry = "    [FIELD_COND]\n" + line(6, "TYPE", "AIRCHANGE") + line(6, "NAME", "Ventilation")
                            + line(6, "FLAGS", "USE_FLOWRATE ") + line(6, "TEMPER", "Outdoor temperature")
                            + line(6, "AIRFLOWRATE", "Flow rate") + "\n";
    MorFieldCond fc = readCond(entry.substr(entry.find('\n') + 1));
    EXPECT_EQ(fc.type, MorFieldCond::AIRCHANGE);
    EXPECT_TRUE(fc.flag(MorFieldCond::USE_FLOWRATE));
    EXPECT_EQ(fc.climateCondNames[MorClimateCond::AIRFLOWRATE], "Flow rate");
    EXPECT_EQ(written(fc, 4), entry);
}


TEST(FieldCond, FullEntryRoundTrip) {
    const std::string entry = "[FIELD_COND]\n" + line(2, "TYPE", "REMWATSOUR") + line(2, "NAME", "Source")
                            + line(2, "START_TIME", "2 d") + line(2, "END_TIME", "30 d")
                            + line(2, "FLAGS", "USE_FLOWRATE LW_RADIATION_X LW_RADIATION_Y CONVECTION_X ")
                            + line(2, "WATTRANSFCOEFF", "0.001 kg/s") + line(2, "LIM_SATDEGREE", "0.5 -")
                            + line(2, "WATTRANS_EXPONENT", "2 -") + line(2, "WATSOURCE", "Rain")
                            + line(2, "PERCENTAGE", "Share") + line(2, "REMOTE_COND", "Sink") + "\n";
    MorFieldCond fc = readCond(entry.substr(entry.find('\n') + 1));
    EXPECT_DOUBLE_EQ(fc.startTime.value, 2 * 86400.0);
    EXPECT_EQ(fc.remoteCondName, "Sink");
    EXPECT_TRUE(fc.wtaModel.transportX);
    EXPECT_EQ(written(fc, 0), entry);

    // synonyms of climate quantities read as their quantity
    MorFieldCond none;
    none.type = MorFieldCond::WATSOURCE;
    EXPECT_EQ(written(none, 0).find("FLAGS"), std::string::npos);
    // an empty name is left out, so that the entry reads back
    EXPECT_EQ(written(none, 0), "[FIELD_COND]\n" + line(2, "TYPE", "WATSOURCE") + "\n");
}


TEST(FieldCond, ReadFailuresEndTheEntryAndKeepWhatWasRead) {
    struct Case {
        const char * text;
        std::vector<std::string> errors;
        const char * stopLine;      // named in the warning; none without a TYPE line
    };
    const Case cases[] = {
        { "NAME = x\n", { "Error reading condition type!", "No condition found" }, nullptr },
        { "TYPE = RAINSOURCE\n", { "Error reading condition type!" }, "TYPE = RAINSOURCE" },
        { "NAME x\nTYPE = WATSOURCE\n", { "Expected keyword, got 'NAME x'!" }, "NAME x" },
        { "TYPE = WATSOURCE\nTYPE = ENESOURCE\n", { "Invalid keyword 'TYPE' in this section!" }, "TYPE = ENESOURCE" },
        { "TYPE = WATSOURCE\nFLAGS =\n", { "Missing value for keyword 'FLAGS'!" }, "FLAGS =" },
        { "TYPE = WATSOURCE\nFLAGS = USE_FLOWRATE SIDEWAYS\n",
          { "Cannot determine enumeration value for enumeration type 'MorFieldCond::flag_t' and keyword 'SIDEWAYS'.",
            "Invalid parameter value 'USE_FLOWRATE SIDEWAYS' for keyword 'FLAGS'!" },
          "FLAGS = USE_FLOWRATE SIDEWAYS" },
        { "TYPE = WATSOURCE\nSTART_TIME = soon\n", { "Invalid parameter value 'soon' for keyword 'START_TIME'!" },
          "START_TIME = soon" },
        { "TYPE = WATSOURCE\nMAX_WATCONT = 0.3 furlong\n",
          { "Invalid parameter value '0.3 furlong' for keyword 'MAX_WATCONT'!" }, "MAX_WATCONT = 0.3 furlong" },
        { "TYPE = WATSOURCE\n  FUTURE_KEYWORD = 1  \n", { "Invalid keyword 'FUTURE_KEYWORD' in this section!" },
          "FUTURE_KEYWORD = 1" },
    };
    for (const Case & c : cases) {
        CaptureHandler h;
        MorFieldCond fc;
        EXPECT_NO_THROW(fc.read(c.text)) << c.text;
        std::vector<std::string> expected = c.errors;
        expected.push_back("Error reading field condition data!");
        EXPECT_EQ(h.errors(), expected) << c.text;
        std::vector<std::string> warnings;
        if (c.stopLine != nullptr)
            warnings.push_back(fc.entryTitle() + ": reading stopped at the line '" + c.stopLine + "'; that line and "
                               "the lines after it are not read, the entry is used as read.");
        EXPECT_EQ(h.warnings(), warnings) << c.text;
        for (const condition_test::Msg & m : h.entries) {
            EXPECT_EQ(m.level, -1);
            EXPECT_EQ(m.functionId, "[MorFieldCond::read]");
        }
    }

    // the lines before the failure are kept, the lines after it are not read
    MorFieldCond fc;
    {
        CaptureHandler h;
        fc.read("TYPE = WATSOURCE\nNAME = Source\nFLAGS = USE_FLOWRATE SIDEWAYS\nWATSOURCE = Production\n");
        EXPECT_EQ(h.warnings().size(), 1u);
        EXPECT_EQ(h.warnings()[0].rfind("Field condition 'Source' (WATSOURCE): reading stopped at the line "
                                        "'FLAGS = USE_FLOWRATE SIDEWAYS'", 0), 0u);
    }
    EXPECT_EQ(fc.type, MorFieldCond::WATSOURCE);
    EXPECT_EQ(fc.name, "Source");
    EXPECT_TRUE(fc.flag(MorFieldCond::USE_FLOWRATE));
    EXPECT_TRUE(fc.climateCondNames[MorClimateCond::WATSOURCE].empty());
    // a condition without TYPE line stays undefined
    MorFieldCond untyped;
    {
        CaptureHandler h;
        EXPECT_NO_THROW(untyped.read("NAME = x\n"));
    }
    EXPECT_EQ(untyped.type, MorFieldCond::NUM_C);
    EXPECT_EQ(untyped.entryTitle(), "Field condition ''");
}


TEST(FieldCond, LinesBeforeTypeAreOnlyChecked) {
    MorFieldCond fc = readCond("NAME = early\nTYPE = ENESOURCE\nENESOURCE = Heater\n");
    EXPECT_EQ(fc.type, MorFieldCond::ENESOURCE);
    EXPECT_TRUE(fc.name.empty());
    EXPECT_EQ(fc.climateCondNames[MorClimateCond::ENESOURCE], "Heater");
}


TEST(FieldCond, UndefinedTypeWritesHeaderAndReports) {
    MorFieldCond fc;
    fc.name = "U";
    CaptureHandler h;
    EXPECT_EQ(written(fc, 0), "[FIELD_COND]\n");
    ASSERT_EQ(h.errors().size(), 1u);
    EXPECT_NE(h.errors()[0].find("\nin 'U'"), std::string::npos);
    TiXmlElement root("Root");
    EXPECT_EQ(thrownText([&]() { fc.writeXML(&root); }), "Implement field condition type!!!");
}


TEST(FieldCond, VersionSixElement) {
    MorFieldCond fc = readCond("TYPE = REMENESOUR\nNAME = R\nFLAGS = LW_RADIATION_Y\nFLUID_CAPACITY = 4e6 J/m3K\n"
                               "VOLFLUIDFLUX = Pump\nREMOTE_COND = S\nSTART_TIME = 1 d\n");
    fc.schedule = "Winter";
    TiXmlElement root("Root");
    fc.writeXML(&root);
    const TiXmlElement * e = root.FirstChildElement("FieldCondition");
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->Attribute("type"), "RemoteEnergySource");
    std::vector<std::string> children;
    for (const TiXmlElement * x = e->FirstChildElement(); x; x = x->NextSiblingElement()) {
        std::string s = x->Value();
        if (x->Attribute("name"))
            s += std::string(":") + x->Attribute("name");
        if (x->Attribute("type"))
            s += std::string(":") + x->Attribute("type");
        s += "=" + std::string(x->GetText() ? x->GetText() : "");
        children.push_back(s);
    }
    EXPECT_EQ(children, (std::vector<std::string>{
        "Schedule=Winter", "ZBL:Flag:UseFlowRate=false", "ZBL:Flag:LongWaveRadiationX=false",
        "ZBL:Flag:LongWaveRadiationY=true", "ZBL:Flag:ConvectionSourceFlowDirection=false",
        "ZBL:Parameter:FLUID_CAPACITY=4000000", "CCReference:" + MorClimateCond::condition2Q6String(
            MorClimateCond::VOLFLUIDFLUX) + "=Pump", "FCReference=S" }));
    EXPECT_THROW(MorFieldCond::para2Q6String(20), std::runtime_error);
    EXPECT_THROW(MorFieldCond::flag2Q6String(4), std::runtime_error);
}


TEST(FieldCond, Flags) {
    MorFieldCond fc;
    EXPECT_THROW(fc.flag(4), std::out_of_range);
    EXPECT_THROW(fc.setFlag(7, true), std::out_of_range);
    fc.setFlag(MorFieldCond::CONVECTION_X, true);
    EXPECT_TRUE(fc.wtaModel.transportX);
    fc.clearFlags();
    EXPECT_FALSE(fc.flag(MorFieldCond::CONVECTION_X));
    EXPECT_FALSE(fc.wtaModel.transportX);
}


// ---------------------------------------------------------------------------
// Checks, links, intervals

TEST(FieldCond, CheckParameters) {
    struct Case {
        const char * text;
        const char * error;     // nullptr: passes
    };
    const Case cases[] = {
        { "TYPE = PCMENESOUR\nENETRANSFCOEFF = 10 W\nPCM_MELT_TEMP = 25 C\nPCM_DEL_TEMP = 0 K\n",
          "Parameter 'PCM_DEL_TEMP' out of range (must be > 0 K)." },
        { "TYPE = PCMENESOUR\nENETRANSFCOEFF = 10 W\nPCM_MELT_TEMP = 25 C\nPCM_DEL_TEMP = 2 K\n", nullptr },
        { "TYPE = REMWATSINK\nLIM_SATDEGREE = 1 -\nWATTRANS_EXPONENT = 1 -\n", nullptr },
        { "TYPE = REMWATSINK\nLIM_SATDEGREE = 1.01 -\nWATTRANS_EXPONENT = 1 -\n",
          "Parameter 'LIM_SATDEGREE' out of range (must be <= 1 -)." },
        { "TYPE = REMWATSINK\nLIM_SATDEGREE = 0.5 -\nWATTRANS_EXPONENT = 0 -\n",
          "Parameter 'WATTRANS_EXPONENT' out of range (must be > 0 -)." },
        { "TYPE = REMWATSOUR\nLIM_SATDEGREE = 0.5 -\nWATTRANS_EXPONENT = 1 -\n", "WATTRANSFCOEFF is required" },
        { "TYPE = GAS_CONVECTION\nGC_GASTYPE = 4 -\nGC_GASPROPORTION = 90 %\nGC_INCLINATION = 90 Deg\n",
          "Parameter 'GC_GASTYPE' out of range (must be < 4 -)." },
        { "TYPE = GAS_CONVECTION\nGC_GASTYPE = 1 -\nGC_GASPROPORTION = 0.9 ---\nGC_INCLINATION = 1.5 Rad\n", nullptr },
        { "TYPE = GAS_CONVECTION\nGC_GASTYPE = 1 -\nGC_GASPROPORTION = 101 %\nGC_INCLINATION = 90 Deg\n",
          "Parameter 'GC_GASPROPORTION' out of range (must be <= 100 %)." },
        { "TYPE = REMENESINK\nLIM_SNK_TEMPERATURE = -300 C\n",
          "Parameter 'LIM_SNK_TEMPERATURE' out of range (must be >= -273.15 C)." },
        { "TYPE = REMENESOUR\nFLUID_CAPACITY = 1 W/m2K\n",
          "Invalid or unrecognized unit in parameter 'FLUID_CAPACITY' (must be convertible into J/m3K)" },
        { "TYPE = WATSOURCE\n", nullptr },
        { "TYPE = WATSOURCE\nMIN_WATCONT = -1 Vol%\n", "Parameter 'MIN_WATCONT' out of range (must be >= 0 m3/m3)." },
        { "TYPE = LW_RADIATION\n", nullptr },
        { "TYPE = LW_RADIATION\nFLAGS = LW_RADIATION_Y\nTOP_EMISS_COEFF = 0.9 -\n", "BOTTOM_EMISS_COEFF is required" },
        { "TYPE = AMBIENTRADIATION\n", nullptr },
        { "TYPE = AMBIENTRADIATION\nRIGHT_EMISS_COEFF = 1.2 -\n",
          "Parameter 'RIGHT_EMISS_COEFF' out of range (must be <= 1 -)." },
        // a coefficient of 0 would stop the run at its first evaluation
        // (long-wave radiation) or silently switch the exchange off
        { "TYPE = AMBIENTRADIATION\nRIGHT_EMISS_COEFF = 0 -\n",
          "Wrong emission coefficient in longwave radiatuion exchange: RIGHT_EMISS_COEFF = 0, expected a value "
          "above 0 and at most 1." },
        { "TYPE = AMBIENTRADIATION\nTOP_EMISS_COEFF = 0.9 -\n", nullptr },
        { "TYPE = LW_RADIATION\nFLAGS = LW_RADIATION_X\nLEFT_EMISS_COEFF = 0.9 -\nRIGHT_EMISS_COEFF = 0 -\n",
          "Wrong emission coefficient in longwave radiatuion exchange: RIGHT_EMISS_COEFF = 0, expected a value "
          "above 0 and at most 1." },
        { "TYPE = LW_RADIATION\nFLAGS = LW_RADIATION_X\nLEFT_EMISS_COEFF = 0.9 -\nRIGHT_EMISS_COEFF = 1 -\n",
          nullptr },
        { "TYPE = CONVECTIVE_SOURCE\nCMP_Q50 = 3 m3/m2h\nCMP_HEIGHT = 0 m\nCMP_DIFFPRESSURE_MECH = 0 Pa\n",
          "Parameter 'CMP_HEIGHT' out of range (must be > 0 m)." },
    };
    for (const Case & c : cases) {
        MorFieldCond fc = readCond(std::string(c.text) + "NAME = P\n");
        CaptureHandler h;
        if (c.error == nullptr) {
            EXPECT_NO_THROW(fc.checkParameters()) << c.text;
            continue;
        }
        EXPECT_THROW(fc.checkParameters(), std::runtime_error) << c.text;
        ASSERT_EQ(h.errors().size(), 2u) << c.text;
        EXPECT_EQ(h.errors()[0], c.error) << c.text;
        EXPECT_EQ(h.errors()[1].rfind("Error in field condition 'P' with type '", 0), 0u);
    }
    MorFieldCond pcm = readCond("TYPE = PCMENESOUR\nNAME = P\nENETRANSFCOEFF = 10 W\nPCM_MELT_TEMP = 25 C\n"
                                "PCM_DEL_TEMP = 0 K\n");
    CaptureHandler h;
    EXPECT_THROW(pcm.checkParameters(), std::runtime_error);
    EXPECT_EQ(h.errors()[1], "Error in field condition 'P' with type 'PCM energy source'");
}


TEST(FieldCond, ClimateLinks) {
    std::vector<MorClimateCond> cc = { climate(MorClimateCond::TEMPER, "X", 0), climate(MorClimateCond::RELHUM, "X", 0),
                                       climate(MorClimateCond::TEMPER, "Out", 0) };
    MorFieldCond fc = readCond("TYPE = AIRCHANGE\nNAME = A\nTEMPER = Out\nAIRCHANGERATE = Rate\n");
    {
        CaptureHandler h;
        EXPECT_THROW(fc.assignClimateCond(cc), std::runtime_error);
        EXPECT_EQ(h.errors(), std::vector<std::string>{
            "Could not find climate condition with type 'AIRCHANGERATE' and name 'Rate'!" });
    }
    // the link made before the failure stays
    EXPECT_EQ(fc.climateConds[MorClimateCond::TEMPER], &cc[2]);

    // only the first condition of a name is looked at
    MorFieldCond rh = readCond("TYPE = AIRCHANGE\nNAME = A\nRELHUM = X\n");
    {
        CaptureHandler h;
        EXPECT_THROW(rh.assignClimateCond(cc), std::runtime_error);
        EXPECT_EQ(h.errors(), std::vector<std::string>{
            "Invalid climate condition assignment with name 'X', should be of type 'RELHUM'" });
    }
    MorFieldCond ok = readCond("TYPE = AIRCHANGE\nNAME = A\nTEMPER = X\n");
    ok.assignClimateCond(cc);
    EXPECT_EQ(ok.climateConds[MorClimateCond::TEMPER], &cc[0]);

    // names in use
    EXPECT_TRUE(ok.refersToClimateCond(""));
    EXPECT_TRUE(ok.refersToClimateCond("X"));
    EXPECT_FALSE(ok.refersToClimateCond("Out"));
    MorFieldCond empty = makeCond(MorFieldCond::WATSOURCE, "W");
    EXPECT_FALSE(empty.refersToClimateCond(""));
    empty.wtaModel.climateCondNames[WTAConvectionModel::CMC_INDOOR_RELHUM] = "In";
    EXPECT_TRUE(empty.refersToClimateCond(""));
    EXPECT_TRUE(empty.refersToClimateCond("In"));
}


TEST(FieldCond, RemoteLinkAndActiveInterval) {
    std::vector<MorFieldCond> all = { makeCond(MorFieldCond::REMWATSINK, "Sink"),
                                      makeCond(MorFieldCond::REMWATSOUR, "Source") };
    all[1].remoteCondName = "Sink";
    all[0].remoteCondName = "Sink";     // may name itself
    all[1].assignRemoteFieldCond(all);
    all[0].assignRemoteFieldCond(all);
    EXPECT_EQ(all[1].remoteCondition, &all[0]);
    EXPECT_EQ(all[0].remoteCondition, &all[0]);

    MorFieldCond r = makeCond(MorFieldCond::REMWATSOUR, "Q");
    r.remoteCondName = "R";
    CaptureHandler h;
    EXPECT_THROW(r.assignRemoteFieldCond(all), std::runtime_error);
    EXPECT_EQ(h.errors(), (std::vector<std::string>{ "Could not find remote field condition with name 'R'!",
                                                     "Error linking remote field condition to field condtions!" }));

    MorFieldCond fc = makeCond(MorFieldCond::WATSOURCE, "W");
    fc.setActiveInterval(1e6);
    EXPECT_EQ(fc.activeStart, 0);
    EXPECT_EQ(fc.activeEnd, 1e6 + 10000);
    fc.startTime.set("START_TIME", "1 h");
    fc.endTime.set("END_TIME", "2 d");
    fc.setActiveInterval(1e6);
    EXPECT_DOUBLE_EQ(fc.activeStart, 3600);
    EXPECT_DOUBLE_EQ(fc.activeEnd, 172800);
}


// ---------------------------------------------------------------------------
// Aggregates

namespace {

/*! Two elements: V=1, theta=0.1 and V=3, theta=0.05, both theta_eff 0.2. */
struct TwoElements {
    TwoElements() : grid({ "SS" }, { 1, 3 }, { 1 }), thetaL{ 0.1, 0.05 }, T{ 280, 300 } {}
    MorFieldCond cond(MorFieldCond::condition_t type, double exponent) const {
        MorFieldCond fc = makeCond(type, "F");
        fc.para[MorFieldCond::WATTRANS_EXPONENT].set("WATTRANS_EXPONENT", exponent, "-");
        fc.elementNumbers = { 0, 1 };
        fc.totalVolume = 4;
        return fc;
    }
    Grid grid;
    std::vector<double> thetaL;
    std::vector<double> T;
};

} // namespace


TEST(FieldCond, Aggregates) {
    TwoElements t;
    MorFieldCond sink = t.cond(MorFieldCond::REMWATSINK, 2);
    sink.calculate(t.grid.elements, t.thetaL, t.T);
    EXPECT_DOUBLE_EQ(sink.waterAggregate, (0.25 * 1 + 0.0625 * 3) / 4);   // 0.109375
    sink = t.cond(MorFieldCond::REMWATSINK, 1);
    sink.calculate(t.grid.elements, t.thetaL, t.T);
    EXPECT_DOUBLE_EQ(sink.waterAggregate, 0.3125);

    MorFieldCond source = t.cond(MorFieldCond::REMWATSOUR, 2);
    source.calculate(t.grid.elements, t.thetaL, t.T);
    EXPECT_DOUBLE_EQ(source.waterAggregate, (0.25 * 1 + 0.5625 * 3) / 4);

    // saturated and dry elements contribute nothing
    std::vector<double> saturated = { 0.2, 0.2 };
    source.calculate(t.grid.elements, saturated, t.T);
    EXPECT_EQ(source.waterAggregate, 0);
    std::vector<double> dry = { 0, 1e-11 };
    sink.calculate(t.grid.elements, dry, t.T);
    EXPECT_EQ(sink.waterAggregate, 0);

    for (MorFieldCond::condition_t type : { MorFieldCond::REMENESOUR, MorFieldCond::REMENESINK,
                                            MorFieldCond::PCMENESOUR, MorFieldCond::PCMENESINK }) {
        MorFieldCond e = t.cond(type, 1);
        e.calculate(t.grid.elements, t.thetaL, t.T);
        EXPECT_DOUBLE_EQ(e.energyAggregate, 295);
    }

    // other kinds compute nothing
    MorFieldCond w = t.cond(MorFieldCond::WATSOURCE, 1);
    w.totalVolume = 0;
    EXPECT_NO_THROW(w.calculate(t.grid.elements, t.thetaL, t.T));
    EXPECT_EQ(w.waterAggregate, 0);
}


TEST(FieldCond, ZeroVolumeIsRefusedNamingTheCondition) {
    TwoElements t;
    MorFieldCond sink = t.cond(MorFieldCond::REMWATSINK, 1);
    sink.elementNumbers.clear();
    sink.totalVolume = 0;
    const std::string text = thrownText([&]() { sink.calculate(t.grid.elements, t.thetaL, t.T); });
    EXPECT_NE(text.find("'F'"), std::string::npos) << text;
    EXPECT_NE(text.find("Remote water sink"), std::string::npos) << text;
    EXPECT_FALSE(std::isnan(sink.waterAggregate));
    EXPECT_THROW(sink.checkElementVolumes(t.grid.elements), ZBL::Exception);
}


TEST(FieldCond, CheckElementVolumes) {
    Grid g({ "SSSS" }, { 0.1, 0.2, 0.1, 0.2 }, { 1 });
    std::vector<MorFieldCond> pair = { makeCond(MorFieldCond::REMENESOUR, "S"), makeCond(MorFieldCond::REMENESINK, "K") };
    pair[0].remoteCondName = "K";
    pair[0].elementNumbers = { 0, 1 };
    pair[0].totalVolume = 0.3;
    pair[1].elementNumbers = { 2, 3 };
    pair[1].totalVolume = 0.3;
    pair[0].assignRemoteFieldCond(pair);
    pair[0].checkElementVolumes(g.elements);
    EXPECT_TRUE(pair[0].equalElementVolumes);

    pair[1].elementNumbers = { 3, 2 };
    pair[0].checkElementVolumes(g.elements);
    EXPECT_FALSE(pair[0].equalElementVolumes);

    pair[1].elementNumbers = { 2 };
    pair[0].checkElementVolumes(g.elements);
    EXPECT_FALSE(pair[0].equalElementVolumes);

    // the sink is not an element-pairing kind
    pair[1].checkElementVolumes(g.elements);
    EXPECT_FALSE(pair[1].equalElementVolumes);
}


// ---------------------------------------------------------------------------
// Ambient radiation model

TEST(AmbientRadiation, DirectionAndChecks) {
    // columns: air, solid, air; three rows
    Grid g({ "ASA", "ASA", "ASA" }, { 0.1, 0.1, 0.1 }, { 0.1, 0.1, 0.1 });
    MorFieldCond fc = makeCond(MorFieldCond::AMBIENTRADIATION, "R");
    fc.para[MorFieldCond::TOP_EMISS_COEFF].set("TOP_EMISS_COEFF", 0.9, "-");
    FieldModelAmbientRadiation & m = fc.ambientRadiationModel;

    EXPECT_EQ(thrownText([&]() { m.prepare(fc, range(1, 1, 1, 1), g.numbers, g.elements); }),
              "Emision coefficient for left or right must be set for column selection 'R'");
    EXPECT_EQ(thrownText([&]() { m.prepare(fc, range(0, 0, 1, 1), g.numbers, g.elements); }),
              "Assignment must consist in only one row or one column 'R'");

    // the later coefficient wins: right, with air on the right of every row
    fc.para[MorFieldCond::LEFT_EMISS_COEFF].set("LEFT_EMISS_COEFF", 0.9, "-");
    fc.para[MorFieldCond::RIGHT_EMISS_COEFF].set("RIGHT_EMISS_COEFF", 0.9, "-");
    fc.para[MorFieldCond::TOP_EMISS_COEFF].clear();
    EXPECT_TRUE(m.prepare(fc, range(1, 0, 1, 2), g.numbers, g.elements));
    EXPECT_EQ(m.direction, FieldModelAmbientRadiation::D_RIGHT);

    // facing solid material
    EXPECT_EQ(thrownText([&]() { m.prepare(fc, range(0, 0, 0, 2), g.numbers, g.elements); }),
              "Material of right boundary must be air for 'R' for element 0:0");
    // facing out of the grid: the table's range error
    EXPECT_EQ(thrownText([&]() { m.prepare(fc, range(2, 0, 2, 2), g.numbers, g.elements); }),
              "Matrix index [3,0] out of range! Matrix dimensions are [3,3].");

    m.clear();
    EXPECT_EQ(m.direction, FieldModelAmbientRadiation::D_NONE);
}


TEST(AmbientRadiation, RowSelectionAndMissingElements) {
    Grid g({ "SSS", "AA.", "SSS" }, { 0.1, 0.1, 0.1 }, { 0.1, 0.1, 0.1 });
    MorFieldCond fc = makeCond(MorFieldCond::AMBIENTRADIATION, "R");
    fc.para[MorFieldCond::LEFT_EMISS_COEFF].set("LEFT_EMISS_COEFF", 0.9, "-");
    fc.para[MorFieldCond::BOTTOM_EMISS_COEFF].set("BOTTOM_EMISS_COEFF", 0.9, "-");
    FieldModelAmbientRadiation & m = fc.ambientRadiationModel;
    EXPECT_TRUE(m.prepare(fc, range(0, 0, 1, 0), g.numbers, g.elements));
    EXPECT_EQ(m.direction, FieldModelAmbientRadiation::D_BOTTOM);
    EXPECT_EQ(thrownText([&]() { m.prepare(fc, range(0, 0, 2, 0), g.numbers, g.elements); }),
              "Element without material found on bottom boundary of assignment x=2 for 'R'");
    EXPECT_EQ(thrownText([&]() { m.prepare(fc, range(0, 1, 2, 1), g.numbers, g.elements); }),
              "Element without material found in assignment x=2, y=1 for 'R'");
    EXPECT_EQ(thrownText([&]() { m.prepare(fc, range(0, 1, 0, 1), g.numbers, g.elements); }),
              "Emision coefficient for left or right must be set for column selection 'R'");
}


// ---------------------------------------------------------------------------
// Gas convection model

TEST(GasConvection, CorrelationNumbers) {
    const GasConvectionModel::GasProperties airGas = GasConvectionModel::mixture(GasConvectionModel::AIR_FILLING, 1);
    const double Pr = airGas.mu * airGas.c / airGas.lambda;
    EXPECT_NEAR(Pr, 0.7111731, 1e-7);
    double A, n;
    GasConvectionModel::correlationCoefficients(90, true, A, n);
    // vertical gap of 5 cm between 20 C and 10 C
    const double s = 0.05, T1 = 293.15, T2 = 283.15;
    const double Gr = 9.807 * s * s * s * 10 * airGas.rho * airGas.rho / (288.15 * airGas.mu * airGas.mu);
    EXPECT_NEAR(Gr, 2.082238e5, 1);
    EXPECT_NEAR(A * std::pow(Gr * Pr, n), 3.227455, 1e-6);
    EXPECT_NEAR(GasConvectionModel::effectiveConductivity(airGas, s, T1, T2, A, n, true), 0.08055727, 1e-8);
    // Nu below 1 in a narrow gap: the still gas conducts
    EXPECT_DOUBLE_EQ(GasConvectionModel::effectiveConductivity(airGas, 0.016, T1, T2, A, n, true), 0.02496);
    // equal temperatures, and a horizontal gap heated from above
    EXPECT_DOUBLE_EQ(GasConvectionModel::effectiveConductivity(airGas, s, T1, T1 + 1e-11, A, n, true), 0.02496);
    EXPECT_DOUBLE_EQ(GasConvectionModel::effectiveConductivity(airGas, s, T1, T2, A, n, false), 0.02496);
    EXPECT_GT(GasConvectionModel::effectiveConductivity(airGas, s, T2, T1, A, n, false), 0.02496);

    const GasConvectionModel::GasProperties argon = GasConvectionModel::mixture(GasConvectionModel::ARGON_FILLING, 0.9);
    EXPECT_NEAR(argon.lambda, 0.018444, 1e-9);
    EXPECT_NEAR(argon.c, 570.6, 1e-9);
    // proportion 0 and unknown gas types are air
    EXPECT_DOUBLE_EQ(GasConvectionModel::mixture(GasConvectionModel::XENON_FILLING, 0).rho, 1.232);
    EXPECT_DOUBLE_EQ(GasConvectionModel::mixture(7, 1).lambda, 0.02496);
}


TEST(GasConvection, CoefficientTable) {
    struct Case { double beta; bool x; double A; double n; };
    const Case cases[] = {
        { 0, true, 0.035, 0.38 }, { 0, false, 0.16, 0.28 }, { 22.5, true, 0.13, 0.295 },
        { 45, false, 0.10, 0.31 }, { 90, false, 0.035, 0.38 }, { 67.5, true, 0.0675, 0.345 },
    };
    for (const Case & c : cases) {
        double A, n;
        GasConvectionModel::correlationCoefficients(c.beta, c.x, A, n);
        EXPECT_NEAR(A, c.A, 1e-12) << c.beta;
        EXPECT_NEAR(n, c.n, 1e-12) << c.beta;
    }
}


TEST(GasConvection, PrepareAndCalculateVerticalCavity) {
    // solid | three gas columns | solid, three rows; gap 5 cm
    Grid g({ "SAAAS", "SAAAS", "SAAAS" }, { 0.02, 0.02, 0.01, 0.02, 0.02 }, { 0.5, 0.5, 1.0 });
    MorFieldCond fc = readCond("TYPE = GAS_CONVECTION\nNAME = G\nFLAGS = CONVECTION_X\nGC_GASTYPE = 0 -\n"
                               "GC_GASPROPORTION = 100 %\nGC_INCLINATION = 90 Deg\n");
    GasConvectionModel & m = fc.gasConvectionModel;
    EXPECT_TRUE(m.prepare(fc, range(0, 0, 4, 2), g.numbers, g.elements));
    ASSERT_EQ(m.boundaryPairs.size(), 3u);
    EXPECT_EQ(m.boundaryPairs[1], std::make_pair(5u, 9u));
    EXPECT_EQ(m.gasElements, (std::vector<unsigned int>{ 1, 2, 3, 6, 7, 8, 11, 12, 13 }));
    EXPECT_NEAR(m.gapWidth, 0.05, 1e-15);

    // left side 20 C, right side 10 C, weighted by the heights of the rows
    std::vector<double> T(g.elements.size(), 290);
    for (const auto & p : m.boundaryPairs) {
        T[p.first] = 293.15;
        T[p.second] = 283.15;
    }
    std::vector<double> thetaL(g.elements.size(), 0);
    m.calculate(fc, g.elements, T, thetaL);
    EXPECT_NEAR(m.lambdaEff, 0.08055727, 1e-8);
    std::vector<double> lambda(g.elements.size(), 1.0);
    m.updateConductivities(lambda);
    EXPECT_EQ(lambda[0], 1.0);
    EXPECT_EQ(lambda[4], 1.0);
    EXPECT_DOUBLE_EQ(lambda[7], m.lambdaEff);

    // a cold row weighs by its height: T1 = (293.15 * 0.5 + 293.15 * 0.5 + 283.15 * 1) / 2
    T[10] = 283.15;
    m.calculate(fc, g.elements, T, thetaL);
    EXPECT_DOUBLE_EQ(m.lambdaEff, GasConvectionModel::effectiveConductivity(
        GasConvectionModel::mixture(0, 1), m.gapWidth, 288.15, 283.15, 0.035, 0.38, true));

    EXPECT_EQ(thrownText([&]() { m.prepare(fc, range(0, 0, 4, 2), g.numbers, g.elements); }),
              "Field condition 'G' is already used. This field condition can only be assigned once. "
              "Please create a new field condition.");
    m.clear();
    EXPECT_TRUE(m.boundaryPairs.empty());
    EXPECT_EQ(m.lambdaEff, 0);
}


TEST(GasConvection, PrepareFailures) {
    MorFieldCond fc = readCond("TYPE = GAS_CONVECTION\nNAME = G\nFLAGS = CONVECTION_X\n");
    auto prepared = [&fc](const Grid & g, const MorSelection & s) {
        MorFieldCond copy = fc;
        return thrownText([&]() { copy.gasConvectionModel.prepare(copy, s, g.numbers, g.elements); });
    };
    Grid row({ "SS" }, { 0.1, 0.1 }, { 1 });
    EXPECT_EQ(prepared(row, range(0, 0, 1, 0)), "Assignment needs at least 3 elements in x-direction for 'G'");
    Grid edge({ "AAS" }, { 0.1, 0.1, 0.1 }, { 1 });
    EXPECT_EQ(prepared(edge, range(0, 0, 1, 0)), "Air as boundary is not valid for 'G' for element 0:0");
    Grid hole({ "SA.S" }, { 0.1, 0.1, 0.1, 0.1 }, { 1 });
    EXPECT_EQ(prepared(hole, range(0, 0, 3, 0)), "Element without material found in assignment x=2, y=0 for 'G'");
    // gas cavity plus its left solid column over two rows: the right side is
    // widened in the first row, the second row's gas edge element fails
    Grid cavity({ "SAAS", "SAAS" }, { 0.1, 0.1, 0.1, 0.1 }, { 0.1, 0.1 });
    EXPECT_EQ(prepared(cavity, range(0, 0, 2, 1)), "Air as boundary is not valid for 'G' for element 2:1");
    // the solid column left of the cavity holds gas in a later row
    Grid leaky({ "SSAAS", "SAAAS" }, { 0.1, 0.1, 0.1, 0.1, 0.1 }, { 0.1, 0.1 });
    EXPECT_EQ(prepared(leaky, range(2, 0, 3, 1)), "Material of left boundary area must not be air for 'G' for element 1:1");
    // inner solid
    Grid inner({ "SASAS", "SASAS" }, { 0.1, 0.1, 0.1, 0.1, 0.1 }, { 0.1, 0.1 });
    EXPECT_EQ(prepared(inner, range(0, 0, 4, 1)), "Material of inner area must be air for 'G' for element 2:0");
    // rows whose first inner column is solid are dropped
    Grid solidRows({ "SAAS", "SSAS", "SAAS" }, { 0.1, 0.1, 0.1, 0.1 }, { 0.1, 0.1, 0.1 });
    EXPECT_EQ(prepared(solidRows, range(0, 1, 3, 1)), "No air in selected area for 'G'");
}


TEST(GasConvection, OneDimensionalConstructionCorrectsTheDirection) {
    Grid g({ "SAAS" }, { 0.01, 0.02, 0.02, 0.01 }, { 1 });
    MorFieldCond fc = makeCond(MorFieldCond::GAS_CONVECTION, "G");
    CaptureHandler h;
    EXPECT_TRUE(fc.gasConvectionModel.prepare(fc, range(1, 0, 2, 0), g.numbers, g.elements));
    EXPECT_EQ(h.errors(), std::vector<std::string>{ "Gas convection flow is set to x-diection but construction is 1D "
                                                    "and y-direction!Flow direction will be corrected" });
    EXPECT_TRUE(fc.flag(MorFieldCond::CONVECTION_X));
    ASSERT_EQ(fc.gasConvectionModel.boundaryPairs.size(), 1u);
    EXPECT_EQ(fc.gasConvectionModel.boundaryPairs[0], std::make_pair(0u, 3u));
    EXPECT_NEAR(fc.gasConvectionModel.gapWidth, 0.04, 1e-15);

    // a single column with the x flag is corrected the other way and is a horizontal gap
    Grid col({ "S", "A", "A", "S" }, { 1 }, { 0.01, 0.02, 0.02, 0.01 });
    MorFieldCond v = makeCond(MorFieldCond::GAS_CONVECTION, "V");
    v.setFlag(MorFieldCond::CONVECTION_X, true);
    EXPECT_TRUE(v.gasConvectionModel.prepare(v, range(0, 1, 0, 2), col.numbers, col.elements));
    EXPECT_FALSE(v.flag(MorFieldCond::CONVECTION_X));
    EXPECT_EQ(v.gasConvectionModel.boundaryPairs[0], std::make_pair(0u, 3u));
    EXPECT_NEAR(v.gasConvectionModel.gapWidth, 0.04, 1e-15);
    // heated from above: the still gas conducts
    v.para[MorFieldCond::GC_INCLINATION].set("GC_INCLINATION", "0 Deg");
    std::vector<double> T = { 300, 290, 290, 280 };
    v.gasConvectionModel.calculate(v, col.elements, T, T);
    EXPECT_DOUBLE_EQ(v.gasConvectionModel.lambdaEff, 0.02496);
}


// ---------------------------------------------------------------------------
// WTA convective moisture source

namespace {

const char * const WTA_ENTRY =
    "TYPE = CONVECTIVE_SOURCE\nNAME = C\nFLAGS = CONVECTION_X\nCMP_Q50 = 3 m3/m2h\nCMP_HEIGHT = 2.5 m\n"
    "CMP_DIFFPRESSURE_MECH = 0 Pa\nCMC_INDOOR_TEMPER = Ti\nCMC_OUTDOOR_TEMPER = Te\nCMC_INDOOR_RELHUM = Phi\n";

} // namespace


TEST(WTAConvection, TextFormRoundTrip) {
    MorFieldCond fc = readCond(WTA_ENTRY);
    EXPECT_EQ(fc.name, "C");
    EXPECT_EQ(fc.wtaModel.condName, "C");
    EXPECT_TRUE(fc.wtaModel.transportX);
    EXPECT_NEAR(fc.wtaModel.flowCoefficient, 3.0 / 3600 / 750, 1e-20);
    EXPECT_EQ(fc.wtaModel.climateCondNames[WTAConvectionModel::CMC_OUTDOOR_TEMPER], "Te");
    const std::string text = written(fc, 4);
    EXPECT_EQ(text, "    [FIELD_COND]\n" + line(6, "TYPE", "CONVECTIVE_SOURCE") + line(6, "NAME", "C")
                    + line(6, "FLAGS", "CONVECTION_X ") + line(6, "CMP_Q50", "3 m3/m2h") + line(6, "CMP_HEIGHT", "2.5 m")
                    + line(6, "CMP_DIFFPRESSURE_MECH", "0 Pa") + line(6, "CMC_INDOOR_TEMPER", "Ti")
                    + line(6, "CMC_OUTDOOR_TEMPER", "Te") + line(6, "CMC_INDOOR_RELHUM", "Phi") + "\n");
    MorFieldCond back = readCond(text.substr(text.find('\n') + 1));
    EXPECT_EQ(written(back, 4), text);
    // the condition's own parameter lines are not part of this kind
    CaptureHandler h;
    readCond("TYPE = CONVECTIVE_SOURCE\nTEMPER = x\n");
    EXPECT_EQ(h.errors(), (std::vector<std::string>{ "Invalid keyword 'TEMPER' in this section!", "\nin ''",
                                                     "Error reading field condition data!" }));
}


TEST(WTAConvection, ReadFailureKeepsEarlierLinesAndEndsTheEntry) {
    CaptureHandler h;
    MorFieldCond fc;
    EXPECT_NO_THROW(
        fc.read("TYPE = CONVECTIVE_SOURCE\nNAME = C\nCMP_HEIGHT = 2.5 m\nWIDTH = 3 m\nCMP_Q50 = 3 m3/m2h\n"));
    EXPECT_EQ(fc.name, "C");
    EXPECT_FALSE(fc.wtaModel.para[WTAConvectionModel::CMP_HEIGHT].name.empty());
    EXPECT_TRUE(fc.wtaModel.para[WTAConvectionModel::CMP_Q50].name.empty());
    EXPECT_EQ(h.errors(), (std::vector<std::string>{ "Invalid keyword 'WIDTH' in this section!", "\nin 'C'",
                                                     "Error reading field condition data!" }));
    EXPECT_EQ(h.warnings(), (std::vector<std::string>{
                  "Field condition 'C' (CONVECTIVE_SOURCE): reading stopped at the line 'WIDTH = 3 m'; that line "
                  "and the lines after it are not read, the entry is used as read." }));
    for (const condition_test::Msg & m : h.entries)
        EXPECT_EQ(m.functionId, "[WTAConvectionModel::read]");

    CaptureHandler h2;
    MorFieldCond q;
    EXPECT_NO_THROW(q.read("TYPE = CONVECTIVE_SOURCE\nNAME = C\nCMP_Q50 = 3 m\n"));
    EXPECT_EQ(h2.errors().back(), "Error reading field condition data!");
    EXPECT_EQ(h2.warnings().size(), 1u);
}


TEST(WTAConvection, VersionSixElement) {
    MorFieldCond fc = readCond(WTA_ENTRY);
    TiXmlElement root("Root");
    fc.writeXML(&root);
    const TiXmlElement * e = root.FirstChildElement("FieldCondition");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->FirstChildElement("ZBL:Flag"), nullptr);
    std::vector<std::string> names;
    for (const TiXmlElement * x = e->FirstChildElement(); x; x = x->NextSiblingElement())
        names.push_back(x->Attribute("name") ? x->Attribute("name") : x->Attribute("type"));
    EXPECT_EQ(names, (std::vector<std::string>{ "ConvectiveSourceQ50Value", "ConvectiveSourceHeight",
                                                 "ConvectiveSourcePressure", "FlowDirection", "AmbientTemperature",
                                                 "Temperature", "RelativeHumidity" }));
    const TiXmlElement * dir = e->FirstChildElement("ZBL:Parameter")->NextSiblingElement()->NextSiblingElement()
                                ->NextSiblingElement();
    EXPECT_STREQ(dir->GetText(), "0");
    fc.clearFlags();
    TiXmlElement root2("Root");
    fc.writeXML(&root2);
    EXPECT_STREQ(root2.FirstChildElement("FieldCondition")->FirstChildElement("ZBL:Parameter")->NextSiblingElement()
                     ->NextSiblingElement()->NextSiblingElement()->GetText(), "2");
}


TEST(WTAConvection, ClimateLinks) {
    MorFieldCond fc = readCond(WTA_ENTRY);
    std::vector<MorClimateCond> cc = { climate(MorClimateCond::TEMPER, "Ti", 293.15),
                                       climate(MorClimateCond::TEMPER, "Te", 273.15),
                                       climate(MorClimateCond::TEMPER, "Phi", 0.5) };
    {
        CaptureHandler h;
        EXPECT_THROW(fc.assignClimateCond(cc), std::runtime_error);
        EXPECT_EQ(h.errors(), std::vector<std::string>{
            "Invalid climate condition assignment with name 'Phi', should be of type 'RELHUM'" });
    }
    cc[2].type = MorClimateCond::RELHUM;
    cc[1].name = "Outdoor";
    {
        CaptureHandler h;
        EXPECT_THROW(fc.assignClimateCond(cc), std::runtime_error);
        EXPECT_EQ(h.errors(), std::vector<std::string>{
            "Could not find climate condition with type 'CMC_OUTDOOR_TEMPER' and name 'Te'!" });
    }
    cc[1].name = "Te";
    fc.assignClimateCond(cc);
    EXPECT_EQ(fc.wtaModel.climateConds[WTAConvectionModel::CMC_INDOOR_RELHUM], &cc[2]);
}


TEST(WTAConvection, MoistureSource) {
    // four solid columns of 5 cm: 20 cm across
    Grid g({ "SSSS" }, { 0.05, 0.05, 0.05, 0.05 }, { 1 });
    MorFieldCond fc = readCond(WTA_ENTRY);
    std::vector<MorClimateCond> cc = { climate(MorClimateCond::TEMPER, "Ti", 293.15),
                                       climate(MorClimateCond::TEMPER, "Te", 273.15),
                                       climate(MorClimateCond::RELHUM, "Phi", 0.5) };
    fc.assignClimateCond(cc);
    WTAConvectionModel & m = fc.wtaModel;
    EXPECT_TRUE(m.prepare(fc, range(0, 0, 3, 0), g.numbers, g.elements));
    EXPECT_EQ(m.elementNumbers, (std::vector<unsigned int>{ 0, 1, 2, 3 }));
    EXPECT_NEAR(m.thickness, 0.2, 1e-15);

    std::vector<double> T = { 290, 280, 275.15, 285 };
    std::vector<double> thetaL(4, 0);
    fc.calculate(g.elements, thetaL, T);
    EXPECT_EQ(m.minTemperature, 275.15);
    const double dp = 9.807 * 2.5 * 0.5 * 1.3 * 20 / 293.15;
    EXPECT_NEAR(dp, 1.0872506, 1e-7);
    EXPECT_NEAR(m.flowCoefficient, 1.1111e-6, 1e-10);
    EXPECT_NEAR(m.airFlow, 1.208056e-6, 1e-12);
    EXPECT_NEAR(m.moistureSource, 1.860067e-8, 1e-14);

    // indoor colder than outdoor: nothing flows
    cc[0].currentValue = 270;
    fc.calculate(g.elements, thetaL, T);
    EXPECT_EQ(m.airFlow, 0);
    EXPECT_EQ(m.moistureSource, 0);
    // dry indoor air: air flows but deposits nothing
    cc[0].currentValue = 293.15;
    cc[2].currentValue = 0.1;
    fc.calculate(g.elements, thetaL, T);
    EXPECT_GT(m.airFlow, 0);
    EXPECT_EQ(m.moistureSource, 0);

    // missing links are reported in the order outdoor, indoor, humidity
    MorFieldCond unlinked = readCond(WTA_ENTRY);
    unlinked.wtaModel.prepare(unlinked, range(0, 0, 3, 0), g.numbers, g.elements);
    unlinked.wtaModel.climateConds[WTAConvectionModel::CMC_INDOOR_TEMPER] = &cc[0];
    const std::string text = thrownText([&]() { unlinked.calculate(g.elements, thetaL, T); });
    EXPECT_EQ(text, "Error in field condition 'C' with type 'Moisture source due to air flow through leakages WTA 6.2'.\n"
                    "Climate condition of type 'Outdoor temperature' needs to be specified!");

    // vertical thickness without the x flag, and refused empty cells
    Grid col({ "S", "S", "." }, { 1 }, { 0.1, 0.3, 0.1 });
    MorFieldCond y = readCond("TYPE = CONVECTIVE_SOURCE\nNAME = Y\n");
    EXPECT_TRUE(y.wtaModel.prepare(y, range(0, 0, 0, 1), col.numbers, col.elements));
    EXPECT_NEAR(y.wtaModel.thickness, 0.4, 1e-15);
    EXPECT_EQ(thrownText([&]() { y.wtaModel.prepare(y, range(0, 0, 0, 2), col.numbers, col.elements); }),
              "Invalid field condition assignment of type FC_CONVECTIVE_SOURCE, no material assigned for 'Y'.");
}


// ---------------------------------------------------------------------------
// Freeze-thaw counting

TEST(FreezeThaw, PoreVolumeInBaseUnit) {
    FreezeThaw f;
    EXPECT_EQ(f.poreVolume, 1.0);
    ZBL::Parameter por("THETA_POR", 0.3, "m3/m3");
    ZBL::Parameter eff("THETA_EFF", 0.25, "m3/m3");
    EXPECT_TRUE(f.takePoreVolume(por, eff));
    EXPECT_DOUBLE_EQ(f.poreVolume, 0.3);
    // given in Vol%, the pore volume is still a volume fraction
    ZBL::Parameter volPercent;
    volPercent.set("THETA_POR", "30 Vol%");
    EXPECT_TRUE(f.takePoreVolume(volPercent, eff));
    EXPECT_DOUBLE_EQ(f.poreVolume, 0.3);
    EXPECT_TRUE(f.takePoreVolume(ZBL::Parameter(), eff));
    EXPECT_DOUBLE_EQ(f.poreVolume, 0.25);
    EXPECT_FALSE(f.takePoreVolume(ZBL::Parameter(), ZBL::Parameter()));
    EXPECT_DOUBLE_EQ(f.poreVolume, 0.25);

    try {
        f.setMaterial(nullptr);
        FAIL();
    }
    catch (ZBL::Exception & ex) {
        EXPECT_STREQ(ex.what(), "NULL pointer passed to FreezeThaw setMaterial().");
        EXPECT_STREQ(ex.location(), "[FreezeThaw::setMaterial]");
    }
    EXPECT_EQ(f.material, nullptr);
}


TEST(FreezeThaw, Counting) {
    FreezeThaw f;
    f.poreVolume = 0.3;
    f.update(27.501, 270, 0.1, 0);
    EXPECT_NEAR(f.iceRatio, 0.1, 1e-12);
    EXPECT_TRUE(f.frozen);
    // criterion 0: thaws only above 273.15 K, counting one cycle
    f.update(0, 273.15, 0.1, 0);
    EXPECT_TRUE(f.frozen);
    f.update(0, 273.16, 0.1, 0);
    EXPECT_FALSE(f.frozen);
    EXPECT_EQ(f.cycles, 1);
    // freezing itself never counts
    f.update(100, 260, 0.1, 0);
    EXPECT_TRUE(f.frozen);
    EXPECT_EQ(f.cycles, 1);

    // criterion 1: stays frozen while the ratio is at the threshold
    FreezeThaw g;
    const double threshold = 9.167 / 916.7 / 1.0;
    g.update(9.167, 260, threshold, 1);
    EXPECT_TRUE(g.frozen);
    g.update(9.167, 280, threshold, 1);
    EXPECT_TRUE(g.frozen);
    g.update(9.1, 260, threshold, 1);
    EXPECT_FALSE(g.frozen);
    EXPECT_EQ(g.cycles, 1);

    // any other criterion clears without counting
    FreezeThaw h;
    h.update(100, 260, 0.01, 2);
    EXPECT_TRUE(h.frozen);
    h.update(100, 260, 0.01, 2);
    EXPECT_FALSE(h.frozen);
    EXPECT_EQ(h.cycles, 0);
}


TEST(FreezeThaw, MaterialWithoutPoresHoldsNoIce) {
    // a non-porous material (THETA_POR 0) gives the ratio 0, never the
    // not-a-number of 0/0 in the ice volume output
    FreezeThaw f;
    EXPECT_TRUE(f.takePoreVolume(ZBL::Parameter("THETA_POR", 0, "m3/m3"), ZBL::Parameter()));
    for (int criterion : {0, 1, 2}) {
        SCOPED_TRACE(criterion);
        f.update(0, 260, 0.01, criterion);
        EXPECT_EQ(f.iceRatio, 0.0);
        EXPECT_FALSE(f.frozen);
        EXPECT_EQ(f.cycles, 0);
    }
}
