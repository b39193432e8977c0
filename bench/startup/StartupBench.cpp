// startup-bench: the window program's start-up, its greeting and About
// windows, each against a bare Qt Widgets program doing the same (see
// BareWindow.cpp), in one interleaved run with medians. Both programs run
// with the probe preloaded (StartupProbe.cpp), which presses their buttons
// and reports the times and memory it saw.
//
//   startup-bench [--runs N] [--cycles N] [--steps N] [--program PATH]
//                 [--bare PATH] [--probe PATH] [--workdir DIR] [--only PART]
//
// PART is one of first-paint, greeting, about, mnemonic, memory: only those
// rows are measured.
//
// Paths default to the programs beside this one; the working directory
// defaults to this program's folder, where the build puts the clip.

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::int64_t NowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

[[noreturn]] void Die(const std::string& message)
{
    std::fprintf(stderr, "startup-bench: %s\n", message.c_str());
    std::exit(1);
}

struct Settings {
    int runs = 20;
    int cycles = 60;
    long steps = 100000;
    fs::path program, bare, probe, workdir;
    std::string only;

    bool measures(const std::string& part) const { return only.empty() || only == part; }
};

// The environment every child gets: ours, minus anything that would make the
// two programs differ, plus the given variables.
std::vector<std::string> ChildEnvironment(const std::map<std::string, std::string>& extra)
{
    static const std::vector<std::string> dropped = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY",
                                                     "QT_SCALE_FACTOR", "LD_PRELOAD", "LC_ALL", "TZ"};
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        if (std::find(dropped.begin(), dropped.end(), name) == dropped.end() && !extra.count(name)
            && !name.starts_with("ORVALEN_PROBE"))
            result.push_back(text);
    }
    for (const auto& [name, value] : extra)
        result.push_back(name + "=" + value);
    return result;
}

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            posix_spawn_file_actions_t* actions = nullptr)
{
    std::vector<char*> args, vars;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& v : env)
        vars.push_back(const_cast<char*>(v.c_str()));
    vars.push_back(nullptr);
    pid_t pid = 0;
    if (const int error = posix_spawnp(&pid, args[0], actions, nullptr, args.data(), vars.data()))
        Die("cannot start " + argv[0] + ": " + std::strerror(error));
    return pid;
}

// Waits for the child; kills it and gives nullopt after the deadline.
std::optional<int> WaitFor(pid_t pid, int seconds)
{
    const std::int64_t deadline = NowNs() + std::int64_t(seconds) * 1'000'000'000;
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (NowNs() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return std::nullopt;
        }
        usleep(500);
    }
}

class XServer {
public:
    XServer()
    {
        // Servers started by others at the same moment can take the display
        // this one picked; it then gives up, and another try picks another.
        for (int attempt = 0; attempt < 3; ++attempt)
            if (start())
                return;
        Die("Xvfb did not start (is the xvfb package installed?)");
    }
    ~XServer()
    {
        kill(m_pid, SIGTERM);
        WaitFor(m_pid, 5);
    }
    const std::string& display() const { return m_display; }
    pid_t pid() const { return m_pid; }

private:
    bool start()
    {
        int fds[2];
        if (pipe(fds) != 0)
            Die("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        m_pid = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"},
                      ChildEnvironment({}), &actions);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        // The number comes with its newline in a write of its own, which
        // fails the server if the pipe is closed by then.
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        usleep(200'000);
        int status = 0;
        if (number.empty() || waitpid(m_pid, &status, WNOHANG) == m_pid) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
            return false;
        }
        m_display = ":" + number;
        return true;
    }

    pid_t m_pid = 0;
    std::string m_display;
};

using Report = std::map<std::string, long long>;

struct Platform {
    std::string name;
    std::map<std::string, std::string> env;
};

