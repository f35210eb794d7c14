// promo_service: the cross-promotion service on loopback, for trying the menu's thumbnail by hand
// and for the window scripts.
//
//   promo_service [PORT] [--list MODE] [--video MODE]
//     PORT   0 or absent: any free port. The port is printed as "port N" on the first line.
//     --list ok | not-json | wrong-shape | empty-list | empty-body | huge | silent | dropped | redirect-loop | 500
//     --video ok | not-video | 404 | 500 | silent | dropped
//   build-x/beamup --promo-base http://127.0.0.1:N
//
// Listens on 127.0.0.1 only. Runs until interrupted (Ctrl-C or SIGTERM); prints each request count
// as it stops.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>

#include "tools/PromoServer.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

}  // namespace

int main(int argc, char** argv) {
    const std::map<std::string, PromoServer::ListMode> lists = {
        {"ok", PromoServer::ListMode::Ok},           {"not-json", PromoServer::ListMode::NotJson},
        {"wrong-shape", PromoServer::ListMode::WrongShape}, {"empty-list", PromoServer::ListMode::EmptyList},
        {"empty-body", PromoServer::ListMode::EmptyBody},   {"huge", PromoServer::ListMode::Huge},
        {"silent", PromoServer::ListMode::Silent},   {"dropped", PromoServer::ListMode::Dropped},
        {"redirect-loop", PromoServer::ListMode::RedirectLoop}, {"500", PromoServer::ListMode::Status500}};
    const std::map<std::string, PromoServer::VideoMode> videos = {
        {"ok", PromoServer::VideoMode::Ok},         {"not-video", PromoServer::VideoMode::NotVideo},
        {"404", PromoServer::VideoMode::Status404}, {"500", PromoServer::VideoMode::Status500},
        {"silent", PromoServer::VideoMode::Silent}, {"dropped", PromoServer::VideoMode::Dropped}};
    int port = 0;
    PromoServer server;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--list" || a == "--video") && i + 1 < argc) {
            const std::string mode = argv[++i];
            if (a == "--list" && lists.count(mode)) {
                server.SetListMode(lists.at(mode));
            } else if (a == "--video" && videos.count(mode)) {
                server.SetVideoMode(videos.at(mode));
            } else {
                std::fprintf(stderr, "promo_service: unknown %s mode '%s'\n", a.c_str(), mode.c_str());
                return 2;
            }
        } else if (a.find_first_not_of("0123456789") == std::string::npos && a.size() <= 5 && std::atoi(a.c_str()) <= 65535) {
            port = std::atoi(a.c_str());
        } else {
            std::fprintf(stderr, "usage: promo_service [PORT] [--list MODE] [--video MODE]\n");
            return 2;
        }
    }
    std::string error;
    if (!server.Start(port, error)) {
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
