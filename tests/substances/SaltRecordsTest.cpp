// Records of the salt database: solid salts, salt solutions, Pitzer tables.

#include <gtest/gtest.h>

#include <stdexcept>

#include "substances/SaltLibrary.h"

using namespace SALT_LIB;

namespace {

// Feeds short hand-written entries to the record readers of the salt database and compares the
// parsed fields and the exact error texts. A record is filled in stages: read takes the numbers
// and keeps the dissociation formula as text, updateReferences resolves that text against a
// species list, and init follows before values are evaluated. Readers return false on failure and
// append their message to the caller's string, so tests clear it between failing calls. The helper
// sets m_index to the position in the list; resolved references point into that vector, so it has
// to outlive them and must not be resized.
std::vector<Species> makeSpecies(const std::vector<std::pair<std::string, Species::kind_t>> & list) {
    std::vector<Species> species;
    for (const auto & p : list) {
        Species s;
        s.m_id = p.first;
        s.m_kind = p.second;
        s.m_index = static_cast<int>(species.size());
        species.push_back(s);
    }
    return species;
}

} // namespace


// Follows one hydrate entry through read, updateReferences and init, then reads an entry without
// the optional sections.
TEST(SaltBaseData, readsEntryAndResolvesDissociation) {
    SaltBaseData b;
    std::string err;
    // The two lines under Kinetics are told apart by order: the first holds K_p and g_p, the
    // second K_sol and g_sol.
    ASSERT_TRUE(b.read("ENTITY Na2SO4_10\n2 Na 1 SO4 10 H2O\n322.19 1464 0\nAnhydrate Na2SO4\n"
                       "Kinetics\nx 1\n3 4\n", err)) << err;
    EXPECT_EQ(b.m_id, "Na2SO4_10");
    EXPECT_EQ(b.m_anhydrate, "Na2SO4");
    EXPECT_DOUBLE_EQ(b.m_molarMass, 322.19);
    EXPECT_DOUBLE_EQ(b.m_density, 1464);
    EXPECT_EQ(b.m_K_p, UNDEFINED_VALUE);     // the line did not parse: not given
    EXPECT_EQ(b.m_g_p, UNDEFINED_VALUE);
    // The second kinetics line is still taken although the first did not parse, so one pair can be
    // given without the other.
    EXPECT_EQ(b.m_K_sol, 3.0);
    EXPECT_EQ(b.m_g_sol, 4.0);
    // The water count stays undefined after read because it comes from the formula, which is not
    // resolved until updateReferences runs.
    EXPECT_EQ(b.m_waterCount, UNDEFINED_VALUE);

    std::vector<Species> species = makeSpecies({ {"H2O", Species::OTHER}, {"Na", Species::ION},
                                                 {"Cl", Species::ION}, {"SO4", Species::ION} });
    ASSERT_TRUE(b.updateReferences(species, err)) << err;
    // The formula has three terms but gives two references: the 10 H2O term goes into m_waterCount
    // instead of the list.
    ASSERT_EQ(b.m_dissociationRefs.size(), 2u);
    EXPECT_EQ(b.m_dissociationRefs[0].species, &species[1]);
    // The index is the position in the species list, not in the formula: Na is the first ion of
    // the salt but entry 1 of the list, behind H2O.
    EXPECT_EQ(b.m_dissociationRefs[0].index, 1u);
    EXPECT_EQ(b.m_dissociationRefs[0].count, 2);
    EXPECT_EQ(b.m_dissociationRefs[1].species, &species[3]);
    EXPECT_EQ(b.m_dissociationRefs[1].count, 1);
    EXPECT_EQ(b.m_waterCount, 10.0);
    EXPECT_TRUE(b.init(err));

    // minimal entry: nothing optional given
    SaltBaseData m;
    // The keyword may stand behind other text, and the id is the rest of the line with outer
    // blanks trimmed and the inner one kept. A fourth number is ignored, and trailing lines of
    // blanks and tabs are accepted.
    ASSERT_TRUE(m.read("xx ENTITY  Na Cl \t\n1 A 1 B\n1 2 3 4\n\n \t\n", err));
    EXPECT_EQ(m.m_id, "Na Cl");
    EXPECT_DOUBLE_EQ(m.m_thirdValue, 3);
    EXPECT_TRUE(m.m_anhydrate.empty());
    EXPECT_TRUE(m.m_Hdiss.empty());
    EXPECT_EQ(m.m_K_sol, UNDEFINED_VALUE);
}

