/*
 * Reads the command line and builds the environment shared by the part readers: options, language,
 * project paths and search strings. HandleEnvire is the entry point; task 2 has to run before task
 * 3 can hand out the result, and task 5 drops it. During setup the message texts and units are
 * loaded first, then InitEnvire parses the arguments and, for a project index, reads its header
 * lines and part names into ProjectData. The chosen language is kept in the global library state,
 * so searchString follows it at the moment of the call.
 */
#include "projconv/mor_env.h"

#include "projconv/lib_messages.h"
#include "projconv/lib_print.h"
#include "projconv/lib_text.h"
#include "projconv/lib_units.h"
#include "projconv/mor_physconst.h"
#include "projconv/mor_print.h"

namespace projconv {

namespace {

const char * const ENV_CTX = "mor_env::HandleEnvire()";
const char * const INIT_CTX = "mor_env::InitEnvire()";

const char * const USAGE[] = {
    "Projconv 1.6.5\n",
    "MORVENA4->MORVENA5/TRIVEX project file conversion\n",
    "\n", "call: remodo $(PROJECT_DIR)\\ProjectFile.qpj\n", "\n",
    "remodo creates\n",
    "1. $(PROJECT_DIR)\\Q5_ProjectFile.qpj in TRIVEX format\n",
    "2. material files under $(PROJECT_DIR)\\Q5_Materials in TRIVEX format\n",
    "3. a geometry file \"constr.txt\" under\n",
    "   $(PROJECT_DIR)\\Q5_ProjectFile.results\\Morvena4Kurvex\n",
    "\n", "-----------------------------------------------\n",
    "Please specify valid MORVENA4 project file name\n",
    "-----------------------------------------------\n",
};

bool endsWith(const std::string & s, const std::string & tail) {
    // The length test comes first because the unsigned subtraction would wrap for a string shorter
    // than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

/*! Reads the project index \a index into \a pd and \a env. */
void readProjectIndex(ProjectData & pd, ENVIRE & env, const std::string & index) {
    const std::size_t sep = index.find_last_of("/\\");
    pd.projectDirectory = sep == std::string::npos ? std::string() : index.substr(0, sep + 1);
    pd.projectFileName = namePart(index);
    FilePtr f = openFile(INIT_CTX, pd.log, nullptr, std::string(), index, "r");
    Log log = pd.log;
    readLine(INIT_CTX, log, 3, *f, "created", pd.created, nullptr);
    readLine(INIT_CTX, log, 3, *f, "lastedit", pd.lastEdit, nullptr);
    // These names are indexed by the PartKind value, so they have to follow the enumerators, while
    // the order array sets the sequence in which the lines are read.
    static const char * const keys[NUM_PARTS] = { "init", "mat", "spec", "outp", "disc" };
    static const PartKind order[NUM_PARTS] = { PART_INIT, PART_MAT, PART_SPEC, PART_OUTP, PART_DISC };
    for (PartKind part : order)
        readLine(INIT_CTX, log, 7, *f, keys[part], pd.partNames[part], nullptr);
    pd.hasComments = readTextBlock(INIT_CTX, log, 3, *f, "[Comments]", true, pd.comments);
    // the project folder: the index without its extension, cut at its last separator
    std::string path = index.substr(0, index.size() - 4);
    if (!cutLastPathPart(path))
        path.clear();
    env.projectPath = path;
    closeFile(std::move(f));
}

} // namespace

const std::string & ENVIRE::searchString(int i) const {
    // The index is not checked here and must lie between 0 and NUM_SEARCH_STRINGS - 1.
    return searchStrings[i].names[library().language];
}

Keys ENVIRE::searchKeys(int i) const {
    // With the names of all languages a reader can match a heading written in another language
    // than the current one.
    return Keys(std::begin(searchStrings[i].names), std::end(searchStrings[i].names));
}

std::unique_ptr<ENVIRE> InitEnvire(ProjectData & pd, int argc, char ** argv, InputFile & enums) {
    std::unique_ptr<ENVIRE> env(new ENVIRE);
    Log log = pd.log;
    int current = 0;
    // Options come before all other arguments and may be grouped: "-rt" sets r and t in one pass
    // of the inner loop. The first argument without a dash ends the scan.
    while (current + 1 < argc && argv[current + 1][0] == '-') {
        ++current;
        for (const char * p = argv[current] + 1; *p != '\0'; ++p) {
            switch (*p) {
            case 'a': env->a = 1; break;
            case 'c': env->c = 1; break;
            case 'e': env->e = 1; break;
            case 'l': env->l = 1; break;
            case 'n': env->n = 1; break;
            case 'r': env->r = 1; break;
            case 't': env->t = 1; break;
            case 'w': env->w = 1; break;
            default:
                ProjectConvertError(INIT_CTX, p, libErr(4), cfmt("-%c", *p));
            }
        }
    }
    ++current;
    if (env->l) {
        const std::string language = current < argc ? argv[current] : "";
        if (language == "English")
            library().language = 0;
        else if (language == "Deutsch")
            library().language = 1;
        else if (language == "Fran\xE7" "ais")
            library().language = 2;
        else
            ProjectConvertError(INIT_CTX, "Defined Languages are English, German, French", libErr(4),
                                cfmt("Language=%s", language.c_str()));
    }
    // With -l the first plain argument is the language, so "-l English" alone (argc 3) leaves the
    // project name empty and leads to the usage text. Without -l the remaining arguments are
    // joined by blanks, which lets "My" and "House.qpj" name the file "My House.qpj".
    if (argc > 1 && !(argc == 3 && env->l)) {
        if (env->l)
            env->projectName = current + 1 < argc ? argv[current + 1] : "";
        else
            for (int i = current; i < argc; ++i)
                env->projectName += (i > current ? " " : "") + std::string(argv[i]);
    }
    if (!isSpecified(env->projectName)) {
        for (std::size_t i = 0; i < sizeof(USAGE) / sizeof(USAGE[0]); ++i) {
            logText(log, USAGE[i]);
            if (i == 1)
                logText(log, std::string(AUTHOR_TEXT) + "\n");
        }
        ProjectConvertError(INIT_CTX, nullptr, libErr(1), "Command line error");
    }
    if (endsWith(env->projectName, ".qpj"))
        readProjectIndex(pd, *env, env->projectName);
    else {
        env->notAProject = 1;
        env->projectPath = env->projectName;
    }
    findKeyWord(INIT_CTX, log, 7, enums, "SearchStrings", nullptr);
    skipLines(enums, 2);
    // The position of an entry in the enums file is the index used throughout the readers, so
    // entries there cannot be reordered or dropped without changing the callers.
    for (int i = 0; i < NUM_SEARCH_STRINGS; ++i)
        if (!readConstantEntry(INIT_CTX, log, enums, NUM_LANGUAGES, env->searchStrings[i], false))
            ProjectConvertError(INIT_CTX, "SearchStrings", libErr(1),
                                cfmt("Num=%d nSearchStrings=%d", i, NUM_SEARCH_STRINGS));
    return env;
}

ENVIRE * HandleEnvire(const std::string & ctx, ProjectData * pd, int argc, char ** argv, int task) {
    if (pd == nullptr)
        ProjectConvertError(ctx, nullptr, libErr(3), "ProjectData");
    switch (task) {
    case 2: {
        FilePtr enums = OpenEnumsFile(ENUMS_FILE);
        // Message texts have to be loaded before the steps below, which build their error texts
        // from them.
        InitLibMessageStrings(pd->log, *enums);
        HandleUnits(ctx, pd->log, 2);
        // The old environment goes first, so a failing setup leaves none behind instead of a stale
        // one.
        pd->envire.reset();
        pd->envire = InitEnvire(*pd, argc, argv, *enums);
        // This replaces the directory taken from the index, so folder and index arguments both end
        // up with projectPath here.
        pd->projectDirectory = pd->envire->projectPath;
        // the converter folder holds the shipped constants; the working folder is only the fallback
        const std::string & converterDir = library().converterDirectory;
        std::string constDir = converterDir;
        if (!openFile(ctx, pd->log, nullptr, converterDir, PHYSCONST_FILE, "t") &&
            openFile(ctx, pd->log, nullptr, std::string(), PHYSCONST_FILE, "t"))
            constDir.clear();
        closeFile(std::move(enums));
        InitPhysConst(*pd, constDir);
        return pd->envire.get();
    }
    case 3:
        if (!pd->envire)
            ProjectConvertError(ctx, nullptr, libErr(3), "ENVIRE");
        return pd->envire.get();
    case 5:
        HandleUnits(ctx, pd->log, 5);
        pd->envire.reset();
        return nullptr;
    default:
        ProjectConvertError(ENV_CTX, nullptr, libErr(1), cfmt("Task=%d", task));
    }
}

} // namespace projconv
