// The built game run headless as a child process, its standard input and output
// on pipes: a test sends driver commands and reads the one-line answers.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class Game {
public:
    using json = nlohmann::json;

    // `errorFile` receives the game's standard error (its log); `deviceLanguage` is the
    // machine's language the game sees (LANGUAGE).
    explicit Game(std::vector<std::string> args, const std::string& errorFile = "/dev/null",
                  const std::string& deviceLanguage = "en") {
        // A game that has exited must fail the test's next send, not end the test.
        ::signal(SIGPIPE, SIG_IGN);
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
            if (!std::freopen(errorFile.c_str(), "w", stderr)) ::_exit(126);
            // The tests read English texts whatever the machine's own language, unless told.
            ::setenv("LANGUAGE", deviceLanguage.c_str(), 1);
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
        if (pid_ > 0 && !waited_) kill();
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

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
    // From the start to the table: the game scene (with the store service ready when asked),
    // the launch advertisement closed, and the tutorial tapped through when it shows within
    // `tutorialSeconds`.
    void passLaunchScreens(bool withStore = false, double tutorialSeconds = 10) {
        advanceUntil([withStore](const json& s) {
            return s["scene"] == "Game" && (!withStore || s["iap"]["initialized"] == true);
        }, 12);
        advanceUntil([](const json& s) { return !s["ad"].is_null() || s["tutorial"] == true; }, 5);
        if (!state()["ad"].is_null()) send("tap AdClose");
        advanceUntil([](const json& s) { return s["tutorial"] == true; }, tutorialSeconds);
        for (int tries = 0; tries < 20 && state()["tutorial"] == true; ++tries) {
            send("tap TutorialNext");
            send("advance 0.4");
        }
    }
    // Closes the game's input and waits for it: its exit code, or -1 when a signal ended it.
    int exitCode() {
        if (to_) std::fclose(to_);
        to_ = nullptr;
        int status = 0;
        ::waitpid(pid_, &status, 0);
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Ends the game at once, as a crash or a power cut would: nothing of it runs after.
    void kill() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        waited_ = true;
    }

private:
    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
    bool waited_ = false;
};