TEST(SaltBaseData, hdissFunction) {
    SaltBaseData b;
    std::string err;
    // A function block is two rows, first the x values and then the y values, with as many numbers
    // in one as in the other.
    ASSERT_TRUE(b.read("ENTITY X\n1 A 1 B\n1 2 3\nFunction Hdiss\n0 1\n5 6\nFunction Hdiss\n0 1 2\n7 8 9\n", err)) << err;
    EXPECT_EQ(b.m_Hdiss.size(), 3u);    // the second section replaces the first
    EXPECT_TRUE(b.init(err));
    // Linear interpolation in the second table: 1.5 lies halfway between x = 1 and x = 2, so the
    // result is (8 + 9) / 2 = 8.5.
    EXPECT_DOUBLE_EQ(b.m_Hdiss.value(1.5), 8.5);
}

// Keywords are case sensitive, and a line holding just a carriage return is not blank, so it is
// refused as an unknown keyword. A missing second Kinetics line is an error, while a line that is
// there but does not parse merely leaves its pair undefined.
TEST(SaltBaseData, readMessages) {
    struct Case { const char * entry; std::string message; } cases[] = {
        { "X\n", "[SaltBaseData::read]  Expected keyword 'ENTITY' in line 'X'.\n" },
        { "ENTITY X\n", "[SaltBaseData::read]  Missing dissociation information in entry 'X'.\n" },
        { "ENTITY X\n1 A 1 B\n", "[SaltBaseData::read]  Invalid or missing data in entry 'X', got ''.\n" },
        { "ENTITY X\n1 A 1 B\n1 2\n", "[SaltBaseData::read]  Invalid or missing data in entry 'X', got '1 2'.\n" },
        { "ENTITY X\n1 A 1 B\n1 2 3\nanhydrate Y\n",
          "[SaltBaseData::read]  Expected keyword 'Function' or 'Kinetics' in line 'anhydrate Y'.\n" },
        { "ENTITY X\n1 A 1 B\n1 2 3\n\r\n",
          "[SaltBaseData::read]  Expected keyword 'Function' or 'Kinetics' in line '\r'.\n" },
        { "ENTITY X\n1 A 1 B\n1 2 3\nFunction Hdiss\n",
          "Missing data to read!\n[SaltBaseData::read]  Expected linear spline function data!\n" },
        { "ENTITY X\n1 A 1 B\n1 2 3\nFunction Hdiss\n1 2 3\n1 2\n",
          "Number of x [3] and y [2] values differs!\n[SaltBaseData::read]  Expected linear spline function data!\n" },
        { "ENTITY X\n1 A 1 B\n1 2 3\nFunction Cp\n1 2\n1 2\n",
          "[SaltBaseData::read]  Expected linear spline function id, got 'Cp'!\n" },
        { "ENTITY X\n1 A 1 B\n1 2 3\nKinetics\n1 1\n",
          "[SaltBaseData::read]  Missing data in 'Kinetics' section!\n" },
    };
    for (const Case & c : cases) {
        SaltBaseData b;
        // The text put in beforehand must survive, which shows that read appends to the string and
        // does not overwrite it.
        std::string err = "before:";
        EXPECT_FALSE(b.read(c.entry, err)) << c.entry;
        EXPECT_EQ(err, "before:" + c.message) << c.entry;
    }
    // x values that decrease fail the same way (the text comes from the spline)
    SaltBaseData b;
    std::string err;
    EXPECT_FALSE(b.read("ENTITY X\n1 A 1 B\n1 2 3\nFunction Hdiss\n2 1\n1 2\n", err));
    // The newline at the start of the searched text makes sure that the spline's own message comes
    // first and ends its line before the reader adds the context.
    EXPECT_NE(err.find("\n[SaltBaseData::read]  Expected linear spline function data!\n"), std::string::npos);
}

