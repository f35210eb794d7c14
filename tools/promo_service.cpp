// promo_service: the cross-promotion service on loopback, for trying the menu's thumbnail by hand
// and for the window scripts.
//
//   promo_service [PORT] [--list MODE] [--video MODE]
//     PORT   0 or absent: any free port. The port is printed as "port N" on the first line.
//     MODE   a name from PromoServer::kListModes or kVideoModes; --help lists them
//   build-x/beamup --promo-base http://127.0.0.1:N
//
// Listens on 127.0.0.1 only. Runs until interrupted (Ctrl-C or SIGTERM); prints each request count
// as it stops.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "tools/PromoServer.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

template <class Mode, size_t N>
bool Find(const PromoServer::Named<Mode> (&modes)[N], const std::string& name, Mode& mode) {
    for (const auto& m : modes) {
        if (name == m.name) {
            mode = m.mode;
            return true;
        }
    }
    return false;
}

template <class Mode, size_t N>
void List(const char* option, const PromoServer::Named<Mode> (&modes)[N]) {
    std::fprintf(stderr, "  %s MODE\n", option);
    for (const auto& m : modes) std::fprintf(stderr, "    %-14s %s\n", m.name, m.what);
}

int Usage() {
    std::fprintf(stderr, "usage: promo_service [PORT] [--list MODE] [--video MODE]\n");
    List("--list", PromoServer::kListModes);
    List("--video", PromoServer::kVideoModes);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    PromoServer server;
    PromoServer::ListMode list = PromoServer::ListMode::Ok;
    PromoServer::VideoMode video = PromoServer::VideoMode::Ok;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--list" || a == "--video") && i + 1 < argc) {
            const std::string mode = argv[++i];
            const bool known = a == "--list" ? Find(PromoServer::kListModes, mode, list) : Find(PromoServer::kVideoModes, mode, video);
            if (!known) {
                std::fprintf(stderr, "promo_service: unknown %s mode '%s'\n", a.c_str(), mode.c_str());
                return Usage();
            }
        } else if (a.find_first_not_of("0123456789") == std::string::npos && a.size() <= 5 && std::atoi(a.c_str()) <= 65535) {
            port = std::atoi(a.c_str());
        } else {
            return Usage();
        }
    }
    std::string error;
    if (!server.Start(port, error)) {
        std::fprintf(stderr, "promo_service: %s\n", error.c_str());
        return 1;
    }
    server.SetListMode(list);
    if (!server.SetVideoMode(video, error)) {
        std::fprintf(stderr, "promo_service: %s\n", error.c_str());
        return 1;
    }
    std::printf("port %d\n", server.port());
    std::fflush(stdout);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Stop();
    const PromoServer::Stats s = server.stats();
    std::printf("lists %d videos %d impressions %d clicks %d\n", s.listRequests, s.videoRequests, s.impressions, s.clicks);
    return 0;
}
