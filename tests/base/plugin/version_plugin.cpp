// A tiny plug-in library for the library binding tests. VERSION_TEXT selects
// the text "_get_version" returns; without it the export is missing.

#ifdef VERSION_TEXT
extern "C" const char * _get_version() {
    return VERSION_TEXT;
}
#endif

extern "C" int plugin_answer() {
    return 42;
}
