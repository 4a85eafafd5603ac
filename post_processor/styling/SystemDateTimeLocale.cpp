#include "post_processor/styling/SystemDateTimeLocale.h"

#include <QLocale>

namespace {

// The first character of \a format that is no letter of a date or time part.
std::string separatorOf(const QString & format, const char * fallback) {
    for (QChar c : format)
        if (!c.isLetter() && c != QLatin1Char('\'') && c != QLatin1Char(' '))
            return QString(c).toStdString();
    return fallback;
}

} // namespace

DateTimeLocale::Error SystemDateTimeLocale::Read(Texts & texts) const {
    const QLocale locale = QLocale::system();
    const QString date = locale.dateFormat(QLocale::ShortFormat);
    const QString time = locale.timeFormat(QLocale::LongFormat);
    texts.shortDateFormat = date.toStdString();
    texts.timeFormat = time.toStdString();
    texts.dateSeparator = separatorOf(date, "/");
    texts.timeSeparator = separatorOf(time, ":");
    return NoError;
}
