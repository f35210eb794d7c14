// balance: plays many seeded headless matches of the shipped scene and prints how even they are —
// the figures docs/content.md records when the field, the roster or the kinds' points change.
//
//   build/balance [--matches 100] [--first-seed 1] [-j 6] [--blocks N] [--pilot expert|rookie|fixed]
//                 [--fps 60] [--difficulty LEVEL|top] [--series N]
//
// Each seed is played twice, each match in a child process of its own (the game's statics are one
// per process), up to -j at a time:
//
//   pilot       the pilot plays: --pilot expert (the default) is the autopilot of --autoplay,
//               --pilot rookie the newcomer model (Rookie), --pilot fixed the same input in every
//               match (the pad held and swept round at a steady 0.3 rad/s). Does it win (more points than every
//               bot), its points and place, when it first grew, the best bot's points and scale at
//               the end, and whether every bot grew at least once during the match
//   idle        play is pressed and the own craft is never steered: is it swallowed, and when
//
// --fps sets the frames a second every match runs at (60 unless told); --difficulty the level
// every match is played at (top unless told; 0 is a fresh install's).
//
// --series N plays instead, for every seed, N matches in a row from a fresh install with the
// stored level moving after each as the game moves it (match k of seed s is seeded s + 1000 k),
// and prints the places over the second half of each series and the levels reached.
//
// Nothing here is timed and nothing is asserted: the figures are for reading.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/SettingsKeys.h"
#include "content/Autopilot.h"
#include "content/Difficulty.h"
#include "content/GameContent.h"
#include "content/Rookie.h"
#include "match/Controller.h"
#include "match/GlobalData.h"
#include "match/PlayerController.h"
#include "match/PlayerView.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Input.h"
#include "platform/store/Settings.h"

namespace {

constexpr double kMaxSeconds = 150;   // two minutes of play and the pages around them, with room

struct Options {
    int matches = 100;
    int firstSeed = 1;
    int jobs = 6;
    int blocks = 0;   // 0: the shipped field
    std::string pilot = "expert";   // expert, rookie or fixed
    int fps = 60;
    int difficulty = Difficulty::kTop;   // the run's level; -1: the stored one (a series)
    int series = 0;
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
    int place = 0;            // the own craft's place among all crafts by points (ties: the player's)
    int level = 0;            // the level played
    int next = 0;             // the stored level after the match
};

/// The same input in every match: the autopilot's way to play, then the pad swept round at a
/// steady rate, whatever the match does.
engine::AutopilotStep FixedSteering() {
    auto base = std::make_shared<Autopilot>();
    return [base](engine::Engine& en, engine::ScriptedInput& in) {
        if (base->phase() != Autopilot::Phase::Running || GlobalData::isGameOver) return base->Step(en, in);
        const float angle = 0.3f * static_cast<float>(engine::Time::time());
        in.Move(base->padCentre() + engine::Vec2(std::sin(angle), std::cos(angle)) * base->padReach());
        return true;
    };
}

/// Plays one match in this process and returns its outcome.
Outcome Play(int seed, bool idle, const Options& options, int stored) {
    const int blocks = options.blocks;
    const float frame = 1.0f / static_cast<float>(options.fps);
    const long long maxFrames = static_cast<long long>(kMaxSeconds * options.fps);
    engine::Engine e;
    engine::Log::SetEcho(false);
    engine::Random::Seed(static_cast<uint64_t>(seed));
    engine::ScriptedInput input;
    e.SetInputSource(&input);
    engine::Settings::Set(SettingsKeys::DIFFICULTY_LEVEL, stored);
    if (options.difficulty >= 0) Difficulty::SetOverride(options.difficulty);
    if (blocks > 0) {
        GameContent::RegisterGame(e, blocks);
    } else {
        GameContent::RegisterGame(e);
    }
    engine::AutopilotStep pilot = GameContent::MakeAutopilot();
    if (options.pilot == "rookie") {
        auto rookie = std::make_shared<Rookie>(static_cast<uint64_t>(seed));
        pilot = [rookie](engine::Engine& en, engine::ScriptedInput& in) { return rookie->Step(en, in); };
    } else if (options.pilot == "fixed") {
        pilot = FixedSteering();
    }

    Outcome out;
    out.seed = seed;
    out.idle = idle;
    std::map<const PlayerView*, bool> grew;
    long long playFrames = 0;
    bool wasActive = true;
    for (long long n = 0; n < maxFrames; ++n) {
        // The idle player lets the pilot press play and then never touches the screen again.
        const bool steering = !(idle && GlobalData::isInGamePlay);
        if (steering && !pilot(e, input)) break;
        if (idle && GlobalData::isGameOver) break;
        e.Frame(frame);
        if (!GlobalData::isInGamePlay || GlobalData::isGameOver) continue;
        ++playFrames;
        const float seconds = static_cast<float>(playFrames) * frame;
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
    out.place = 1;
    for (const MatchReport::Craft& craft : report.crafts) out.place += !craft.isPlayer && craft.points > out.playerPoints;
    out.level = report.difficulty;
    out.next = engine::Settings::Get(SettingsKeys::DIFFICULTY_LEVEL);
    return out;
}

std::string Line(const Outcome& o) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "%d %d %d %.3f %d %.3f %d %.3f %d %.3f %d %d %d", o.seed, o.idle ? 1 : 0,
                  o.playerPoints, o.playerScale, o.bestBotPoints, o.bestBotScale, o.everyBotGrew ? 1 : 0, o.firstGrowth,
                  o.eaten, o.firstEaten, o.place, o.level, o.next);
    return buffer;
}

