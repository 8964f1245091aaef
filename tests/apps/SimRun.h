// Runs the built simulator with fixed arguments (never outside input) and an
// optional standard input, and collects its exit status and both outputs.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

struct CommandRun {
    // Stays -1 unless the program ended by itself, so a crash can't pass for a real exit status.
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string slurp(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

inline CommandRun runSim(const std::string& args, const std::optional<std::string>& input = std::nullopt) {
    // The process id and the test's name keep tests running side by side apart. Calls within one
    // test share the folder in turn, which works because each call removes it at its end. There
    // must be a running test, since its name is read here.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("sim-command-" + std::to_string(::getpid()) + "-" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    std::string command = std::string("'") + BACCARAT_SIM_PATH + "' " + args;
    if (input) {
        // The unnamed stream closes at the end of this statement, so the input is fully on disk
        // before the command reads it.
        std::ofstream(dir / "in") << *input;
        command += " < '" + (dir / "in").string() + "'";
    }
    command += " > '" + (dir / "out").string() + "' 2> '" + (dir / "err").string() + "'";
    const int raw = std::system(command.c_str());
    CommandRun run;
    // The raw value is a wait status, and WEXITSTATUS has a meaning only when WIFEXITED holds.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = slurp(dir / "out");
    run.err = slurp(dir / "err");
    std::filesystem::remove_all(dir);
    return run;
}
