// The game run headless as a child process, its standard input and output on
// pipes: one command sent, one line of JSON read back.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace headless {

using nlohmann::json;

// The game run headless with its standard input and output on pipes.
class Game {
public:
    explicit Game(std::vector<std::string> args) {
        int in[2];
        int out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::close(in[1]);
            ::close(out[0]);
            std::vector<char*> argv;
            static std::string path = BACCARAT_GAME_PATH;
            argv.push_back(path.data());
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            // The game's log goes to standard error; keep the test's output readable.
            std::freopen("/dev/null", "w", stderr);
            ::execv(path.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        to_ = ::fdopen(in[1], "w");
        from_ = ::fdopen(out[0], "r");
    }
    ~Game() {
        if (to_) std::fclose(to_);
        if (from_) std::fclose(from_);
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool started() const { return pid_ > 0 && to_ && from_; }

    // Sends one command and reads its one line of answer.
    json send(const std::string& command) {
        std::fprintf(to_, "%s\n", command.c_str());
        std::fflush(to_);
        std::string line;
        for (int c; (c = std::fgetc(from_)) != EOF && c != '\n';) line += static_cast<char>(c);
        if (line.empty()) return json{{"ok", false}, {"error", "no answer to " + command}};
        return json::parse(line);
    }
    json state() { return send("state")["state"]; }
    // Advances in steps until the state satisfies `done`, at most `seconds`.
    json advanceUntil(const std::function<bool(const json&)>& done, double seconds, double step = 0.25) {
        json s = state();
        for (double t = 0; !done(s) && t < seconds; t += step) {
            send("advance " + std::to_string(step));
            s = state();
        }
        return s;
    }
    int exitCode() {
        if (to_) std::fclose(to_);
        to_ = nullptr;
        int status = 0;
        ::waitpid(pid_, &status, 0);
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
    bool waited_ = false;
};

}  // namespace headless
