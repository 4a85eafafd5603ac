#ifndef RESULTS_READNOTIFICATION_H
#define RESULTS_READNOTIFICATION_H

#include <string>

namespace MORVENA5_OUTPUT_FILE_FILTERS {

/*! Progress and abort interface of the result-file readers.

    Readers take a pointer that may be null (then no call is made) and never
    delete the object. A client sets m_abort to ask a running read to stop;
    which readers look at it is documented with each reader.
*/
class ReadNotification {
public:
    ReadNotification() : m_abort(false) {}
    virtual ~ReadNotification();

    /*! One step of reading is done. */
    virtual void notify() = 0;
    /*! A text for a progress display; the default calls notify(). */
    virtual void notifyText(const std::string & text);
    /*! A progress value; the default calls notify(). */
    virtual void progress(double value);

    /*! Set by the client to ask the reader to stop. */
    bool m_abort;
};

} // namespace MORVENA5_OUTPUT_FILE_FILTERS

#endif // RESULTS_READNOTIFICATION_H