// Errors in the formula of a solid salt, which come up when it is resolved and not when it is
// read.
TEST(SaltBaseData, dissociationMessages) {
    std::vector<Species> species = makeSpecies({ {"A", Species::ION}, {"B", Species::SALT} });
    // Counts are read as integers: from 1.5 the 1 is taken, and the remaining .5 becomes the
    // species name. H2O is not looked up, so its absence from this list gives no unknown-species
    // message; the entry fails because A alone leaves one reference where two are needed.
    struct Case { const char * dissociation; std::string message; std::size_t refs; } cases[] = {
        { "1.5 A 1 B", "[SaltBaseData::updateReferences]  Ion species '.5' in dissoziation string is unknown in database!\n", 0 },
        { "1 A 2 C", "[SaltBaseData::updateReferences]  Ion species 'C' in dissoziation string is unknown in database!\n", 1 },
        { "1 A 10 H2O", "[SaltBaseData::updateReferences]  Invalid dissoziation information for solution species 'X'!\n", 1 },
        { "", "[SaltBaseData::updateReferences]  Invalid dissoziation information for solution species 'X'!\n", 0 },
        { "1 A 1 B", "", 2 },            // any kind of species is accepted
        { "1 A 1 B 3", "", 2 },          // a trailing count is ignored
    };
    for (const Case & c : cases) {
        SaltBaseData b;
        std::string err;
        // read has to succeed even for an empty or wrong formula, since it stores the line
        // unchecked. The string is therefore still empty when updateReferences adds to it.
        ASSERT_TRUE(b.read(std::string("ENTITY X\n") + c.dissociation + "\n1 2 3\n", err));
        EXPECT_EQ(b.updateReferences(species, err), c.message.empty()) << c.dissociation;
        EXPECT_EQ(err, c.message) << c.dissociation;
        // References resolved before the faulty term stay in the list, so after a failure it can
        // be partly filled and its size says nothing about success.
        EXPECT_EQ(b.m_dissociationRefs.size(), c.refs) << c.dissociation;
    }
}

// After the id come three lines in fixed order, namely the formula, the solid species ids and Tref
// with Ea; the function blocks follow.
TEST(SaltSolution, readsEntry) {
    SaltSolution s;
    std::string err;
    ASSERT_TRUE(s.read("ENTITY NaCl(aq)\n1 Na 1 Cl\nNaCl\n298.15 0\nFunction Ds\n0 6\n1.2e-9 1.5e-9\n", err)) << err;
    EXPECT_EQ(s.m_id, "NaCl(aq)");
    EXPECT_EQ(s.m_solidSpeciesIDs, "NaCl");
    EXPECT_DOUBLE_EQ(s.m_Tref, 298.15);
    EXPECT_DOUBLE_EQ(s.m_Ea, 0.0);
    EXPECT_TRUE(s.init(err));
    // The second argument is looked up in the table: 3.0 is halfway between 0 and 6, giving
    // (1.2e-9 + 1.5e-9) / 2 = 1.35e-9.
    EXPECT_NEAR(s.diffusionCoefficient(273.15, 3.0), 1.35e-9, 1e-24);
    EXPECT_NEAR(s.diffusionCoefficient(350, 3.0), 1.35e-9, 1e-24);   // temperature ignored
    EXPECT_DOUBLE_EQ(s.diffusionCoefficient(300, 10.0), 1.5e-9);      // constant beyond the table

    SaltSolution all;
    // The line for the solids may be empty but must be present, because the lines are told apart
    // by position. Text behind Ea is ignored, blank lines between blocks are allowed, and a table
    // may consist of a single point.
    ASSERT_TRUE(all.read("ENTITY S\n1 A 1 B\n\n300 5e4 extra\n\n"
                         "Function density\n0 1\n1000 1040\nFunction density\n0 2\n1000 1080\n"
                         "Function cT\n0\n1\nFunction csat\n0\n1\nFunction aw\n0\n1\nFunction gammaw\n0\n1\n"
                         "Function relEta\n0\n1\n"
                         "Function TransitionCurve\n0\n1\nFunction TransitionCurve\n0\n2\nFunction TransitionCurve\n0\n3\n",
                         err)) << err;
    EXPECT_EQ(all.m_solidSpeciesIDs, "");
    EXPECT_DOUBLE_EQ(all.m_density.value(1.0), 1040);    // second block replaced the first
    // Transition curves are collected in file order, unlike the other functions, where a repeated
    // block replaces the earlier one.
    EXPECT_EQ(all.m_transitionCurves.size(), 3u);
    EXPECT_DOUBLE_EQ(all.m_transitionCurves[2].value(0), 3);
    EXPECT_TRUE(all.init(err));
    // init accepted the entry without a Ds block; the gap is reported when the coefficient is
    // asked for.
    try {
        all.diffusionCoefficient(300, 1);
        FAIL();
    }
    catch (std::runtime_error & ex) {
        EXPECT_EQ(std::string(ex.what()), "Missing diffusion coefficient function for solution species 'S'. "
                                          "Please add this function to the salt database!");
    }
}