// One run of a program with the probe in that mode; the probe's report, or
// nullopt (with a note) if the run failed.
std::optional<Report> Probe(const Settings& settings, const fs::path& program, const std::vector<std::string>& args,
                            const Platform& platform, const std::string& mode,
                            std::map<std::string, std::string> extra = {}, int seconds = 60,
                            std::int64_t* startedAt = nullptr)
{
    const fs::path out = fs::temp_directory_path() / ("startup-bench-" + std::to_string(getpid()) + ".out");
    fs::remove(out);
    extra.insert(platform.env.begin(), platform.env.end());
    extra["LD_PRELOAD"] = settings.probe.string();
    extra["ORVALEN_PROBE"] = mode;
    extra["ORVALEN_PROBE_OUT"] = out.string();
    extra["LC_ALL"] = "C";
    extra["TZ"] = "UTC";

    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::vector<std::string> env = ChildEnvironment(extra);
    if (startedAt)
        *startedAt = NowNs();
    const pid_t pid = Spawn(argv, env, &actions);
    posix_spawn_file_actions_destroy(&actions);
    const std::optional<int> status = WaitFor(pid, seconds);

    Report report;
    std::ifstream in(out);
    std::string key;
    long long value = 0;
    while (in >> key >> value)
        report[key] = value;
    fs::remove(out);
    if (!status || report.empty()) {
        std::fprintf(stderr, "startup-bench: %s (%s, %s) %s\n", program.filename().c_str(), platform.name.c_str(),
                     mode.c_str(), status ? "reported nothing" : "timed out");
        return std::nullopt;
    }
    return report;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Contender {
    fs::path program;
    std::vector<std::string> args;
};

// A button is pressed this long after the window holding it has painted, as
// no user is quicker; a program may use the time for work of its own.
constexpr int kReactionMs = 150;

// Median milliseconds of `runs` runs of each contender, interleaved, the one
// going first alternating from run to run.
std::pair<double, double> TimeBoth(const Settings& settings, const Contender& ours, const Contender& bare,
                                   const Platform& platform, const std::string& mode, const std::string& key)
{
    std::vector<double> times[2];
    const Contender* contenders[2] = {&ours, &bare};
    for (int run = 0; run < settings.runs; ++run) {
        for (int turn = 0; turn < 2; ++turn) {
            const int which = (run + turn) % 2;
            std::int64_t startedAt = 0;
            const auto report = Probe(settings, contenders[which]->program, contenders[which]->args, platform, mode,
                                      {{"ORVALEN_PROBE_REACTION_MS", std::to_string(kReactionMs)}}, 60, &startedAt);
            if (!report)
                continue;
            const double ns = key == "first_paint_ns" ? double(report->at(key) - startedAt) : double(report->at(key));
            times[which].push_back(ns / 1e6);
        }
    }
    return {Median(times[0]), Median(times[1])};
}

void PrintRow(const std::string& what, double ours, double bare, const char* unit)
{
    if (bare > 0)
        std::printf("%-52s %10.2f %10.2f  %-3s %6.2fx\n", what.c_str(), ours, bare, unit, ours / bare);
    else
        std::printf("%-52s %10.2f %10.2f  %-3s      -\n", what.c_str(), ours, bare, unit);
    std::fflush(stdout);
}

Settings ReadSettings(int argc, char** argv)
{
    Settings settings;
    const fs::path here = fs::canonical("/proc/self/exe").parent_path();
    settings.program = here / "orvalen";
    settings.bare = here / "bare-window";
    settings.probe = here / "libstartup-probe.so";
    settings.workdir = here;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            Die("option " + arg + " needs a value");
        const std::string value = argv[++i];
        if (arg == "--runs")
            settings.runs = std::stoi(value);
        else if (arg == "--cycles")
            settings.cycles = std::stoi(value);
        else if (arg == "--steps")
            settings.steps = std::stol(value);
        else if (arg == "--program")
            settings.program = fs::absolute(value);
        else if (arg == "--bare")
            settings.bare = fs::absolute(value);
        else if (arg == "--probe")
            settings.probe = fs::absolute(value);
        else if (arg == "--workdir")
            settings.workdir = fs::absolute(value);
        else if (arg == "--only")
            settings.only = value;
        else
            Die("unknown option " + arg);
    }
    for (const fs::path& file : {settings.program, settings.bare, settings.probe})
        if (!fs::exists(file))
            Die(file.string() + " does not exist (build the startup-bench target)");
    return settings;
}

} // namespace

