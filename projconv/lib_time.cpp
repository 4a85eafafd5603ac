#include "projconv/lib_time.h"

#include <cctype>

#include "projconv/lib_math.h"
#include "projconv/lib_text.h"

namespace projconv {

namespace {

const double YEAR = 31536000;
const double DAY = 86400;
const double HOUR = 3600;
const int FIRST_MONTH_MESSAGE = 40;
const double MONTH_START[12] = { 0, 2678400, 5097600, 7776000, 10368000, 13046400,
                                 15638400, 18316800, 20995200, 23587200, 26265600, 28857600 };

const char * const TIME_CTX = "lib_time::TimeTrans()";

/*! Index 0..11 of the month named \a text in one of the first \a n
    languages, or -1. */
int monthIndex(const std::string & text, int n) {
    for (int m = 0; m < 12; ++m)
        for (int l = 0; l < n && l < NUM_LANGUAGES; ++l) {
            const std::string name = libMsg(FIRST_MONTH_MESSAGE + m, l);
            if (!name.empty() && name == text)
                return m;
        }
    return -1;
}

std::function<std::time_t()> & clock() {
    static std::function<std::time_t()> c;
    return c;
}

} // namespace

double TimeTrans(Log, int task, int n, int lang, double seconds, DateRecord & date) {
    if (task == 8) {
        const int m = monthIndex(date.month, n);
        if (m < 0)
            ProjectConvertError(TIME_CTX, nullptr, libErr(1), cfmt("Month=%s", date.month.c_str()));
        return date.year * YEAR + MONTH_START[m] + (date.day - 1) * DAY
             + truncInt(date.hhmm) * HOUR + roundInt(fracPart(date.hhmm) * 100) * 60;
    }
    if (task == 1) {
        const int year = truncInt(seconds / YEAR);
        double r = seconds - year * YEAR;
        if (r >= YEAR)
            ProjectConvertError(TIME_CTX, nullptr, libErr(1), cfmt("t=%f", r));
        int m = 0;
        while (m < 11 && MONTH_START[m + 1] <= r)
            ++m;
        date.year = year;
        date.month = libMsg(FIRST_MONTH_MESSAGE + m, lang);
        r -= MONTH_START[m];
        date.day = truncInt(r / DAY) + 1;
        r -= (date.day - 1) * DAY;
        const int h = truncInt(r / HOUR);
        r -= h * HOUR;
        const int g = roundInt(r / 60);
        date.hhmm = h + g * 0.01;
        return r;
    }
    ProjectConvertError(TIME_CTX, nullptr, libErr(1), cfmt("Task=%d", task));
}

double readDateEntry(const std::string & ctx, Log log, int mode, InputFile & f, int n, int lang,
                     const Keys & keywords, DateRecord & date)
{
    if (!findKeyWordM(ctx, log, mode, f, lang, keyTokens(keywords), nullptr))
        return 0;
    readInts(ctx, log, 4, f, libMsg(35), 1, &date.day);
    f.get();
    readWords(ctx, log, 4, f, std::string(), 1, &date.month);
    const int m = monthIndex(date.month, n);
    if (m < 0)
        ProjectConvertError(ctx, nullptr, libErr(1), cfmt("Month=%s", date.month.c_str()));
    date.month = libMsg(FIRST_MONTH_MESSAGE + m, lang);
    readInts(ctx, log, 4, f, libMsg(33), 1, &date.year);
    readInts(ctx, log, 4, f, libMsg(36), 1, &date.hour);
    f.get();
    // the digits after the separator are the fraction of hh.mm: 12.05 is 12 h 5 min, 12.5 is 12 h 50 min
    const std::size_t start = f.pos;
    readInts(ctx, log, 4, f, libMsg(37), 1, &date.minutes);
    std::string digits;
    for (std::size_t i = start; i < f.pos; ++i)
        if (std::isdigit(static_cast<unsigned char>(f.data[i])))
            digits += f.data[i];
    double fraction = 0;
    parseDouble(("0." + digits).c_str(), fraction);
    date.hhmm = date.hour + (date.hour < 0 ? -fraction : fraction);

    const char * month = date.month.c_str();
    if (date.day < 1 || date.day > 31)
        ProjectConvertError(ctx,
            cfmt("%s %s %s 1 .. 31 %s = %d.%s %d %f\n", libMsg(35).c_str(), libMsg(0).c_str(), libMsg(15).c_str(),
                 libMsg(14).c_str(), date.day, month, date.year, date.hhmm),
            libErr(1), cfmt("%s=%d", libMsg(35).c_str(), date.day));
    if (date.year < 0)
        ProjectConvertError(ctx,
            cfmt("%s %s >= 0 %s = %d.%s %d %f\n", libMsg(33).c_str(), libMsg(0).c_str(), libMsg(14).c_str(),
                 date.day, month, date.year, date.hhmm),
            libErr(1), cfmt("%s=%d", libMsg(33).c_str(), date.year));
    if (date.hhmm < 0 || date.hhmm > 24)
        ProjectConvertError(ctx,
            cfmt("%s %s %s 0.00 .. 24.00 %s = %d.%s %d %f\n", libMsg(39).c_str(), libMsg(0).c_str(),
                 libMsg(15).c_str(), libMsg(14).c_str(), date.day, month, date.year, date.hhmm),
            libErr(1), cfmt("%s=%f", libMsg(39).c_str(), date.hhmm));
    return TimeTrans(log, 8, n, lang, 0, date);
}

std::string formatCurrentTime() {
    static const char * const days[] = { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
    static const char * const months[] = { "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    const std::time_t now = clock() ? clock()() : std::time(nullptr);
    std::tm t{};
    ::localtime_r(&now, &t);
    return cfmt("%s %s %2d %02d:%02d:%02d %d", days[t.tm_wday % 7], months[t.tm_mon % 12], t.tm_mday,
                t.tm_hour, t.tm_min, t.tm_sec, t.tm_year + 1900);
}

void setClock(std::function<std::time_t()> c) {
    clock() = std::move(c);
}

} // namespace projconv