bool Parse(const std::string& line, Outcome& o) {
    int idle = 0, every = 0;
    const int n = std::sscanf(line.c_str(), "%d %d %d %f %d %f %d %f %d %f %d %d %d", &o.seed, &idle, &o.playerPoints,
                              &o.playerScale, &o.bestBotPoints, &o.bestBotScale, &every, &o.firstGrowth, &o.eaten,
                              &o.firstEaten, &o.place, &o.level, &o.next);
    o.idle = idle != 0;
    o.everyBotGrew = every != 0;
    return n == 13;
}

struct Child {
    pid_t pid;
    FILE* out;
};

/// Starts one match in a child process that writes its outcome line to a pipe.
Child Spawn(int seed, bool idle, const Options& options, int stored) {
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
        const std::string line = Line(Play(seed, idle, options, stored)) + "\n";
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
        } else if (a == "--pilot" && hasValue &&
                   (std::strcmp(argv[i + 1], "expert") == 0 || std::strcmp(argv[i + 1], "rookie") == 0 ||
                    std::strcmp(argv[i + 1], "fixed") == 0)) {
            o.pilot = argv[++i];
        } else if (a == "--fps" && hasValue && std::atoi(argv[i + 1]) >= 10) {
            o.fps = std::atoi(argv[++i]);
        } else if (a == "--difficulty" && hasValue && Difficulty::Parse(argv[i + 1])) {
            o.difficulty = *Difficulty::Parse(argv[++i]);
        } else if (a == "--series" && hasValue && std::atoi(argv[i + 1]) > 0) {
            o.series = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr,
                         "usage: balance [--matches N] [--first-seed S] [-j J] [--blocks B] [--pilot expert|rookie|fixed] "
                         "[--fps F] [--difficulty LEVEL|top] [--series N]\n");
            std::exit(2);
        }
    }
    return o;
}

}  // namespace

