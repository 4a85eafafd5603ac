#ifndef GUI_STUBFORM_H
#define GUI_STUBFORM_H

namespace PLATFORM {
class ModalForm;
}

namespace MORVENA {

/*! The frame of a dialog whose editor is not part of this build: object
    name, caption, and the buttons "OK" and "Cancel" that close it. */
class StubForm {
public:
    static void setUp(PLATFORM::ModalForm & form, const char * objectName, const char * caption);
};

} // namespace MORVENA

#endif // GUI_STUBFORM_H
