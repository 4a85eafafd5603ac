#ifndef POST_PROCESSOR_STYLING_SYSTEMDATETIMELOCALE_H
#define POST_PROCESSOR_STYLING_SYSTEMDATETIMELOCALE_H

#include "post_processor/styling/DateTimeLocale.h"

/*! The user's locale as the program's framework reports it. */
class SystemDateTimeLocale : public DateTimeLocale {
public:
    Error Read(Texts & texts) const override;
};

#endif // POST_PROCESSOR_STYLING_SYSTEMDATETIMELOCALE_H
