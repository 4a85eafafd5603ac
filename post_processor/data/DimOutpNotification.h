#ifndef POST_PROCESSOR_DATA_DIMOUTPNOTIFICATION_H
#define POST_PROCESSOR_DATA_DIMOUTPNOTIFICATION_H

#include "post_processor/data/Notification.h"

/*! Turns the progress of one read or write into messages for a progress
    display: a start message, progress values in thousandths and one
    finished message, which the destructor always sends, also when the
    operation failed or threw. A null sink sends nothing.

    | message              | id     | wParam | lParam             |
    | start of a read      | 0x8258 | 0      | 0                  |
    | progress of a read   | 0x8259 | 1      | value (truncated)  |
    | start of a write     | 0x825A | 0      | 0                  |
    | progress of a write  | 0x825B | 1      | value (truncated)  |
    | finished (both)      | 0x825C | 0      | 0                  |
*/
class DimOutpNotification : public clib::Notification {
public:
    static const unsigned int MSG_READ_START     = 0x8258;
    static const unsigned int MSG_READ_PROGRESS  = 0x8259;
    static const unsigned int MSG_WRITE_START    = 0x825A;
    static const unsigned int MSG_WRITE_PROGRESS = 0x825B;
    static const unsigned int MSG_FINISHED       = 0x825C;

    /*! \a sink (not owned, may be null) receives the messages; \a reading
        chooses the read or the write pair. Sends nothing yet. */
    DimOutpNotification(clib::NotificationSink * sink, bool reading);
    /*! Sends the finished message. */
    ~DimOutpNotification() override;
    DimOutpNotification(const DimOutpNotification &) = delete;
    DimOutpNotification & operator=(const DimOutpNotification &) = delete;

    /*! Sends nothing. */
    void notify() override;
    /*! Sends the progress message; a value that is no finite number counts
        as 0. */
    void progress(double value) override;
    /*! Kind 1: the start message; 2: progress with the text read as a number
        (0 when it is none); 3: the finished message; others nothing. */
    void message(const std::string & text, int kind) override;

private:
    clib::NotificationSink *    m_sink;
    bool                        m_reading;
};

#endif // POST_PROCESSOR_DATA_DIMOUTPNOTIFICATION_H