// The solver takes a solution's density from its tabulated function when the
// run does not use the ion-interaction model; a database need not give the
// function, so its absence is reported instead of evaluating an empty table.
TEST(SaltSolution, densityFunction) {
    SaltSolution s;
    std::string err;
    ASSERT_TRUE(s.read("ENTITY NaCl(aq)\n1 Na 1 Cl\nNaCl\n298.15 0\n"
                       "Function density\n0 2 6\n997 1072 1204\n", err)) << err;
    ASSERT_TRUE(s.init(err)) << err;
    EXPECT_DOUBLE_EQ(s.density(0.0), 997);
    // Between the points 0 and 2 the value is 997 + 0.5 * (1072 - 997) = 1034.5.
    EXPECT_DOUBLE_EQ(s.density(1.0), 1034.5);
    EXPECT_DOUBLE_EQ(s.density(8.0), 1204);     // constant beyond the table

    SaltSolution noDensity;
    ASSERT_TRUE(noDensity.read("ENTITY KCl(aq)\n1 K 1 Cl\nKCl\n298.15 0\nFunction Ds\n0\n1.9e-9\n", err)) << err;
    // A solution without a density table still passes init, so callers must expect the exception
    // from density itself.
    ASSERT_TRUE(noDensity.init(err)) << err;
    try {
        noDensity.density(1.0);
        FAIL() << "no exception";
    }
    catch (std::runtime_error & ex) {
        EXPECT_EQ(std::string(ex.what()), "Missing density function for solution species 'KCl(aq)'. "
                                          "Please add this function to the salt database!");
    }
}

// A blank line directly after a Function line is taken as the row of x values and fails, although
// blank lines between blocks are skipped. The rows are parsed before the function id is checked,
// so the unknown id viscosity with unequal rows gives the spline error and not the one about the
// id.
TEST(SaltSolution, readMessages) {
    struct Case { const char * entry; std::string message; } cases[] = {
        { "", "[SaltSolution::read]  Expected keyword 'ENTITY' in line ''.\n" },
        { "ENTITY S\n", "[SaltSolution::read]  Missing dissociation information in entry 'S'.\n" },
        { "ENTITY S\n1 A 1 B\n", "[SaltSolution::read]  Missing solid species IDs in entry 'S'.\n" },
        { "ENTITY S\n1 A 1 B\nX\n", "[SaltSolution::read]  Error reading Tref and Ea from line ''.\n" },
        { "ENTITY S\n1 A 1 B\nX\n300\n", "[SaltSolution::read]  Error reading Tref and Ea from line '300'.\n" },
        { "ENTITY S\n1 A 1 B\nX\n300 0\nfunction density\n0\n1\n",
          "[SaltSolution::read]  Expected keyword 'Function' in line 'function density'.\n" },
        { "ENTITY S\n1 A 1 B\nX\n300 0\nFunction density\n\n0 1\n1 2\n",
          "Missing data to read!\n[SaltSolution::read]  Expected linear spline function data!\n" },
        { "ENTITY S\n1 A 1 B\nX\n300 0\nFunction\n0\n1\n",
          "[SaltSolution::read]  Expected linear spline function id, got ''!\n" },
        { "ENTITY S\n1 A 1 B\nX\n300 0\nFunction viscosity\n0 1\n1\n",
          "Number of x [2] and y [1] values differs!\n[SaltSolution::read]  Expected linear spline function data!\n" },
    };
    for (const Case & c : cases) {
        SaltSolution s;
        std::string err = ">";
        EXPECT_FALSE(s.read(c.entry, err)) << c.entry;
        EXPECT_EQ(err, ">" + c.message) << c.entry;
    }
}