/// N matches in a row for each seed from a fresh install, the stored level moving as the game moves it.
int PlaySeries(Options options) {
    options.difficulty = -1;
    const int n = options.matches;
    std::vector<int> level(static_cast<size_t>(n), 0);
    std::vector<std::vector<Outcome>> played(static_cast<size_t>(n));
    for (int k = 0; k < options.series; ++k) {
        std::vector<Child> running;
        int next = 0, collected = 0;
        while (collected < n) {
            while (next < n && static_cast<int>(running.size()) < options.jobs) {
                running.push_back(Spawn(options.firstSeed + next + 1000 * k, false, options, level[static_cast<size_t>(next)]));
                ++next;
            }
            const Outcome o = Collect(running.front());
            running.erase(running.begin());
            const int s = collected++;
            played[static_cast<size_t>(s)].push_back(o);
            level[static_cast<size_t>(s)] = o.next;
        }
    }
    std::printf("match  mean place  places 1-3  places 1-6  median level\n");
    int late = 0, lateTop6 = 0;
    for (int k = 0; k < options.series; ++k) {
        int sum = 0, top3 = 0, top6 = 0;
        std::vector<int> levels;
        for (const auto& seriesOf : played) {
            const Outcome& o = seriesOf[static_cast<size_t>(k)];
            sum += o.place;
            top3 += o.place <= 3;
            top6 += o.place <= 6;
            levels.push_back(o.level);
            if (k >= options.series / 2) {
                ++late;
                lateTop6 += o.place <= 6;
            }
        }
        std::printf("%5d  %10.1f  %9.1f%%  %9.1f%%  %12d\n", k + 1, static_cast<double>(sum) / n, Share(top3, n),
                    Share(top6, n), Median(levels));
    }
    std::printf("\n%d series of %d matches (%s, seeds %d-%d)\n", n, options.series, options.pilot.c_str(),
                options.firstSeed, options.firstSeed + n - 1);
    std::printf("matches %d-%d in places 1-6:      %5.1f %%\n", options.series / 2 + 1, options.series,
                Share(lateTop6, late));
    std::printf("level after the last match:      median %d\n", Median(level));
    return 0;
}

int main(int argc, char** argv) {
    const Options options = ReadOptions(argc, argv);
    if (options.series > 0) return PlaySeries(options);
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
            running.push_back(Spawn(jobs[next].seed, jobs[next].idle, options, 0));
            ++next;
        }
        Outcome o = Collect(running.front());
        running.erase(running.begin());
        (o.idle ? idled : played).push_back(o);
    }

    std::sort(played.begin(), played.end(), [](const Outcome& a, const Outcome& b) { return a.seed < b.seed; });
    std::printf("seed  points scale  place  best-bot scale  all-grew  first-growth  eaten\n");
    int wins = 0, allGrew = 0, grewBy25 = 0, top3 = 0, top6 = 0;
    std::vector<int> points, bestPoints;
    std::vector<float> bestScales, firstGrowths, playerScales;
    for (const Outcome& o : played) {
        std::printf("%4d  %6d %5.1f  %5d  %8d %5.1f  %8s  %12.1f  %5d\n", o.seed, o.playerPoints, o.playerScale,
                    o.place, o.bestBotPoints, o.bestBotScale, o.everyBotGrew ? "yes" : "no", o.firstGrowth, o.eaten);
        wins += o.playerPoints > o.bestBotPoints;
        top3 += o.place <= 3;
        top6 += o.place <= 6;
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
    std::printf("pilot:                           %s at %d frames a second, level %d\n", options.pilot.c_str(),
                options.fps, options.difficulty);
    std::printf("pilot wins:                      %5.1f %%\n", Share(wins, n));
    std::printf("pilot in places 1-3 / 1-6:       %5.1f %% / %.1f %%\n", Share(top3, n), Share(top6, n));
    std::printf("pilot median points:             %5d (median scale %.1f)\n", Median(points), Median(playerScales));
    std::printf("best bot median points:          %5d\n", Median(bestPoints));
    std::printf("best bot median scale:           %5.1f\n", Median(bestScales));
    std::printf("every bot grew:                  %5.1f %% of matches\n", Share(allGrew, n));
    const float medianGrowth = Median(firstGrowths);   // a match without growth counts as never
    if (medianGrowth < 1e8f) {
        std::printf("pilot's first growth:            median %.1f s; within 25 s in %.1f %%\n", medianGrowth,
                    Share(grewBy25, n));
    } else {
        std::printf("pilot's first growth:            median never; within 25 s in %.1f %%\n", Share(grewBy25, n));
    }
    std::printf("idle player eaten:               %5.1f %% of matches (median first at %.1f s)\n",
                Share(idleEaten, static_cast<int>(idled.size())), Median(idleFirst));
    return 0;
}
