#include "base/NumberFormat.h"

#include "base/DigitWords.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace ZBL {

namespace {

using u128 = unsigned __int128;

/// Significant digits the direct conversion handles (q < 10^17 < 2^64).
const int MAX_DIGITS = 17;
/// Powers of ten and of five used by the scaling (5^27 < 2^63).
const int MAX_SCALE = 27;
/// Room the direct conversion needs at most: sign, 20 integer digits, point,
/// 17 fraction digits, exponent.
const std::ptrdiff_t MIN_BUFFER = 64;

const std::uint64_t POW10[20] = {
    1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull, 100000000ull,
    1000000000ull, 10000000000ull, 100000000000ull, 1000000000000ull, 10000000000000ull,
    100000000000000ull, 1000000000000000ull, 10000000000000000ull, 100000000000000000ull,
    1000000000000000000ull, 10000000000000000000ull
};

const std::uint64_t POW5[MAX_SCALE + 1] = {
    1ull, 5ull, 25ull, 125ull, 625ull, 3125ull, 15625ull, 78125ull, 390625ull, 1953125ull,
    9765625ull, 48828125ull, 244140625ull, 1220703125ull, 6103515625ull, 30517578125ull,
    152587890625ull, 762939453125ull, 3814697265625ull, 19073486328125ull, 95367431640625ull,
    476837158203125ull, 2384185791015625ull, 11920928955078125ull, 59604644775390625ull,
    298023223876953125ull, 1490116119384765625ull, 7450580596923828125ull
};

/*! m * 2^k * 10^s, computed exactly in 128 bits: its integer part \a whole
    and whether rounding to the nearest integer (ties to even) goes up. False
    when the operands are out of that reach or the result does not fit
    64 bits. */
inline bool scaledValue(std::uint64_t m, int k, int s, std::uint64_t & whole, bool & roundUp) {
    if (s > MAX_SCALE || s < -MAX_SCALE)
        return false;
    // value = num * 2^sh / den
    u128 num = (s >= 0) ? static_cast<u128>(m) * POW5[s] : static_cast<u128>(m);
    u128 den = (s >= 0) ? 1 : POW5[-s];
    const int sh = k + s;
    u128 qq = 0;
    if (sh >= 0) {
        if (sh > 127 || (sh > 0 && (num >> (127 - sh)) != 0))
            return false;
        num <<= sh;
    }
    else if (den == 1) {
        // a shift: the bits shifted out decide the rounding
        const int rs = -sh;
        if (rs >= 128) {            // num < 2^117: less than half
            whole = 0;
            roundUp = false;
            return true;
        }
        qq = num >> rs;
        const u128 rem = num - (qq << rs);
        const u128 half = static_cast<u128>(1) << (rs - 1);
        if ((qq >> 64) != 0)
            return false;
        whole = static_cast<std::uint64_t>(qq);
        roundUp = rem > half || (rem == half && (qq & 1) != 0);
        return !(roundUp && whole == UINT64_MAX);
    }
    else {
        if (-sh > 64)               // den stays below 2^127
            return false;
        den <<= -sh;
    }
    if (den == 1) {
        if ((num >> 64) != 0)
            return false;
        whole = static_cast<std::uint64_t>(num);
        roundUp = false;
        return true;
    }
    u128 rem;
    if ((num >> 64) == 0 && (den >> 64) == 0) {
        const std::uint64_t n = static_cast<std::uint64_t>(num);
        const std::uint64_t d = static_cast<std::uint64_t>(den);
        qq = n / d;
        rem = n % d;
    }
    else {
        qq = num / den;
        rem = num % den;
    }
    if ((qq >> 64) != 0)
        return false;
    const u128 twice = rem << 1;    // den < 2^127: no overflow
    whole = static_cast<std::uint64_t>(qq);
    roundUp = twice > den || (twice == den && (qq & 1) != 0);
    return !(roundUp && whole == UINT64_MAX);
}

/*! The round-half-even integer of m * 2^k * 10^s (see scaledValue()). */
bool scaledRound(std::uint64_t m, int k, int s, std::uint64_t & q) {
    bool up = false;
    if (!scaledValue(m, k, s, q, up))
        return false;
    q += up ? 1 : 0;
    return true;
}

/*! floor(log10(v)) for a normal v > 0, or one less; the caller corrects it. */
int estimateExponent(double v, int binaryExponent) {
    // floor(e2 * log10(2)) for |e2| < 1650
    int e = (binaryExponent * 78913) >> 18;
    // exact tens for the usual magnitudes: one step up when v reaches the next
    static const double TENS[] = {
        1e-27, 1e-26, 1e-25, 1e-24, 1e-23, 1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14,
        1e-13, 1e-12, 1e-11, 1e-10, 1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2,
        1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19,
        1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28
    };
    const int next = e + 1 + 27;
    // (a comparison added, not a branch: values on both sides of a power of
    // ten alike are common)
    if (next >= 0 && next < static_cast<int>(sizeof(TENS) / sizeof(TENS[0])))
        e += static_cast<int>(v >= TENS[next]);
    return e;
}

/*! The \a n digits of \a q (leading zeros included) at \a out, two at a
    time. */
inline void writeDigits(char * out, std::uint64_t q, int n) {
    static const char PAIRS[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    int i = n;
    while (i >= 2) {
        const unsigned int r = static_cast<unsigned int>(q % 100);
        q /= 100;
        i -= 2;
        out[i] = PAIRS[2 * r];
        out[i + 1] = PAIRS[2 * r + 1];
    }
    if (i == 1)
        out[0] = static_cast<char>('0' + q % 10);
}

/*! "e+XX": the exponent of the scientific notation, at least two digits. */
inline char * writeExponent(char * out, int x) {
    *out++ = 'e';
    *out++ = (x < 0) ? '-' : '+';
    unsigned int a = static_cast<unsigned int>(x < 0 ? -x : x);
    if (a >= 100) {
        *out++ = static_cast<char>('0' + a / 100);
        a %= 100;
    }
    *out++ = static_cast<char>('0' + a / 10);
    *out++ = static_cast<char>('0' + a % 10);
    return out;
}

/*! The \a digits significant digits of v = m * 2^k rounded, and the decimal
    exponent of the first of them. False when out of reach. */
bool significantDigits(double v, std::uint64_t m, int k, int binaryExponent, int digits, std::uint64_t & q,
                       int & exponent)
{
    int e = estimateExponent(v, binaryExponent);
    for (int attempt = 0; attempt < 3; ++attempt) {
        // the exponent is right when the integer part has \a digits digits
        std::uint64_t whole;
        bool up;
        if (!scaledValue(m, k, digits - 1 - e, whole, up))
            return false;
        if (whole >= POW10[digits]) {
            ++e;
            continue;
        }
        if (whole < POW10[digits - 1]) {
            --e;
            continue;
        }
        q = whole + (up ? 1 : 0);
        exponent = e;
        if (q == POW10[digits]) {       // rounded up to the next power of ten
            q = POW10[digits - 1];
            ++exponent;
        }
        return true;
    }
    return false;
}

/*! m * 5^s / 2^t for 0 <= s <= MAX_SCALE and 0 < t < 64: its integer part
    \a whole, the upper bits of one 128-bit product, and whether rounding to
    the nearest integer (ties to even) goes up, which the bits below decide.
    False when the integer part does not fit 64 bits. */
inline bool shortScaled(std::uint64_t m, int s, int t, std::uint64_t & whole, bool & roundUp) {
    const u128 num = static_cast<u128>(m) * POW5[s];
    const std::uint64_t low = static_cast<std::uint64_t>(num);
    const std::uint64_t high = static_cast<std::uint64_t>(num >> 64);
    if ((high >> t) != 0)
        return false;
    whole = (high << (64 - t)) | (low >> t);
    const std::uint64_t rest = low & ((1ull << t) - 1);
    const std::uint64_t half = 1ull << (t - 1);
    roundUp = rest > half || (rest == half && (whole & 1) != 0);
    return true;
}

/*! significantDigits() for the usual case, where \a v times the power of
    ten that gives it \a digits integer digits still has a fraction: then the
    digits are the upper bits of one 128-bit product and the bits below decide
    the rounding. False for every other case (and when the estimate of the
    exponent is off), which significantDigits() then handles. */
inline bool shortDigits(double v, std::uint64_t m, int k, int binaryExponent, int digits, std::uint64_t & q,
                        int & exponent)
{
    const int e = estimateExponent(v, binaryExponent);
    const int s = digits - 1 - e;
    const int t = -(k + s);             // bits of the fraction
    if (s < 0 || s > MAX_SCALE || t <= 0 || t >= 64)
        return false;
    std::uint64_t whole;
    bool up;
    if (!shortScaled(m, s, t, whole, up) || whole < POW10[digits - 1] || whole >= POW10[digits])
        return false;
    q = whole + (up ? 1 : 0);
    exponent = e;
    if (q == POW10[digits]) {           // rounded up to the next power of ten
        q = POW10[digits - 1];
        ++exponent;
    }
    return true;
}

/*! General or scientific notation with at most 16 significant digits (the
    usual precisions of our files) for a normal, finite, non-zero \a value:
    the digits are written eight at a time and laid out with copies of a
    fixed size, without a test per digit. The same text as formatDirect();
    nullptr when out of reach. */
char * formatShort(char * out, double value, bool scientific, int precision) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    const int digits = scientific ? precision + 1 : (precision == 0 ? 1 : precision);
    if (biased == 0 || biased == 0x7ff || digits > 16)
        return nullptr;
    const std::uint64_t m = (bits & ((1ull << 52) - 1)) | (1ull << 52);
    std::uint64_t q;
    int x;
    if (!shortDigits(std::fabs(value), m, biased - 1075, biased - 1023, digits, q, x)
        && !significantDigits(std::fabs(value), m, biased - 1075, biased - 1023, digits, q, x))
        return nullptr;
    *out = '-';
    out += bits >> 63;
    // all 16 digit places of q, then room for the copies of 16 characters
    // that start at a significant digit
    const std::uint64_t zeros = digit_words::repeat('0');
    const std::uint64_t high = digits > 8 ? digit_words::characters(static_cast<std::uint32_t>(q / 100000000u)) : zeros;
    const std::uint64_t low = digit_words::characters(static_cast<std::uint32_t>(digits > 8 ? q % 100000000u : q));
    char buf[32];
    std::memcpy(buf, &high, 8);
    std::memcpy(buf + 8, &low, 8);
    std::memset(buf + 16, '0', 16);
    const char * const d = buf + 16 - digits;       // the significant digits
    // digits up to the last one that is not a trailing zero (the first one
    // never is: q has exactly \a digits digits)
    int n = digits;
    if (!scientific) {
        const std::uint64_t lowZeros = low ^ zeros;
        n -= lowZeros ? (__builtin_clzll(lowZeros) >> 3) : 8 + (__builtin_clzll(high ^ zeros) >> 3);
    }
    if (scientific || x < -4 || x >= digits) {
        out[0] = d[0];
        if (n == 1)
            return writeExponent(out + 1, x);
        out[1] = '.';
        std::memcpy(out + 2, d + 1, 16);
        return writeExponent(out + 1 + n, x);
    }
    if (x >= 0) {
        // the integer digits, the point after them, the fraction digits
        std::memcpy(out, d, 16);
        out[x + 1] = '.';
        std::memcpy(out + x + 2, d + x + 1, 16);
        return n > x + 1 ? out + n + 1 : out + x + 1;
    }
    // 0.000ddd
    std::memcpy(out, "0.000000", 8);
    std::memcpy(out + 1 - x, d, 16);
    return out + 1 - x + n;
}

/*! Fixed notation with up to 8 decimals (the restart file's and the
    progress line's numbers) for a normal, finite, non-zero \a value below
    10^16 whose scaled value \a value * 10^precision still has a fraction in
    the binary: the rounded scaled value is the upper part of one 128-bit
    product, and its digits are written eight at a time. The same text as
    formatDirect(); nullptr when out of reach. */
char * formatFixedShort(char * out, double value, int precision) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    if (biased == 0 || biased == 0x7ff || precision > 8)
        return nullptr;
    const std::uint64_t m = (bits & ((1ull << 52) - 1)) | (1ull << 52);
    const int t = -(biased - 1075 + precision);     // bits of the fraction of m * 5^p * 2^(k+p)
    if (t <= 0 || t >= 64)
        return nullptr;
    std::uint64_t whole;
    bool up;
    if (!shortScaled(m, precision, t, whole, up))
        return nullptr;
    const std::uint64_t q = whole + (up ? 1 : 0);
    const std::uint64_t integral = q / POW10[precision];
    if (integral >= POW10[16])
        return nullptr;
    *out = '-';
    out += bits >> 63;
    // the integer digits: sixteen places, the leading zeros skipped (one digit at least)
    const std::uint64_t zeros = digit_words::repeat('0');
    const std::uint64_t hi = integral >= 100000000u
                           ? digit_words::characters(static_cast<std::uint32_t>(integral / 100000000u)) : zeros;
    const std::uint64_t lo = digit_words::characters(static_cast<std::uint32_t>(integral % 100000000u));
    char buf[32];       // the digits, then room for the copy of 16 from the first one
    std::memcpy(buf, &hi, 8);
    std::memcpy(buf + 8, &lo, 8);
    std::memset(buf + 16, '0', 16);
    const std::uint64_t hiZeros = hi ^ zeros, loZeros = lo ^ zeros;
    // (the first byte is the lowest: trailing zero bits count leading '0' characters)
    int skip = hiZeros ? (__builtin_ctzll(hiZeros) >> 3) : 8 + (loZeros ? (__builtin_ctzll(loZeros) >> 3) : 7);
    std::memcpy(out, buf + skip, 16);
    out += 16 - skip;
    if (precision > 0) {
        const std::uint64_t fraction = digit_words::characters(static_cast<std::uint32_t>(q % POW10[precision]));
        char f[16];
        std::memcpy(f, &fraction, 8);
        std::memset(f + 8, '0', 8);
        *out++ = '.';
        std::memcpy(out, f + 8 - precision, 8);
        out += precision;
    }
    return out;
}