// Solutions are stricter than solid salts here: each partner has to be of kind ION, so the solid
// NaCl is refused although it is in the list.
TEST(SaltSolution, dissociationMessages) {
    std::vector<Species> species = makeSpecies({ {"Na", Species::ION}, {"Cl", Species::ION}, {"NaCl", Species::SALT} });
    // A term needs its count: in 'Na Cl' no count can be read, so no reference is made and the
    // entry counts as invalid. With '1 Na' a single ion is found, which is not enough either.
    struct Case { const char * dissociation; std::string message; std::size_t refs; } cases[] = {
        { "1 Na 1 NaCl", "[SaltSolution::updateReferences]  Species 'NaCl' in dissoziation string is not defined as ion!\n", 1 },
        { "1 Na", "[SaltSolution::updateReferences]  Invalid dissoziation information for solution species 'NaCl(aq)'!\n", 1 },
        { "Na Cl", "[SaltSolution::updateReferences]  Invalid dissoziation information for solution species 'NaCl(aq)'!\n", 0 },
        { "1 Na 1 Br", "[SaltSolution::updateReferences]  Ion species 'Br' in dissoziation string is unknown in database!\n", 1 },
        { "1 Na 1 Cl 2", "", 2 },
    };
    for (const Case & c : cases) {
        SaltSolution s;
        std::string err;
        ASSERT_TRUE(s.read(std::string("ENTITY NaCl(aq)\n") + c.dissociation + "\nNaCl\n298 0\n", err));
        EXPECT_EQ(s.updateReferences(species, err), c.message.empty()) << c.dissociation;
        EXPECT_EQ(err, c.message) << c.dissociation;
        EXPECT_EQ(s.m_dissociationRefs.size(), c.refs) << c.dissociation;
    }
}

// Ion pair entries are one long run of numbers behind the two ion names. How the numbers are split
// over lines does not matter, but 58 of them are too few.
TEST(PitzerTables, ionPairEntries) {
    SaltLibrary lib;
    std::string text = "ENTITY Na Cl\n";
    for (int i = 0; i < 58; ++i)
        text += (i % 10 == 9) ? "1\n" : "1 ";
    text += "\n";
    std::string err;
    EXPECT_FALSE(lib.readPitzerTable("PITZER_IONPAIR_DATA", text, err));
    EXPECT_EQ(err, "[PitzerIonPair::read]  Invalid or missing data in entry '" + text + "'.\n"
                   "[SaltLibrary::readPitzerTable]  Pitzer ion pair data table table.\n");

    err.clear();
    std::string ok = "ENTITY Na Cl\n";
    // Each number equals its position in the run, so the checks below show directly which position
    // fills which field.
    for (int i = 0; i < 60; ++i)
        ok += std::to_string(i) + ((i % 7 == 6) ? "\n" : " ");
    ok += "\n";
    ASSERT_TRUE(lib.readPitzerTable("PITZER_IONPAIR_DATA", ok, err)) << err;
    ASSERT_EQ(lib.m_pitzerIonPairs.size(), 1u);
    // This refers to an element of the library's own table, so it is used up before the table is
    // read again.
    const PitzerIonPair & p = lib.m_pitzerIonPairs[0];
    EXPECT_EQ(p.m_beta1[0], 6);
    EXPECT_EQ(p.m_c[5], 29);
    EXPECT_EQ(p.m_alpha3, 32);
    // m_alpha3 sits at position 32, so the density sets start at 33; with six numbers per set, the
    // last of set 3 is at 33 + 3 * 6 + 5 = 56.
    EXPECT_EQ(p.m_densityParameterSets[3][5], 56);
    EXPECT_EQ(p.m_densityAlpha2, 58);

    // Text that does not begin with an entry is refused while it is split into entries, before the
    // stored table is touched.
    EXPECT_FALSE(lib.readPitzerTable("PITZER_IONPAIR_DATA", "1 2\nENTITY a b\n", err));
    EXPECT_EQ(lib.m_pitzerIonPairs.size(), 1u);   // split failed: table kept
    err.clear();
    // This text passes the split, since its first line contains the keyword; the entry's own
    // reader then refuses it because the first word is not exactly ENTITY.
    EXPECT_FALSE(lib.readPitzerTable("PITZER_IONPAIR_DATA", "xENTITY Na Cl 1\n", err));
    EXPECT_EQ(err, "[PitzerIonPair::read]  Missing keyword 'ENTITY' or species id name in entry 'xENTITY Na Cl 1\n'.\n"
                   "[SaltLibrary::readPitzerTable]  Pitzer ion pair data table table.\n");
}

