// Two solvers in one process (the main program runs the solver in-process)
// on one project: the second one's initialisation is refused while the first
// holds the results folder, and goes ahead once the first is gone; a solver
// initialised again for the same folder keeps its hold.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "base/Message.h"
#include "base/Path.h"
#include "model/MorProject.h"
#include "solver/MorvenaCvodeSolver.h"

#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

TEST(RunOwnership, SecondSolverOfTheSameResultsFolderIsRefused) {
    test_support::TempFolder tmp;
    const std::filesystem::path examples = std::filesystem::path(MORVENA_SOURCE_DIR) / "examples";
    for (const char * sub : {"projects", "materials", "climate"})
        std::filesystem::copy(examples / sub, tmp.path() / sub, std::filesystem::copy_options::recursive);
    MORVENA::MorProject project;
    std::string err;
    ASSERT_EQ(0, project.read(ZBL::Path(tmp.file("projects/WallCorner_2D.qpj")), err)) << err;
    project.solverFlags.verbosityLevel = 0;
    const std::string folder = std::filesystem::canonical(tmp.path() / "projects").string() +
                               "/WallCorner_2D.results";

    test_support::MessageCapture messages;
    std::unique_ptr<MORVENA_SOLVER_LIB::MorvenaCvodeSolver> first(new MORVENA_SOLVER_LIB::MorvenaCvodeSolver);
    ASSERT_TRUE(first->init(project)) << ::testing::PrintToString(messages.errors());
    ASSERT_TRUE(first->init(project)) << "a solver keeps its own folder";

    std::unique_ptr<MORVENA_SOLVER_LIB::MorvenaCvodeSolver> second(new MORVENA_SOLVER_LIB::MorvenaCvodeSolver);
    messages.entries.clear();
    EXPECT_FALSE(second->init(project));
    EXPECT_EQ(::testing::PrintToString(messages.errors()),
              ::testing::PrintToString(std::vector<std::string>{
                  "Another run is using the results folder '" + folder + "'. This run does not start."}));

    first.reset();
    messages.entries.clear();
    EXPECT_TRUE(second->init(project)) << ::testing::PrintToString(messages.errors());
    second.reset();

    // a folder whose lock cannot be taken (here a folder in the lock file's
    // place) runs without it, and says so
    MORVENA_SOLVER_LIB::MorvenaCvodeSolver third;
    std::filesystem::create_directory(folder + "/.morvena_run.lock");
    messages.entries.clear();
    EXPECT_TRUE(third.init(project)) << ::testing::PrintToString(messages.errors());
    const std::vector<std::string> warnings = messages.warnings();
    EXPECT_EQ(1, std::count_if(warnings.begin(), warnings.end(), [](const std::string & w) {
                  return w.find("A second run of this results folder is not detected.") != std::string::npos;
              })) << ::testing::PrintToString(warnings);
}
