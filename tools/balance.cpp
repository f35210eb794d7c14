// balance: plays many seeded headless matches of the shipped scene and prints how even they are —
// the figures docs/content.md records when the field, the roster or the kinds' points change.
//
//   build/balance [--matches 100] [--first-seed 1] [-j 6] [--blocks N]
//
// Each seed is played twice, each match in a child process of its own (the game's statics are one
// per process), up to -j at a time:
//
//   autopilot   the autopilot plays as in --autoplay: does it win (more points than every bot),
//               its points, when it first grew, the best bot's points and scale at the end, and
//               whether every bot grew at least once during the match
//   idle        play is pressed and the own craft is never steered: is it swallowed, and when
//
// Nothing here is timed and nothing is asserted: the figures are for reading.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "match/Controller.h"
#include "match/GlobalData.h"
#include "match/PlayerController.h"
#include "match/PlayerView.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Input.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr long long kMaxFrames = 9000;   // two minutes of play and the pages around them, with room

struct Options {
    int matches = 100;
    int firstSeed = 1;
    int jobs = 6;
    int blocks = 0;   // 0: the shipped field
};

/// What one match yields, as the child prints it on one line.
struct Outcome {
    int seed = 0;
    bool idle = false;
    int playerPoints = 0;
    float playerScale = 1;
    int bestBotPoints = 0;
    float bestBotScale = 1;   // the end scale of the bot with the most points
    bool everyBotGrew = true;
    float firstGrowth = -1;   // seconds of play before the own craft first grew; -1: never
    int eaten = 0;            // times the own craft was swallowed
    float firstEaten = -1;    // seconds of play before it was first swallowed; -1: never
};

/// Plays one match in this process and returns its outcome.
Outcome Play(int seed, bool idle, int blocks) {
    engine::Engine e;
    engine::Log::SetEcho(false);
    engine::Random::Seed(static_cast<uint64_t>(seed));
    engine::ScriptedInput input;
    e.SetInputSource(&input);
    if (blocks > 0) {
        GameContent::RegisterGame(e, blocks);
    } else {
        GameContent::RegisterGame(e);
    }
    auto pilot = GameContent::MakeAutopilot();

    Outcome out;
    out.seed = seed;
    out.idle = idle;
    std::map<const PlayerView*, bool> grew;
    long long playFrames = 0;
    bool wasActive = true;
    for (long long frame = 0; frame < kMaxFrames; ++frame) {
        // The idle player lets the pilot press play and then never touches the screen again.
        const bool steering = !(idle && GlobalData::isInGamePlay);
        if (steering && !pilot(e, input)) break;
        if (idle && GlobalData::isGameOver) break;
        e.Frame(kFrame);
        if (!GlobalData::isInGamePlay || GlobalData::isGameOver) continue;
        ++playFrames;
        const float seconds = static_cast<float>(playFrames) * kFrame;
        Controller* c = Controller::self.Get();
        PlayerController* players = c ? c->playerController.Get() : nullptr;
        if (!players || !players->selfPlayer) continue;
        PlayerView& self = *players->selfPlayer;
        if (out.firstGrowth < 0 && self.transform().localScale().x > 1.0f) out.firstGrowth = seconds;
        const bool active = self.gameObject().activeInHierarchy();
        if (wasActive && !active) {
            ++out.eaten;
            if (out.firstEaten < 0) out.firstEaten = seconds;
        }
        wasActive = active;
        for (const auto& bot : players->playerViews) {
            if (bot && bot->transform().localScale().x > 1.0f) grew[bot.Get()] = true;
        }
    }

    const MatchReport report = GameContent::Report();
    int bots = 0;
    for (const MatchReport::Craft& craft : report.crafts) {
        if (craft.isPlayer) {
            out.playerPoints = craft.points;
            out.playerScale = craft.scale;
            continue;
        }
        ++bots;
        if (craft.points > out.bestBotPoints) {
            out.bestBotPoints = craft.points;
            out.bestBotScale = craft.scale;
        }
    }
    out.everyBotGrew = static_cast<int>(grew.size()) == bots;
    return out;
}

std::string Line(const Outcome& o) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "%d %d %d %.3f %d %.3f %d %.3f %d %.3f", o.seed, o.idle ? 1 : 0, o.playerPoints,
                  o.playerScale, o.bestBotPoints, o.bestBotScale, o.everyBotGrew ? 1 : 0, o.firstGrowth, o.eaten,
                  o.firstEaten);
    return buffer;
}

bool Parse(const std::string& line, Outcome& o) {
    int idle = 0, every = 0;
    const int n = std::sscanf(line.c_str(), "%d %d %d %f %d %f %d %f %d %f", &o.seed, &idle, &o.playerPoints,
                              &o.playerScale, &o.bestBotPoints, &o.bestBotScale, &every, &o.firstGrowth, &o.eaten,
                              &o.firstEaten);
    o.idle = idle != 0;
    o.everyBotGrew = every != 0;
    return n == 10;
}