// Ion entries are read line by line, so unlike ion pairs their six coefficients must share one
// line.
TEST(PitzerTables, ionEntries) {
    SaltLibrary lib;
    const std::string good = "ENTITY A CATION\n1 10\n1 2 3 4 5 6\n";
    const std::string split = "ENTITY C ANION\n-1 30\n1 2 3\n4 5 6\n";
    std::string err;
    // Reading stops at the first bad entry: A and B are kept, C fails, and the two entries behind
    // it are not added.
    EXPECT_FALSE(lib.readPitzerTable("PITZER_ION_DATA", good + "ENTITY B ANION\n-2 20\n0 0 0 0 0 0\n" + split + good + good, err));
    ASSERT_EQ(lib.m_pitzerIons.size(), 2u);
    EXPECT_EQ(lib.m_pitzerIons[1].m_chargeType, PitzerIon::ANION);
    EXPECT_EQ(lib.m_pitzerIons[1].m_charge, -2);
    EXPECT_EQ(err, "[PitzerIon::read]  Invalid or missing data in entry 'C', got '1 2 3'.\n"
                   "[SaltLibrary::readPitzerTable]  Pitzer ion data table table.\n");

    // The keyword must be the first word of the line, the kind must be written in capitals, and
    // the second line needs both charge and molar mass.
    struct Case { std::string entry; std::string message; } cases[] = {
        { "ENTITY A cation\n1 10\n1 2 3 4 5 6\n", "[PitzerIon::read]  Missing or invalid data in line 'ENTITY A cation'.\n" },
        { "ENTITY A\n", "[PitzerIon::read]  Missing or invalid data in line 'ENTITY A'.\n" },
        { "x ENTITY A CATION\n", "[PitzerIon::read]  Expected keyword 'ENTITY' in line 'x ENTITY A CATION'.\n" },
        { "ENTITY A CATION\n1 10\n", "[PitzerIon::read]  Invalid or missing data in entry 'A', got ''.\n" },
        { "ENTITY A CATION\n1\n1 2 3 4 5 6\n", "[PitzerIon::read]  Invalid or missing data in entry 'A', got '1'.\n" },
    };
    for (const Case & c : cases) {
        PitzerIon ion;
        std::string e;
        EXPECT_FALSE(ion.read(c.entry, e)) << c.entry;
        EXPECT_EQ(e, c.message) << c.entry;
    }
    PitzerIon ion;
    // Leading blanks, words behind the molar mass, a seventh coefficient and further lines are all
    // tolerated.
    ASSERT_TRUE(ion.read("  ENTITY K CATION\n1 39.098 more\n-1e-100 2 3 4 5 6 7\nignored\n", err));
    // A coefficient written as -1e-100 compares equal to UNDEFINED_VALUE, so a table can mark a
    // single coefficient as not given.
    EXPECT_EQ(ion.m_volumeCoefficients[0], UNDEFINED_VALUE);
    EXPECT_DOUBLE_EQ(ion.m_molarMass, 39.098);
}

