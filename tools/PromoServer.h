#pragma once
// PromoServer: a stand-in for the maker's cross-promotion web service on loopback (127.0.0.1
// only), for the promo_service tool and the tests. It answers the list, impression and click
// requests and serves a short generated H.264 clip, and can be switched to the bad answers a real
// network or a hostile service gives (kListModes and kVideoModes list them with their names):
// not JSON, the wrong shape, bad promotions among good ones, store links of the wrong form, an
// empty list or body, a huge body, silence, a dropped connection, a redirect loop, a "video" that
// is text, a huge picture or an oversized clip, a playlist naming a file outside the data folder,
// and HTTP error statuses.
//
//   PromoServer server;
//   std::string error;
//   if (!server.Start(0, error)) ...;                 // 0: any free port
//   config::SetCrossPromotionBaseUrl(server.BaseUrl());
//   server.SetListMode(PromoServer::ListMode::NotJson);
//   ... server.Stats().impressions ...
//   server.Stop();                                      // also done by the destructor
//
// Requests are answered on httplib's threads; every counter is read under a lock. Silent answers
// hold for at most kSilentSeconds (or until Stop), so no run hangs on them.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/video/VideoPattern.h"

class PromoServer {
public:
    enum class ListMode { Ok, NotJson, WrongShape, SomeBad, BadLinks, EmptyList, EmptyBody, Huge, Nested, Flood, Silent, Dropped, RedirectLoop, Status500 };
    enum class VideoMode { Ok, NotVideo, Picture, Oversized, Playlist, Status404, Status500, Silent, Dropped };

    template <class Mode>
    struct Named {
        Mode mode;
        const char* name;   ///< on promo_service's command line
        const char* what;
    };
    static constexpr Named<ListMode> kListModes[] = {
        {ListMode::Ok, "ok", "three Android games"},
        {ListMode::NotJson, "not-json", "an HTML page"},
        {ListMode::WrongShape, "wrong-shape", "one promotion whose members have the wrong types"},
        {ListMode::SomeBad, "some-bad", "the three games with bad promotions of each kind among them"},
        {ListMode::BadLinks, "bad-links", "promotions whose store links or video addresses have the wrong form"},
        {ListMode::EmptyList, "empty-list", "[]"},
        {ListMode::EmptyBody, "empty-body", "no body"},
        {ListMode::Huge, "huge", "a body of 2 MiB"},
        {ListMode::Nested, "nested", "a list nested 30000 deep (60 KB)"},
        {ListMode::Flood, "flood", "60000 empty promotions"},
        {ListMode::Silent, "silent", "no answer for 20 s"},
        {ListMode::Dropped, "dropped", "the connection closed mid-body"},
        {ListMode::RedirectLoop, "redirect-loop", "a redirect to itself"},
        {ListMode::Status500, "500", "HTTP 500"},
    };
    static constexpr Named<VideoMode> kVideoModes[] = {
        {VideoMode::Ok, "ok", "a two-second H.264 clip, 160 x 120"},
        {VideoMode::NotVideo, "not-video", "plain text"},
        {VideoMode::Picture, "picture", "a PNG picture of 15000 x 15000"},
        {VideoMode::Oversized, "oversized", "an H.264 clip of 2400 x 240"},
        {VideoMode::Playlist, "playlist", "an HLS playlist naming a clip outside the data folder"},
        {VideoMode::Status404, "404", "HTTP 404"},
        {VideoMode::Status500, "500", "HTTP 500"},
        {VideoMode::Silent, "silent", "no answer for 20 s"},
        {VideoMode::Dropped, "dropped", "the connection closed mid-body"},
    };
    static constexpr int kBadPromotions = 7;   ///< bad promotions in the SomeBad list, one line each

    static constexpr int kSilentSeconds = 20;            ///< longest a silent answer holds the connection
    static constexpr size_t kHugeBytes = 2 * 1024 * 1024; ///< size of the huge list answer
    static constexpr size_t kNestedLevels = 30000;       ///< levels of the nested list answer
    static constexpr int kFloodPromotions = 60000;       ///< empty promotions in the flood answer