/*! The direct conversion of a normal, finite, non-zero \a value; nullptr when
    it is out of reach (the caller then uses std::to_chars). */
char * formatDirect(char * out, double value, std::chars_format fmt, int precision) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    if (biased == 0 || biased == 0x7ff)
        return nullptr;             // zero, subnormal, infinite, not-a-number
    const std::uint64_t m = (bits & ((1ull << 52) - 1)) | (1ull << 52);
    const int k = biased - 1075;    // |value| = m * 2^k
    const double a = std::fabs(value);
    // the sign without a branch: written always, kept for negative numbers
    *out = '-';
    out += bits >> 63;

    if (fmt == std::chars_format::fixed) {
        if (precision > MAX_DIGITS)
            return nullptr;
        std::uint64_t q;
        if (!scaledRound(m, k, precision, q))
            return nullptr;
        const std::uint64_t integral = q / POW10[precision];
        out = std::to_chars(out, out + 24, integral).ptr;
        if (precision > 0) {
            *out++ = '.';
            writeDigits(out, q % POW10[precision], precision);
            out += precision;
        }
        return out;
    }

    const bool scientific = (fmt == std::chars_format::scientific);
    const int digits = scientific ? precision + 1 : (precision == 0 ? 1 : precision);
    if (digits > MAX_DIGITS)
        return nullptr;
    std::uint64_t q;
    int x;
    if (!significantDigits(a, m, k, biased - 1023, digits, q, x))
        return nullptr;
    // The digits are written where they stay, one place to the right of
    // the first one, whose place the point takes where there is one; every
    // byte is read back as it was written.
    char * const d = out + 1;           // digit i at d[i]
    int n = digits;                     // digits up to the last one that is not a trailing zero
    const bool exponentStyle = scientific || x < -4 || x >= digits;
    if (exponentStyle) {
        writeDigits(d, q, digits);
        if (!scientific)
            while (n > 1 && d[n - 1] == '0')
                --n;
        out[0] = d[0];
        if (n == 1)
            return writeExponent(out + 1, x);
        out[1] = '.';
        return writeExponent(d + n, x);
    }
    if (x >= 0) {
        writeDigits(d, q, digits);
        while (n > x + 1 && d[n - 1] == '0')
            --n;
        for (int i = 0; i <= x; ++i)    // the integer digits one place to the left
            out[i] = d[i];
        if (n == x + 1)
            return out + x + 1;
        out[x + 1] = '.';
        return d + n;
    }
    // 0.000ddd
    out[0] = '0';
    out[1] = '.';
    char * digitsAt = out + 2;
    for (int zeros = -x - 1; zeros > 0; --zeros)
        *digitsAt++ = '0';
    writeDigits(digitsAt, q, digits);
    while (n > 1 && digitsAt[n - 1] == '0')
        --n;
    return digitsAt + n;
}

} // namespace

std::to_chars_result format_double(char * first, char * last, double value, std::chars_format fmt, int precision) {
    if (precision >= 0 && last - first >= MIN_BUFFER
        && (fmt == std::chars_format::fixed || fmt == std::chars_format::scientific
            || fmt == std::chars_format::general))
    {
        if (fmt != std::chars_format::fixed) {
            if (char * end = formatShort(first, value, fmt == std::chars_format::scientific, precision))
                return std::to_chars_result{end, std::errc()};
        }
        else if (char * end = formatFixedShort(first, value, precision))
            return std::to_chars_result{end, std::errc()};
        if (char * end = formatDirect(first, value, fmt, precision))
            return std::to_chars_result{end, std::errc()};
    }
    return std::to_chars(first, last, value, fmt, precision);
}

} // namespace ZBL