// Covers the remaining tables, including how much of a table survives a bad entry and which
// failures leave no message.
TEST(PitzerTables, sameKindTriplesAndSalts) {
    SaltLibrary lib;
    std::string err;
    ASSERT_TRUE(lib.readPitzerTable("PITZER_IONPAIRSAMEKIND_DATA", "ENTITY Cl SO4\n0.02 0 0\n0 0 0\n", err));
    ASSERT_EQ(lib.m_pitzerIonPairsSameKind.size(), 1u);
    // The entry names two ions but not whether they are cations or anions, so the kind is still
    // open after reading.
    EXPECT_EQ(lib.m_pitzerIonPairsSameKind[0].m_kind, PitzerIon::UNDEFINED);
    EXPECT_DOUBLE_EQ(lib.m_pitzerIonPairsSameKind[0].m_theta[0], 0.02);
    EXPECT_FALSE(lib.readPitzerTable("PITZER_IONPAIRSAMEKIND_DATA", "ENTITY Cl SO4\n0.02\n", err));
    EXPECT_EQ(err, "[PitzerIonPairSameKind::read]  Invalid or missing data in entry 'ENTITY Cl SO4\n0.02\n'.\n"
                   "[SaltLibrary::readPitzerTable]  Pitzer ion pair (same kind) data table table.\n");
    err.clear();
    // Without the keyword the split fails and no entry reader runs, hence a single message from
    // the library and none from the record.
    EXPECT_FALSE(lib.readPitzerTable("PITZER_IONPAIRSAMEKIND_DATA", "Cl SO4\n", err));
    EXPECT_EQ(err, "[SaltLibrary::readPitzerTable]  Error in Pitzer ion pair (same kind) data table, missing keyword 'ENTITY'.\n");

    err.clear();
    ASSERT_TRUE(lib.readPitzerTable("PITZER_IONTRIPLE_DATA", "ENTITY Na Cl SO4 0.0014 0 0 0 0 0\n", err));
    EXPECT_EQ(lib.m_pitzerIonTriples[0].m_ion3, "SO4");
    EXPECT_FALSE(lib.readPitzerTable("PITZER_IONTRIPLE_DATA", "ENTITY Na Cl\n", err));
    EXPECT_EQ(err, "[PitzerIonTriple::read]  Missing keyword 'ENTITY' or species id name in entry 'ENTITY Na Cl\n'.\n"
                   "[SaltLibrary::readPitzerTable]  Pitzer ion triples data table table.\n");
    err.clear();
    // A blank line in front is enough to fail, because the very first line has to contain the
    // keyword.
    EXPECT_FALSE(lib.readPitzerTable("PITZER_IONTRIPLE_DATA", "\nENTITY Na Cl SO4\n", err));
    EXPECT_EQ(err, "[SaltLibrary::readPitzerTable]  Error in Pitzer ion triples data table, missing keyword 'ENTITY'.\n");

    err.clear();
    // Salt entries take one line each and start with S in place of ENTITY. The good first line is
    // stored before the second one fails.
    EXPECT_FALSE(lib.readPitzerTable("PITZER_SALT_DATA", "S NaCl 3.63 0 0 0 0 0\nX NaCl 1 2 3 4 5\n", err));
    EXPECT_EQ(err, "[PitzerSalt::read]  Invalid or missing data in entry 'NaCl', got 'X NaCl 1 2 3 4 5'.\n"
                   "[SaltLibrary::readPitzerTable]  Error in Pitzer salt data table.\n");
    ASSERT_EQ(lib.m_pitzerSalts.size(), 1u);
    // The entry ends after its six numbers, and the extra values that were not given are marked as
    // undefined.
    EXPECT_EQ(lib.m_pitzerSalts[0].m_extra[0], UNDEFINED_VALUE);
    err.clear();
    EXPECT_FALSE(lib.readPitzerTable("PITZER_SALT_DATA", "X\n", err));
    EXPECT_EQ(err, "[PitzerSalt::read]  Invalid or missing data in entry '', got 'X'.\n"
                   "[SaltLibrary::readPitzerTable]  Error in Pitzer salt data table.\n");

    err.clear();
    // An unknown table name returns false without any text, so a caller cannot tell success from
    // failure by looking at the message alone.
    EXPECT_FALSE(lib.readPitzerTable("PITZER_SOMETHING", "", err));
    EXPECT_EQ(err, "");
    // Empty text for a known table is valid and simply gives no records.
    EXPECT_TRUE(lib.readPitzerTable("PITZER_ION_DATA", "", err));
    EXPECT_TRUE(lib.m_pitzerIons.empty());
}
