#ifndef POST_PROCESSOR_APP_KURVEXSTART_H
#define POST_PROCESSOR_APP_KURVEXSTART_H

#include <string>
#include <vector>

/*! The start of the stand-alone post-processor Kurvex, the function its
    main() calls: the application object, the main window, the file named
    on the command line opened by its extension, and the main window's
    modal run, which is the program's life.

    The command line is the arguments after the program name joined by
    blanks, once Qt's own options and "--screenshot=DIR" (a test aid: the
    windows are pictured into DIR once the start is done, and the program
    quits) are taken out. The exit code is 0; an exception of the standard
    family that reaches the start ends the program with 1 after printing
    its text on the standard error. */
class KurvexStart {
public:
    static int run(int argc, char ** argv);
};

#endif // POST_PROCESSOR_APP_KURVEXSTART_H