int main(int argc, char** argv)
{
    // Rows and notes on standard error come out in the order they happen.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const Settings settings = ReadSettings(argc, argv);
    fs::current_path(settings.workdir);

    XServer xserver;
    const Platform offscreen{"offscreen", {{"QT_QPA_PLATFORM", "offscreen"}}};
    const Platform x11{"Xvfb", {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", xserver.display()}}};

    const Contender ours{settings.program, {}};
    const Contender bare{settings.bare, {}};
    const Contender bareAbout{settings.bare, {"--about"}};

    std::printf("%d runs of each, interleaved; medians. LC_ALL=C TZ=UTC, output to /dev/null.\n", settings.runs);
    std::printf("%-52s %10s %10s  %-3s %7s\n", "", "orvalen", "bare Qt", "", "ratio");
    for (const Platform* platform : {&offscreen, &x11}) {
        if (!settings.measures("first-paint"))
            break;
        const auto [o, b] = TimeBoth(settings, ours, bare, *platform, "first-paint", "first_paint_ns");
        PrintRow("start to first paint (" + platform->name + ")", o, b, "ms");
    }
    for (const Platform* platform : {&offscreen, &x11}) {
        if (!settings.measures("greeting"))
            break;
        const auto [o, b] = TimeBoth(settings, ours, bare, *platform, "greeting", "greeting_ns");
        PrintRow("OK to greeting painted (" + platform->name + ")", o, b, "ms");
    }
    for (const Platform* platform : {&offscreen, &x11}) {
        if (!settings.measures("about"))
            break;
        for (const char* key : {"about_first_ns", "about_again_ns"}) {
            const auto [o, b] = TimeBoth(settings, ours, bareAbout, *platform, "about", key);
            PrintRow(std::string("About pressed to About painted, ") + (key[6] == 'f' ? "first" : "again") + " ("
                         + platform->name + ")",
                     o, b, "ms");
        }
    }

    // Alt+R through the X server to the answer on screen: the program's
    // mnemonic against Qt's own on a bare button.
    if (settings.measures("mnemonic")) {
        const Contender bareMnemonic{settings.bare, {"--mnemonic"}};
        const auto [o, b] = TimeBoth(settings, ours, bareMnemonic, x11, "mnemonic", "mnemonic_ns");
        PrintRow("Alt+R to result flushed, median of 9 (Xvfb)", o, b, "ms");
    }

    // Memory a closed About window keeps, in the program and in the X server.
    const std::map<std::string, std::string> memoryEnv{{"ORVALEN_PROBE_CYCLES", std::to_string(settings.cycles)},
                                                        {"ORVALEN_PROBE_XSERVER_PID", std::to_string(xserver.pid())}};
    if (!settings.measures("memory"))
        return 0;
    std::optional<Report> memory[2];
    for (int which : {0, 1})
        memory[which] = Probe(settings, which == 0 ? ours.program : bareAbout.program,
                              which == 0 ? ours.args : bareAbout.args, x11, "about-memory", memoryEnv, 300);
    if (memory[0] && memory[1]) {
        const auto kept = [&](const Report& r, const char* prefix) {
            const std::string p = prefix;
            return double(r.at(p + "_after_kib") - r.at(p + "_before_kib")) / settings.cycles;
        };
        std::printf("memory kept per About window, %d opened and closed (Xvfb):\n", settings.cycles);
        PrintRow("  by the program", kept(*memory[0], "rss"), kept(*memory[1], "rss"), "KiB");
        PrintRow("  by the X server", kept(*memory[0], "xserver"), kept(*memory[1], "xserver"), "KiB");
        for (int which : {0, 1}) {
            const Report& r = *memory[which];
            std::printf("  %s: program %lld -> %lld KiB, X server %lld -> %lld KiB\n",
                        which == 0 ? "orvalen" : "bare Qt", r.at("rss_before_kib"), r.at("rss_after_kib"),
                        r.at("xserver_before_kib"), r.at("xserver_after_kib"));
        }
    }

    const std::map<std::string, std::string> sessionEnv{{"ORVALEN_PROBE_STEPS", std::to_string(settings.steps)},
                                                         {"ORVALEN_PROBE_SEED", "20261215"}};
    const auto session = Probe(settings, ours.program, ours.args, offscreen, "about-session", sessionEnv, 3600);
    if (session && session->count("rss_limit_reached_at_step")) {
        std::printf("random About session (offscreen): resident memory passed %lld KiB at step %lld of %ld\n",
                    session->at("rss_at_limit_kib"), session->at("rss_limit_reached_at_step"), settings.steps);
    } else if (session) {
        const long long spread = session->at("rss_highest_kib") - session->at("rss_lowest_kib");
        std::printf("random About session, %ld steps, up to %lld open at once (offscreen): resident memory %lld..%lld "
                    "KiB after the first tenth, spread %lld KiB\n",
                    settings.steps, session->at("most_open"), session->at("rss_lowest_kib"),
                    session->at("rss_highest_kib"), spread);
    }
    return 0;
}
