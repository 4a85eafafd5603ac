#include "materials/ModelBlockText.h"

#include <locale>
#include <sstream>
#include <vector>

#include "base/StringUtils.h"

namespace MM {

namespace {

/*! The key padded with blanks to width, followed by "= ". */
std::string key(const std::string & k, std::size_t width) {
    std::string s = k;
    if (s.size() < width)
        s.append(width - s.size(), ' ');
    return s + "= ";
}

/*! The values joined by one tab each. */
std::string join(const std::vector<double> & values) {
    std::string s;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            s += '\t';
        s += ZBL::val2string<double>(values[i]);
    }
    return s;
}

/*! Reads a flag written as a whole number; only 0 and 1 are flags. */
bool readFlag(std::istream & in, bool & flag) {
    int v;
    if (!(in >> v) || (v != 0 && v != 1))
        return false;
    flag = (v == 1);
    return true;
}

} // namespace


std::string gaussModelText(const std::string & line) {
    std::istringstream in(line);
    in.imbue(std::locale::classic());
    double n;
    if (!(in >> n))
        return std::string();
    std::vector<double> w, r, s;
    for (;;) {
        double wi, ri, si;
        if (!(in >> wi >> ri >> si))
            break;  // an incomplete triple is dropped
        w.push_back(wi);
        r.push_back(ri);
        s.push_back(si);
    }
    if (static_cast<double>(w.size()) != n)
        return std::string();
    std::string text = "TYPE = GAUSS\n";
    text += key("GAUSS_MODALITY", 25) + ZBL::val2string<double>(n) + "\n";
    text += key("GAUSS_Si", 25) + join(s) + "\n";
    text += key("GAUSS_Wi", 25) + join(w) + "\n";
    text += key("GAUSS_Ri", 25) + join(r) + "\n";
    return text;
}


std::string serialParallelModelText(const std::string & line) {
    std::istringstream in(line);
    in.imbue(std::locale::classic());
    double kScale, sp, pCmax;
    bool unsat, useAdsorption;
    unsigned int n;
    if (!(in >> kScale >> sp))
        return std::string();
    if (!readFlag(in, unsat) || !readFlag(in, useAdsorption))
        return std::string();
    if (!(in >> pCmax >> n))
        return std::string();

    std::string text = "TYPE = SERIAL_PARALLEL\n";
    text += key("SP_KScale", 20) + ZBL::val2string<double>(kScale) + "\n";
    text += key("SP_SP", 20) + ZBL::val2string<double>(sp) + "\n";
    text += key("SP_UNSAT", 17) + ZBL::val2string<bool>(unsat) + "\n";
    text += key("SP_UseAdsorption", 20) + ZBL::val2string<bool>(useAdsorption) + "\n";
    text += key("SP_pCmax", 20) + ZBL::val2string<double>(pCmax) + "\n";
    if (n == 0)
        return text;

    // the pairs are read one by one; a count larger than the line holds
    // ends at the first missing number, so n never sizes an allocation
    std::vector<double> thetaL, kl;
    for (unsigned int i = 0; i < n; ++i) {
        double t, k;
        if (!(in >> t >> k))
            return std::string();
        thetaL.push_back(t);
        kl.push_back(k);
    }
    text += key("SP_ThetaLAdditional", 23) + join(thetaL) + "\n";
    text += key("SP_Kl", 23) + join(kl) + "\n";
    return text;
}

} // namespace MM
