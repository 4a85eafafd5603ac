/*
 * Writes one old material as a text file of keyword sections. SaveMaterial() drives it: comment
 * lines, flags and base values come first, then source, category and colour, then the tables that
 * the write helpers get by sampling the old models over a fixed grid. The transport helpers decide
 * for themselves whether there is anything to tabulate, so a section can be absent or hold no
 * function. materialFileName() depends on a set of used names that the caller has to keep from one
 * material to the next.
 */
#include "projconv/mor_svmat.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "projconv/lib_text.h"
#include "projconv/mor_potfnc.h"
#include "projconv/mor_tcoeff.h"

namespace projconv {

namespace {

/*! Every function is sampled at 23 C; the air permeability at 101315 Pa. */
const double T_EVAL = 296.15;
const double P_EVAL = 101315.0;

const long BASE_COLORS[19] = { 11448063, 6750054, 10223615, 16777088, 9737417, 16714153, 4227327, 12550399,
                               12320266, 8963327, 16747733, 12303223, 14861765, 16740207, 8503488, 16755455,
                               13289984, 2641872, 12098225 };

// Builds 1 + 2 x 19 + 3 x 20 = 99 entries. The total has to equal NUM_MATERIAL_COLORS, because
// materialColor() checks its index against that constant and not against the size of the table.
std::vector<long> colorTable() {
    std::vector<long> table{ 16777215 };
    for (int r = 0; r < 2; ++r)
        table.insert(table.end(), std::begin(BASE_COLORS), std::end(BASE_COLORS));
    std::vector<long> twenty(std::begin(BASE_COLORS), std::end(BASE_COLORS));
    // The extra colour goes right behind 12550399. That value has to stay in BASE_COLORS: without
    // it find() returns end() and the + 1 would step past the end.
    twenty.insert(std::find(twenty.begin(), twenty.end(), 12550399L) + 1, 11512233L);
    for (int r = 0; r < 3; ++r)
        table.insert(table.end(), twenty.begin(), twenty.end());
    return table;
}

// The cast to unsigned char is needed because toupper() is undefined for negative values, which a
// plain char can hold for bytes from 128 on.
std::string upper(std::string s) {
    for (char & c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string value(double v) { return cfmt("%20.10e", v); }

// Pads the key to 19 characters so that the equals signs line up with the FUNCTION lines. The text
// is passed as an argument and not as part of the format, so a percent sign in a material name
// stays as it is.
std::string line(const char * key, const std::string & text) { return cfmt("       %-19s= %s\n", key, text.c_str()); }

/*! lg(v): log10 for v >= 1e-20, else -20. */
double lg(double v) { return v >= 1e-20 ? std::log10(v) : -20; }

// Eight fixed decimals: a value such as 1e-10 would come out as 0.00000000, so Kl and Dl are
// handed over as logarithms from lg().
void valueLine(std::ostream & out, const std::vector<double> & v) {
    for (double x : v)
        out << cfmt("  %12.8lf", x);
    out << "\n";
}

void function(std::ostream & out, const char * name, const std::vector<double> & x, const std::vector<double> & y) {
    out << "       FUNCTION           = " << name << "\n";
    valueLine(out, x);
    valueLine(out, y);
}

// Samples the water content at pC = 0, 0.05, ... 11.95 and closes the curve with a fixed point of
// zero content at pC 12. The thinned curve is then written in both directions.
void writeRetention(std::ostream & out, const MATERIAL & m) {
    out << "\n" << "     [MRC]\n";
    const int n = 241;
    std::vector<double> X(n), Y(n);
    for (int i = 0; i < n - 1; ++i) {
        X[i] = i * 0.05;
        Y[i] = Ol_h(m, h_pc(-std::pow(10.0, X[i])), T_EVAL);
    }
    X[n - 1] = 12.0;
    Y[n - 1] = 0.0;
    // A point stays only if the content drops by more than this step both before and after it,
    // which removes flat stretches. With O_eff = 0.3 the step is 0.00003. The first and last
    // points are kept in any case.
    const double eps = 0.0001 * m.O_eff.value;
    std::vector<int> kept{ 0 };
    for (int j = 1; j < n - 1; ++j)
        if (Y[j - 1] - eps > Y[j] && Y[j] > Y[j + 1] + eps && Y[j] >= 0)
            kept.push_back(j);
    kept.push_back(n - 1);
    std::vector<double> kx, ky;
    for (int j : kept) {
        kx.push_back(X[j]);
        ky.push_back(Y[j]);
    }
    function(out, "Ol(pC)", kx, ky);
    // Content falls as pC grows, so both lists are turned round to give the inverse function a
    // rising argument.
    std::reverse(kx.begin(), kx.end());
    std::reverse(ky.begin(), ky.end());
    function(out, "pC(Ol)", ky, kx);
}

// The heading is written before the tests, so a watertight material gets an empty section.
// Otherwise there are 101 points from 0 to O_eff.
void writeMoistureTransport(std::ostream & out, const MATERIAL & m) {
    out << "\n" << "     [MOISTTRANS]\n";
    if (m.WaterTight)
        return;
    std::vector<double> x(101), y(101);
    for (int i = 0; i <= 100; ++i)
        x[i] = i * (m.O_eff.value / 100);
    // Conductivity has priority: once such a model is available, diffusivity is not looked at,
    // even if Kl at O_eff is zero and no table is written.
    if (AnyMatModelAvail(m.WatCond.get())) {
        if (Kl(m, m.O_eff.value) > 0) {
            for (int i = 0; i <= 100; ++i)
                y[i] = lg(Kl(m, x[i]));
            function(out, "lgKl(Ol)", x, y);
        }
    }
    else if (AnyMatModelAvail(m.WatDiff.get()) && Dl(m, m.O_eff.value) > 0) {
        for (int i = 0; i <= 100; ++i)
            y[i] = lg(Dl(m, x[i]));
        function(out, "lgDl(Ol)", x, y);
    }
}

// Tabulates conductivity relative to the dry value at T_EVAL, so the result is a factor for the
// LAMBDA base value and not a conductivity in itself. Model codes other than 1, 3, 6 and 7 write
// nothing.
void writeHeatTransport(std::ostream & out, const MATERIAL & m) {
    const int code = m.TheCond ? m.TheCond->value : 0;
    if (code != 1 && code != 3 && code != 6 && code != 7)
        return;
    const double n = lbd(m, 0, T_EVAL);
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // values, before n is used as divisor.
    if (!(n > 0))
        return;
    std::vector<double> x(101), y(101);
    // Code 3 gets the temperature table alone. The argument here is the filled share of O_por,
    // from 0 to 1, not the water content.
    if (code != 3) {
        out << "\n" << "     [HEATTRANS]\n";
        for (int i = 0; i <= 100; ++i) {
            x[i] = 0.01 * i;
            y[i] = lbd(m, x[i] * m.O_por.value, T_EVAL) / n;
        }
        function(out, "lambda(Ol)", x, y);
    }
    out << "\n" << "     [HEATTRANS]\n";
    // Runs from -30 C to -30 + 1.1 x 100 = 80 C for the dry material; 273.15 turns each step into
    // the kelvin that lbd() is given.
    for (int i = 0; i <= 100; ++i) {
        x[i] = -30.0 + 1.1 * i;
        y[i] = lbd(m, 0, x[i] + 273.15) / n;
    }
    function(out, "lambda(T)", x, y);
}

// Writes permeability relative to the dry value k0 over the filled share of O_por. All tests come
// before the heading, so a material without usable data gets no section at all.
void writeAirTransport(std::ostream & out, const MATERIAL & m) {
    if (m.AirTight || !AnyMatModelAvail(m.AirPerm.get()) || !m.AirPerm || m.AirPerm->value != 1)
        return;
    const double k0 = Kg(m, 0, P_EVAL, T_EVAL);
    if (!(k0 > 0))
        return;
    std::vector<double> x(101), y(101);
    for (int i = 0; i <= 100; ++i) {
        x[i] = 0.01 * i;
        y[i] = Kg(m, x[i] * m.O_por.value, P_EVAL, T_EVAL) / k0;
    }
    out << "\n" << "     [AIRTRANS]\n";
    function(out, "Kg(Ol)", x, y);
}

} // namespace

// Position 99 gives 98 % 98 + 1 = 1, position 196 gives 98 and position 197 starts again at 1.
long materialColor(int number) {
    static const std::vector<long> table = colorTable();
    if (number >= 0 && number < NUM_MATERIAL_COLORS)
        return table[static_cast<std::size_t>(number)];
    // from the 99th material on the colours repeat (entry 0, white, is left out)
    return table[static_cast<std::size_t>((number - 1) % (NUM_MATERIAL_COLORS - 1) + 1)];
}

std::string categoryKeyword(const std::string & old) {
    struct Entry {
        const char * word;
        const char * keyword;
    };
    // old category words (English and German) and the current keywords themselves
    static const Entry entries[] = {
        { "COATING", "COATING" }, { "COATINGS", "COATING" }, { "BESCHICHTUNG", "COATING" },
        { "PLASTER", "PLASTER" }, { "MORTAR", "PLASTER" }, { "PLASTERANDMORTAR", "PLASTER" },
        { "PUTZ", "PLASTER" }, { "MOERTEL", "PLASTER" },
        { "BRICK", "BRICK" }, { "BRICKS", "BRICK" }, { "MASONRY", "BRICK" }, { "BUILDINGBRICK", "BRICK" },
        { "ZIEGEL", "BRICK" }, { "MAUERWERK", "BRICK" },
        { "NATURAL_STONES", "NATURAL_STONES" }, { "NATURALSTONE", "NATURAL_STONES" },
        { "NATURALSTONES", "NATURAL_STONES" }, { "STONE", "NATURAL_STONES" }, { "NATURSTEIN", "NATURAL_STONES" },
        { "CONCRETE", "CONCRETE" }, { "BETON", "CONCRETE" },
        { "INSULATION", "INSULATION" }, { "INSULATIONMATERIALS", "INSULATION" }, { "DAEMMSTOFF", "INSULATION" },
        { "DAEMMUNG", "INSULATION" },
        { "BUILDING_BOARDS", "BUILDING_BOARDS" }, { "BUILDINGBOARDS", "BUILDING_BOARDS" },
        { "BOARD", "BUILDING_BOARDS" }, { "BOARDS", "BUILDING_BOARDS" }, { "PLATTE", "BUILDING_BOARDS" },
        { "TIMBER", "TIMBER" }, { "WOOD", "TIMBER" }, { "HOLZ", "TIMBER" },
        { "NATURAL_MATERIALS", "NATURAL_MATERIALS" }, { "NATURALMATERIALS", "NATURAL_MATERIALS" },
        { "SOIL", "SOIL" }, { "BODEN", "SOIL" }, { "ERDREICH", "SOIL" },
        { "CLADDING", "CLADDING" }, { "TILES", "CLADDING" }, { "FLIESEN", "CLADDING" },
        { "FOILS", "FOILS" }, { "FOIL", "FOILS" }, { "MEMBRANE", "FOILS" }, { "FOLIE", "FOILS" },
        { "MISC", "MISC" }, { "MISCELLANEOUS", "MISC" }, { "SONSTIGE", "MISC" },
    };
    // Case, blanks, tabs and hyphens are dropped before the exact comparison, but underscores are
    // kept: "Natural-Stones" becomes NATURALSTONES and finds NATURAL_STONES. New words in the
    // table must therefore be upper case without blanks or hyphens.
    std::string key;
    for (char c : upper(old))
        if (c != ' ' && c != '-' && c != '\t')
            key += c;
    for (const Entry & e : entries)
        if (key == e.word)
            return e.keyword;
    return std::string();
}

// Works byte by byte, so a two-byte UTF-8 letter becomes two underscores. For example "A/B" gives
// "A_B.mat", and a later "a:b" gives "a_b_2.mat", since the set holds upper-case names.
std::string materialFileName(const std::string & name, std::set<std::string> & taken) {
    std::string base;
    for (char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        const bool safe = std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '+' || c == ' ';
        base += (safe && u < 128) ? c : '_';
    }
    // For a name of dots and blanks only, the search returns npos; min() limits it to the length,
    // the base becomes empty and "Material" takes its place below.
    base.erase(0, std::min(base.find_first_not_of(". "), base.size()));
    while (!base.empty() && (base.back() == ' ' || base.back() == '.'))
        base.pop_back();
    if (base.empty())
        base = "Material";
    std::string file = base + ".mat";
    for (int i = 2; taken.count(upper(file)) != 0; ++i)
        file = cfmt("%s_%d.mat", base.c_str(), i);
    taken.insert(upper(file));
    return file;
}

// The return value tells only whether there was a material; a category that could not be converted
// still gives 1 and shows up in the notes.
int SaveMaterial(std::ostream & out, const MATERIAL * material, std::vector<std::string> & notes) {
    if (material == nullptr)
        return 0;
    const MATERIAL & m = *material;
    for (const std::string & c : m.Comment)
        out << ";  " << c << "\n";
    out << "\n";
    out << "     [GENERAL]\n" << line("NAME", m.Name);

    // Retention model code 6 marks an air layer. It gets a short set of base values and, further
    // down, no storage, moisture or heat tables.
    const bool airLayer = AnyMatModelAvail(m.MstRetC.get()) && m.MstRetC->value == 6;
    if (airLayer || m.Tight || m.WaterTight || m.VapourTight || m.AirTight) {
        out << "       FLAGS              = ";
        if (airLayer)
            out << "AIR ";
        if (m.Tight)
            out << "WATERTIGHT VAPORTIGHT ";
        if (m.WaterTight)
            out << "WATERTIGHT ";
        if (m.VapourTight)
            out << "VAPORTIGHT ";
        if (m.AirTight)
            out << "AIRTIGHT";
        out << "\n";
    }
    const std::string rho = line("RHO", value(m.Rho.value) + " kg/m3");
    const std::string ce = line("CE", value(m.CeT.value) + " J/kgK");
    const std::string mew = line("MEW", value(m.Mew.value) + " -");
    const std::string lambda = line("LAMBDA", value(m.Lbd.value) + " W/mK");
    if (airLayer)
        out << rho << ce << mew << lambda << line("KG", cfmt("%e s", m.KgDry.value));
    else {
        out << "\n" << rho << ce
            << line("OPOR", value(m.O_por.value) + " m3/m3")
            << line("OEFF", value(m.O_eff.value) + " m3/m3");
        // A value that a tightness flag rules out is left out: MEW for vapour, AW and the
        // effective transport values for water, KG for air.
        if (!m.VapourTight)
            out << mew;
        if (!m.WaterTight) {
            out << line("AW", value(m.Aw.value) + " kg/m2s05");
            if (AnyMatModelAvail(m.WatCond.get()))
                out << "       KLEFF                 = " << value(Kl(m, m.O_eff.value)) << " s\n";
            if (AnyMatModelAvail(m.WatDiff.get()))
                out << "       DLEFF                 = " << value(Dl(m, m.O_eff.value)) << " m2/s\n";
        }
        out << lambda;
        if (!m.AirTight)
            out << line("KG", cfmt("%e s", m.KgDry.value));
        out << line("OCAP", value(m.O_cap.value) + " m3/m3");
        if (AnyMatModelAvail(m.MstRetC.get()))
            out << line("O80", value(Ol_f(m, 0.8, T_EVAL)) + " m3/m3");
        out << "\n";
    }

    // an old category that names no current class is left out: the material
    // reader refuses unknown categories
    const std::string category = categoryKeyword(m.Category);
    out << "     [IDENTIFICATION]\n" << line("SOURCE", m.Source);
    if (!category.empty())
        out << line("CATEGORY", category);
    else
        notes.push_back("- Material \"" + m.Name + "\": category \"" + m.Category + "\" not converted.\n");
    out << line("COLOR", cfmt("%ld", materialColor(m.Number)));

    if (airLayer) {
        writeAirTransport(out, m);
        return 1;
    }
    if (AnyMatModelAvail(m.MstRetC.get()))
        writeRetention(out, m);
    // A vapour model alone is enough to enter here; the section then consists of its heading, as
    // only the liquid models are tabulated.
    if (AnyMatModelAvail(m.WatCond.get()) || AnyMatModelAvail(m.WatDiff.get()) || AnyMatModelAvail(m.VapDiff.get()))
        writeMoistureTransport(out, m);
    if (AnyMatModelAvail(m.TheCond.get()))
        writeHeatTransport(out, m);
    writeAirTransport(out, m);
    return 1;
}

} // namespace projconv
