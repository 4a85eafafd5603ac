#ifndef BASE_NOTIFICATIONHANDLER_H
#define BASE_NOTIFICATIONHANDLER_H

namespace ZBL {

/*! Progress and change callback interface. Readers call notify() once per
    unit of work; notify(double) receives the fraction of the work done. */
class NotificationHandler {
public:
    virtual ~NotificationHandler() {}
    /*! Something happened (no progress value). */
    virtual void notify() = 0;
    /*! \a fractionDone of the work (0 to 1) is done. The default calls notify(). */
    virtual void notify(double fractionDone) { (void)fractionDone; notify(); }
};

} // namespace ZBL

#endif // BASE_NOTIFICATIONHANDLER_H