struct Child {
    pid_t pid;
    FILE* out;
};

/// Starts one match in a child process that writes its outcome line to a pipe.
Child Spawn(int seed, bool idle, int blocks) {
    int fds[2];
    if (pipe(fds) != 0) {
        std::perror("balance: pipe");
        std::exit(1);
    }
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("balance: fork");
        std::exit(1);
    }
    if (pid == 0) {
        close(fds[0]);
        const std::string line = Line(Play(seed, idle, blocks)) + "\n";
        const ssize_t written = write(fds[1], line.data(), line.size());
        close(fds[1]);
        _exit(written == static_cast<ssize_t>(line.size()) ? 0 : 1);
    }
    close(fds[1]);
    return {pid, fdopen(fds[0], "r")};
}

Outcome Collect(Child& child) {
    Outcome o;
    char buffer[256] = {};
    const bool read = std::fgets(buffer, sizeof buffer, child.out) != nullptr;
    std::fclose(child.out);
    int status = 0;
    waitpid(child.pid, &status, 0);
    if (!read || !Parse(buffer, o)) std::fprintf(stderr, "balance: a match gave no outcome\n");
    return o;
}

template <typename T>
T Median(std::vector<T> v) {
    if (v.empty()) return T{};
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Share(int count, int of) { return of > 0 ? 100.0 * count / of : 0; }

Options ReadOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--matches" && hasValue) {
            o.matches = std::atoi(argv[++i]);
        } else if (a == "--first-seed" && hasValue) {
            o.firstSeed = std::atoi(argv[++i]);
        } else if (a == "-j" && hasValue) {
            o.jobs = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--blocks" && hasValue) {
            o.blocks = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: balance [--matches N] [--first-seed S] [-j J] [--blocks B]\n");
            std::exit(2);
        }
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ReadOptions(argc, argv);
    struct Job {
        int seed;
        bool idle;
    };
    std::vector<Job> jobs;
    for (int s = options.firstSeed; s < options.firstSeed + options.matches; ++s) {
        jobs.push_back({s, false});
        jobs.push_back({s, true});
    }

    std::vector<Outcome> played, idled;
    std::vector<Child> running;
    size_t next = 0;
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < options.jobs) {
            running.push_back(Spawn(jobs[next].seed, jobs[next].idle, options.blocks));
            ++next;
        }
        Outcome o = Collect(running.front());
        running.erase(running.begin());
        (o.idle ? idled : played).push_back(o);
    }

    std::sort(played.begin(), played.end(), [](const Outcome& a, const Outcome& b) { return a.seed < b.seed; });
    std::printf("seed  points scale  best-bot scale  all-grew  first-growth  eaten\n");
    int wins = 0, allGrew = 0, grewBy25 = 0;
    std::vector<int> points, bestPoints;
    std::vector<float> bestScales, firstGrowths, playerScales;
    for (const Outcome& o : played) {
        std::printf("%4d  %6d %5.1f  %8d %5.1f  %8s  %12.1f  %5d\n", o.seed, o.playerPoints, o.playerScale,
                    o.bestBotPoints, o.bestBotScale, o.everyBotGrew ? "yes" : "no", o.firstGrowth, o.eaten);
        wins += o.playerPoints > o.bestBotPoints;
        allGrew += o.everyBotGrew;
        grewBy25 += o.firstGrowth >= 0 && o.firstGrowth <= 25;
        points.push_back(o.playerPoints);
        playerScales.push_back(o.playerScale);
        bestPoints.push_back(o.bestBotPoints);
        bestScales.push_back(o.bestBotScale);
        firstGrowths.push_back(o.firstGrowth < 0 ? 1e9f : o.firstGrowth);
    }
    int idleEaten = 0;
    std::vector<float> idleFirst;
    for (const Outcome& o : idled) {
        if (o.eaten > 0) {
            ++idleEaten;
            idleFirst.push_back(o.firstEaten);
        }
    }
    const int n = static_cast<int>(played.size());
    std::printf("\n%d matches (seeds %d-%d)\n", n, options.firstSeed, options.firstSeed + options.matches - 1);
    std::printf("autopilot wins:                  %5.1f %%\n", Share(wins, n));
    std::printf("autopilot median points:         %5d (median scale %.1f)\n", Median(points), Median(playerScales));
    std::printf("best bot median points:          %5d\n", Median(bestPoints));
    std::printf("best bot median scale:           %5.1f\n", Median(bestScales));
    std::printf("every bot grew:                  %5.1f %% of matches\n", Share(allGrew, n));
    std::printf("autopilot's first growth:        median %.1f s; within 25 s in %.1f %%\n", Median(firstGrowths),
                Share(grewBy25, n));
    std::printf("idle player eaten:               %5.1f %% of matches (median first at %.1f s)\n",
                Share(idleEaten, static_cast<int>(idled.size())), Median(idleFirst));
    return 0;
}
