#ifndef PLATFORM_GUI_EVENTPUMP_H
#define PLATFORM_GUI_EVENTPUMP_H

namespace PLATFORM {

/*! Lets pending window events run in the middle of long work on the GUI
    thread (repaints, button presses of a running simulation). */
class EventPump {
public:
    virtual ~EventPump() = default;
    virtual void process() = 0;
};

/*! Runs the pending Qt events. */
class QtEventPump : public EventPump {
public:
    void process() override;
};

/*! Counts the calls, for tests. */
class CountingEventPump : public EventPump {
public:
    void process() override { ++count; }
    int count = 0;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_EVENTPUMP_H