    struct Stats {
        int listRequests = 0;
        int videoRequests = 0;
        int impressions = 0;
        int clicks = 0;
        std::string lastListPath;                 ///< path of the last list request
        std::string lastAccessKey;                ///< accessKey parameter of the last request
        std::string lastReportBody;               ///< body of the last impression or click
        std::string lastReportContentType;
        std::string lastListContentType;
        std::vector<std::string> impressionIds;   ///< crossPromotionId of each impression, in order
        std::vector<std::string> clickIds;
    };

    PromoServer() = default;
    ~PromoServer() {
        Stop();
        std::error_code ec;
        std::filesystem::remove(OutsidePath(), ec);
    }
    PromoServer(const PromoServer&) = delete;

    /// Generates the clip and listens on 127.0.0.1:`port` (0: any). False with `error` set.
    bool Start(int port, std::string& error) {
        if (!Generate("clip.mp4", [](const std::string& path, std::string& why) {
                return engine::VideoPattern::Write(path, {160, 120, 24, 12}, why);
            }, video_, error)) {
            return false;
        }
        Routes();
        // One request a connection: a kept-alive connection would hold Stop() for httplib's whole
        // keep-alive wait (5 s), since its worker only looks for the server's stop between requests.
        server_.set_keep_alive_max_count(1);
        port_ = port == 0 ? server_.bind_to_any_port("127.0.0.1") : (server_.bind_to_port("127.0.0.1", port) ? port : -1);
        if (port_ <= 0) {
            error = "cannot listen on 127.0.0.1:" + std::to_string(port);
            return false;
        }
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 2000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    }

    void Stop() {
        stopping_ = true;
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }

