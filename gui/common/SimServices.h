#ifndef GUI_SIMSERVICES_H
#define GUI_SIMSERVICES_H

namespace PLATFORM {
class EventPump;
class ModalRunner;
}

namespace MORVENA {

class MorConfig;

/*! What the simulation and model-option dialogs share with the main window:
    the runner of their modal forms (nested ones included), the program's
    settings and the pump that lets window events run during an in-process
    simulation. The main window installs its own when it creates the forms;
    tests install doubles. Unset, the Qt modal loop, MorConfig::instance()
    and the Qt event pump serve. Not owned. GUI thread only. */
class SimServices {
public:
    static PLATFORM::ModalRunner & runner();
    static void setRunner(PLATFORM::ModalRunner * runner);

    static MorConfig & config();
    static void setConfig(MorConfig * config);

    static PLATFORM::EventPump & pump();
    static void setPump(PLATFORM::EventPump * pump);
};

} // namespace MORVENA

#endif // GUI_SIMSERVICES_H