    int port() const { return port_; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    const std::string& clip() const { return video_; }

    void SetListMode(ListMode m) { listMode_ = m; }
    /// Switches the video answer, making its body first (the picture and the oversized clip take a
    /// moment, not spent on the server's thread). False with `error` set when it cannot be made.
    bool SetVideoMode(VideoMode m, std::string& error) {
        std::string body;
        bool made = true;
        if (m == VideoMode::Picture) {
            made = Generate("picture.png", [](const std::string& path, std::string& why) {
                return engine::VideoPattern::WritePicture(path, 15000, 15000, why);
            }, body, error);
        } else if (m == VideoMode::Oversized) {
            made = Generate("oversized.mp4", [](const std::string& path, std::string& why) {
                return engine::VideoPattern::Write(path, {2400, 240, 4, 12}, why);
            }, body, error);
        } else if (m == VideoMode::Playlist) {
            // A clip that plays, outside any data folder: a player that follows the playlist plays it.
            std::ofstream(OutsidePath(), std::ios::binary | std::ios::trunc) << video_;
            body = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXTINF:2.0,\n" + OutsidePath() + "\n#EXT-X-ENDLIST\n";
        }
        if (!made) return false;
        std::lock_guard<std::mutex> lock(mutex_);
        badVideo_ = std::move(body);
        videoMode_ = m;
        return true;
    }
    void SetVideoMode(VideoMode m) {
        std::string ignored;
        SetVideoMode(m, ignored);
    }
    /// The list the Ok mode answers (the default: three Android games, none installed on a desktop).
    void SetListBody(const std::string& json) {
        std::lock_guard<std::mutex> lock(mutex_);
        listBody_ = json;
    }
    /// The default list: three Android promotions whose videos are served here.
    std::string DefaultList() const {
        const std::string base = BaseUrl();
        const char* names[3] = {"Sky Hopper", "Tower Tumble", "Rocket Rally"};
        const char* packages[3] = {"com.quorvale.skyhopper", "com.quorvale.towertumble", "com.quorvale.rocketrally"};
        std::string json = "[";
        for (int i = 0; i < 3; ++i) {
            if (i) json += ",";
            json += "{\"index\":" + std::to_string(i) + ",\"id\":\"promo-" + std::to_string(i + 1) + "\",\"name\":\"" +
                    names[i] + "\",\"buildId\":\"" + packages[i] + "\",\"urlScheme\":\"quorvale.a0" + std::to_string(i + 2) +
                    "\",\"iosUrl\":\"\",\"androidUrl\":\"https://play.google.com/store/apps/details?id=" + packages[i] +
                    "\",\"ios\":false,\"android\":true,\"videoUrl\":\"" + base + "/video/" + std::to_string(i + 1) +
                    ".mp4\"}";
        }
        return json + "]";
    }

    /// The SomeBad list: the default list's three games with kBadPromotions bad promotions among
    /// them: one of each kind (a numeric id, a number for a flag, a name that is not UTF-8, a store
    /// link that is a path, one with a user and password, a video address that is a local path)
    /// before them, and the first kind again between the first two.
    std::string SomeBadList() const {
        const std::string good = DefaultList();
        const std::string video = "\"videoUrl\":\"" + BaseUrl() + "/video/9.mp4\"";
        const std::string bad = "{\"id\":7,\"android\":true," + video + "},"
                                "{\"id\":\"flag\",\"android\":1," + video + "},"
                                "{\"id\":\"utf8\",\"name\":\"Sky \xC3\x28 Hopper\",\"android\":true," + video + "},"
                                "{\"id\":\"path\",\"android\":true,\"androidUrl\":\"https:/etc/passwd\"," + video + "},"
                                "{\"id\":\"login\",\"android\":true,\"androidUrl\":\"https://user:pass@play.example/x\"," + video + "},"
                                "{\"id\":\"local\",\"android\":true,\"videoUrl\":\"/etc/passwd\"},";
        // Bad ones first, and one between the good ones, so the good ones keep their order.
        const size_t second = good.find("},{") + 2;
        return "[" + bad + good.substr(1, second - 1) + bad.substr(0, bad.find("},") + 2) + good.substr(second);
    }

    Stats stats() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return stats_;
    }

private:
    void Routes() {
        // The web build's page is served from another origin (its own port): let it read the
        // answers, including after the preflight its JSON content type asks for.
        server_.set_default_headers({{"Access-Control-Allow-Origin", "*"}, {"Access-Control-Allow-Headers", "Content-Type"}});
        server_.Options(R"(.*)", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
        server_.Get(R"(/v1/Crosspromotion/app/([^/?]+))", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                ++stats_.listRequests;
                stats_.lastListPath = req.path;
                stats_.lastAccessKey = req.get_param_value("accessKey");
                stats_.lastListContentType = req.get_header_value("Content-Type");
            }
            switch (listMode_.load()) {
                case ListMode::Ok: {
                    std::lock_guard<std::mutex> lock(mutex_);
                    res.set_content(listBody_.empty() ? DefaultList() : listBody_, "application/json");
                    break;
                }
                case ListMode::NotJson: res.set_content("<html>Service unavailable</html>", "text/html"); break;
                case ListMode::WrongShape:
                    res.set_content(R"([{"id": 7, "name": ["not", "a", "text"], "android": "yes"}])", "application/json");
                    break;
                case ListMode::SomeBad: res.set_content(SomeBadList(), "application/json"); break;
                case ListMode::BadLinks:
                    res.set_content(R"json([{"id":"a","android":true,"androidUrl":"javascript:alert(1)","videoUrl":"http://127.0.0.1/v.mp4"},)json"
                                    R"({"id":"b","android":true,"androidUrl":"market://details?id=1bad","videoUrl":"http://127.0.0.1/v.mp4"},)"
                                    R"({"id":"c","android":true,"videoUrl":"file:///etc/passwd"}])",
                                    "application/json");
                    break;
                case ListMode::EmptyList: res.set_content("[]", "application/json"); break;
                case ListMode::EmptyBody: res.set_content("", "application/json"); break;
                case ListMode::Huge: res.set_content("[" + std::string(kHugeBytes, ' ') + "]", "application/json"); break;
                case ListMode::Nested:
                    res.set_content(std::string(kNestedLevels, '[') + std::string(kNestedLevels, ']'), "application/json");
                    break;
                case ListMode::Flood: {
                    std::string body = "[{}";
                    for (int i = 1; i < kFloodPromotions; ++i) body += ",{}";
                    res.set_content(body + "]", "application/json");
                    break;
                }
                case ListMode::Silent: Hold(); break;
                case ListMode::Dropped: Drop(res); break;
                case ListMode::RedirectLoop: res.set_redirect(req.path + "?accessKey=" + req.get_param_value("accessKey")); break;
                case ListMode::Status500: res.status = 500; res.set_content("{\"error\":\"internal\"}", "application/json"); break;
            }
        });
        auto report = [this](bool click) {
            return [this, click](const httplib::Request& req, httplib::Response& res) {
                std::lock_guard<std::mutex> lock(mutex_);
                stats_.lastAccessKey = req.get_param_value("accessKey");
                stats_.lastReportBody = req.body;
                stats_.lastReportContentType = req.get_header_value("Content-Type");
                std::string id;
                if (auto at = req.body.find("\"crossPromotionId\""); at != std::string::npos) {
                    const auto open = req.body.find('"', req.body.find(':', at) + 1);
                    const auto close = req.body.find('"', open + 1);
                    if (open != std::string::npos && close != std::string::npos) id = req.body.substr(open + 1, close - open - 1);
                }
                (click ? stats_.clickIds : stats_.impressionIds).push_back(id);
                ++(click ? stats_.clicks : stats_.impressions);
                res.set_content("{}", "application/json");
            };
        };
        server_.Post("/v1/Crosspromotion/impression", report(false));
        server_.Post("/v1/Crosspromotion/click", report(true));
        server_.Get(R"(/video/([^/]+))", [this](const httplib::Request&, httplib::Response& res) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                ++stats_.videoRequests;
            }
            switch (videoMode_.load()) {
                case VideoMode::Ok: res.set_content(video_, "video/mp4"); break;
                case VideoMode::NotVideo: res.set_content("this is plain text, not a video at all\n", "video/mp4"); break;
                case VideoMode::Picture:
                case VideoMode::Oversized:
                case VideoMode::Playlist: {
                    std::lock_guard<std::mutex> lock(mutex_);
                    res.set_content(badVideo_, "video/mp4");
                    break;
                }
                case VideoMode::Status404: res.status = 404; res.set_content("<html>Not Found</html>", "text/html"); break;
                case VideoMode::Status500: res.status = 500; res.set_content("<html>Server Error</html>", "text/html"); break;
                case VideoMode::Silent: Hold(); break;
                case VideoMode::Dropped: Drop(res); break;
            }
        });
    }

    std::string OutsidePath() const {
        return (std::filesystem::temp_directory_path() / ("promo-outside-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + ".mp4"))
            .string();
    }

    // Runs `write` on a temporary file and takes its bytes into `bytes`.
    template <class Write>
    bool Generate(const std::string& name, Write write, std::string& bytes, std::string& error) const {
        // The process and the object in the name: test processes side by side (built with the
        // sanitizer, often at the same addresses) must not write over each other's files.
        const auto path = std::filesystem::temp_directory_path() /
                          ("promo-" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(this)) +
                           "-" + name);
        if (!write(path.string(), error)) return false;
        {
            std::ifstream in(path, std::ios::binary);
            std::ostringstream read;
            read << in.rdbuf();
            bytes = read.str();
        }
        std::error_code ec;
        std::filesystem::remove(path, ec);
        return true;
    }

    // Says nothing until the client gives up, kSilentSeconds pass or the server stops.
    void Hold() {
        for (int i = 0; i < kSilentSeconds * 10 && !stopping_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }

    // Announces a body and closes the connection after its first bytes.
    static void Drop(httplib::Response& res) {
        res.set_content_provider(100000, "application/json", [](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset > 0) return false;   // closes the connection with the body unfinished
            sink.write("[{\"id\":", 7);
            return true;
        });
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    std::atomic<bool> stopping_{false};
    std::atomic<ListMode> listMode_{ListMode::Ok};
    std::atomic<VideoMode> videoMode_{VideoMode::Ok};
    mutable std::mutex mutex_;
    std::string listBody_;
    std::string video_;
    std::string badVideo_;   // the body of the Picture, Oversized or Playlist mode in use
    Stats stats_;
};
