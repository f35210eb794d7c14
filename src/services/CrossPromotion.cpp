/*
 * Fetches a promotion list, picks one entry, downloads its clip and shows it as a looping
 * thumbnail that leads to a store page. Init starts Get, which chooses the entry and hands its
 * video address to DownloadThumbnailVideo; SaveVideoFile checks the clip and sets downloaded, and
 * from then on ShowThumbnail can start PlayVideo. The slow steps are routines that give way
 * between frames, so objects they use are tested again after a wait. Instance is the object that
 * initialized first, and the list text and chosen index kept in Settings let the next run move on
 * to another entry.
 */
#include "services/CrossPromotion.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "config/BuildConfig.h"
#include "platform/core/Paths.h"
#include "platform/net/WebRequest.h"
#include "platform/scene/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/sdk/AndroidBridge.h"
#include "platform/sdk/SystemBrowser.h"
#include "platform/store/Settings.h"
#include "services/CrossPromotionList.h"

namespace {

// A null parent gives null, so Initialize can chain lookups down the hierarchy and test only the
// final results.
engine::GameObject* Child(engine::GameObject* parent, const char* name) {
    if (!parent) return nullptr;
    engine::Transform* t = parent->transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

// The list is built on the first call and shared by later ones. Numbers are padded to two digits,
// so the endings run a01, a02 up to a65; each text takes 12 characters and its terminator, within
// the 16-byte buffer.
const std::vector<std::string>& CrossPromotion::appSchemes() {
    static const std::vector<std::string> schemes = [] {
        std::vector<std::string> s;
        for (int i = 1; i <= 65; ++i) {
            char text[16];
            std::snprintf(text, sizeof text, "quorvale.a%02d", i);
            s.emplace_back(text);
        }
        return s;
    }();
    return schemes;
}

// ---- start-up ----

void CrossPromotion::Awake() { Initialize(); }

void CrossPromotion::Initialize() {
    // The first object to get here stays the instance; a later one returns with none of its fields
    // set up.
    if (Instance) return;
    appId = config::kCrossPromotionAppId;
    accessKey = config::CrossPromotionAccessKey();
    crossPromotionService = CrossPromotionHttpService(*this);
    // Address and limits are set after the assignment above, which replaces the whole service
    // object and would discard them.
    crossPromotionService.baseAddress = config::CrossPromotionBaseUrl();
    crossPromotionService.limits = {requestTimeoutSeconds, maxListBytes};

    engine::GameObject* canvas = Child(&gameObject(), "ThumbnailCanvas");
    engine::GameObject* promo = Child(canvas, "ThumbnailCrossPromo");
    engine::GameObject* frame = Child(promo, "ThumbnailBG");
    engine::GameObject* label = Child(frame, "Text");
    engine::GameObject* picture = Child(promo, "ThumbnailRawImage");
    thumbnailCanvasObj = canvas;
    thumbnailBG = frame;
    thumbnail = picture ? picture->GetComponent<engine::ui::RawImage>() : nullptr;
    thumbnailGameName = label ? label->GetComponent<engine::ui::Text>() : nullptr;
    // Only a warning: the fetch and download still run, and the display methods test each pointer
    // before using it.
    if (!thumbnailCanvasObj || !thumbnailBG || !thumbnail || !thumbnailGameName) {
        engine::Log::Warning("CrossPromotion: the thumbnail's objects are missing; no thumbnail will show");
    }
    // Must come before CloseThumbnail and Init, which both reach this object through Instance and
    // would otherwise find none.
    Instance = this;
    CloseThumbnail();
    RemoveLeftoverDownload();
    // An Init call that came before this object woke left only this flag; it is carried out now
    // that Instance is set.
    if (isInitPending_) {
        isInitPending_ = false;
        Init();
    }
}

void CrossPromotion::Init() {
    if (CrossPromotion* self = Instance.Get()) {
        // One fetch per object: a second would move the choice on past a promotion never shown.
        if (self->isFetchStarted_) return;
        // Set before the routine starts and not cleared by Get, so a failed fetch is not tried
        // again by another Init.
        self->isFetchStarted_ = true;
        self->StartRoutine(self->Get());
    } else {
        // The advert service may start before the promotion's object has woken.
        isInitPending_ = true;
    }
}

engine::Routine CrossPromotion::Get() {
    // The settings as they are now (set with the scene, or by the command line before it).
    crossPromotionService.baseAddress = config::CrossPromotionBaseUrl();
    crossPromotionService.limits = {requestTimeoutSeconds, maxListBytes};
    if (crossPromotionService.baseAddress.empty()) {
        engine::Log::Info("CrossPromotion: this build names no promotion service; nothing is fetched");
        co_return;
    }
    // Kept apart from the answer, so that a successful but empty reply is told from a failed
    // request. The callbacks write to these locals by reference, which works because this routine
    // waits for the fetch before going on.
    bool succeeded = false;
    std::string answer, failure;
    // Made before it is awaited: no temporaries with captures inside the co_await expression.
    engine::Routine fetch = crossPromotionService.GetCrossPromotionList(
        appId, accessKey,
        [&](const std::string& text) {
            succeeded = true;
            answer = text;
        },
        [&](const std::string& why) { failure = why; });
    co_await fetch;
    if (!succeeded) {
        engine::Log::Warning("CrossPromotion: the promotion list could not be fetched: " + failure);
        co_return;
    }
    if (answer.empty()) {
        engine::Log::Info("CrossPromotion: the promotion list answer is empty");
        co_return;
    }
    std::vector<CrossPromotionViewModel> list;
    std::vector<std::string> skipped;
    std::string error;
    if (!CrossPromotionList::Read(answer, list, skipped, error)) {
        engine::Log::Warning("CrossPromotion: " + error);
        co_return;
    }
    for (const std::string& why : skipped) engine::Log::Warning("CrossPromotion: " + why);
    // The raw answer goes along with the parsed list because the choice compares it with the text
    // stored by an earlier run.
    promotion = GetNextPromotion(answer, list);
    if (!promotion) {
        engine::Log::Info("CrossPromotion: the promotion list is empty; nothing to show");
        co_return;
    }
    StartRoutine(DownloadThumbnailVideo(promotion->videoUrl, VIDEO_FILE_NAME));
}

// ---- choice ----

std::optional<CrossPromotionViewModel> CrossPromotion::GetNextPromotion(const std::string& jsonString,
                                                                        const std::vector<CrossPromotionViewModel>& list) {
    // Takes the entry after the last chosen one while the list text is unchanged, and starts from
    // the first when it differs. With 3 entries and a stored index of 2, start becomes 3, is out
    // of range and wraps to 0. An empty list returns before Settings is touched.
    const int64_t n = static_cast<int64_t>(list.size());
    if (n == 0) return std::nullopt;
    int64_t start = 0;
    if (engine::Settings::Get(CROSS_PROMOTION_KEY_JSON_ARRAY) == jsonString) {
        start = static_cast<int64_t>(engine::Settings::Get(THUMBNAIL_INDEX_KEY)) + 1;   // 64 bits: a stored INT_MAX + 1
    } else {
        engine::Settings::Set(CROSS_PROMOTION_KEY_JSON_ARRAY, jsonString);
    }
    if (start >= n || start < 0) start = 0;   // a damaged store holds anything
    // The fallback when no entry is both for Android and not yet installed: the one at start is
    // taken anyway, so a list with entries always yields a promotion.
    int64_t chosen = start;
    for (int64_t step = 0; step < n; ++step) {
        // Wraps round so that each entry is tried once: with n = 3 and start = 2 the order is 2,
        // 0, 1.
        const int64_t i = (start + step) % n;
        const CrossPromotionViewModel& entry = list[static_cast<size_t>(i)];
        if (entry.android && !IsAlreadyInstalled(entry.buildId, entry.urlScheme)) {
            chosen = i;
            break;
        }
    }
    // Stored at the moment of choice, not of showing, so the next run moves on even if this clip
    // fails to download.
    engine::Settings::Set(THUMBNAIL_INDEX_KEY, static_cast<int>(chosen));
    return list[static_cast<size_t>(chosen)];
}

bool CrossPromotion::IsAlreadyInstalled(const std::string& buildId, const std::string& /*urlScheme*/) {
    // The phone's own question: does the package manager have a launch intent for the package?
    using engine::AndroidBridge;
    AndroidBridge& bridge = AndroidBridge::Current();
    std::string exception;
    // Both calls share one exception text, so a failure in either ends in false: the app counts as
    // not installed and its promotion stays eligible.
    const AndroidBridge::JavaObject packages = bridge.CallObject(AndroidBridge::Activity(), "getPackageManager", {}, exception);
    engine::Log::Info(" ********LaunchOtherApp ");
    const AndroidBridge::JavaObject intent =
        packages ? bridge.CallObject(packages, "getLaunchIntentForPackage", {buildId}, exception) : AndroidBridge::JavaObject{};
    if (!exception.empty()) {
        engine::Log::Info("exception" + exception);
        return false;
    }
    return static_cast<bool>(intent);
}

// ---- video file ----

engine::Routine CrossPromotion::DownloadThumbnailVideo(std::string videoUrl, std::string saveFileName) {
    const std::string& folder = engine::Paths::persistentFolder();
    if (folder.empty()) {
        engine::Log::Warning("CrossPromotion: no persistent folder; the video is not downloaded");
        co_return;
    }
    const std::string path = folder + "/" + saveFileName;
    // Set before the file is known to be there; downloaded, not this path, says that a clip from
    // this run is ready.
    playbackDir = path;
    bool received = false;
    std::string bytes;
    // DownloadData calls back only on success, so received stays false after a failure and the old
    // clip is left alone.
    engine::Routine download = DownloadData(videoUrl, [&](bool ok, const std::string& body) {
        received = ok;
        bytes = body;
    });
    co_await download;
    if (!received) co_return;
    engine::Routine save = SaveVideoFile(path, std::move(bytes));
    co_await save;
}

// Both parameters are taken by value because the routine outlives the call that made it;
// references could dangle once it waits for a frame.
engine::Routine CrossPromotion::DownloadData(std::string videoUrl, std::function<void(bool, const std::string&)> result) {
    auto request = engine::WebRequest::Get(videoUrl);
    request->timeoutSeconds = videoTimeoutSeconds;
    request->maxBytes = maxVideoBytes;
    request->Send();
    while (!request->Poll()) co_await engine::NextFrame();
    // An error page is not a video: only an answer below 400 is handed on.
    if (request->result() != engine::WebRequest::Result::Success) {
        engine::Log::Warning("Error while downloading Video: " + request->error());
        co_return;
    }
    engine::Log::Info("Video Downloaded");
    if (result) result(true, request->text());
}

void CrossPromotion::RemoveLeftoverDownload() {
    const std::string& folder = engine::Paths::persistentFolder();
    if (folder.empty()) return;
    // The suffix must match the one SaveVideoFile adds, or leftovers would no longer be found.
    const std::filesystem::path side = std::filesystem::path(folder) / (std::string(VIDEO_FILE_NAME) + ".part");
    std::error_code ec;
    // A run ended during a download or its check: the half-judged file must not linger until the
    // next download, nor ever be taken for the clip.
    if (std::filesystem::is_symlink(side, ec) || std::filesystem::exists(side, ec)) {
        // Removes a link itself, not its target. The call also resets ec, so the test below sees
        // only this removal's outcome.
        std::filesystem::remove(side, ec);
        if (ec) {
            engine::Log::Warning("CrossPromotion: the unfinished download '" + side.string() + "' cannot be removed: " + ec.message());
        } else {
            engine::Log::Info("CrossPromotion: removed the unfinished download '" + side.string() + "'");
        }
    }
}

engine::Routine CrossPromotion::SaveVideoFile(std::string path, std::string bytes) {
    namespace fs = std::filesystem;
    // The clip is written and checked beside its final name, so a failed write or a refused file
    // leaves the previous clip untouched.
    const std::string side = path + ".part";
    std::error_code ec;
    fs::remove(side, ec);   // whatever is there (even a link elsewhere) is replaced, not written through
    {
        std::ofstream out(side, std::ios::binary | std::ios::trunc);
        if (!out) {
            engine::Log::Warning("Error while saving Video File: cannot write '" + side + "'");
            co_return;
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closed before the test because buffered bytes may reach the disk only now; a full disk
        // can show up here rather than in write.
        out.close();
        if (!out) {
            fs::remove(side, ec);
            engine::Log::Warning("Error while saving Video File: writing '" + side + "' failed");
            co_return;
        }
    }
    // Frees the buffer, which clear() might keep, before a check that can last many frames.
    bytes = std::string();
    // Judged a step a frame, so a hostile file costs the menu no long frame.
    engine::VideoPlayer::Check check(side);
    while (!check.Step()) co_await engine::NextFrame();
    if (!check.ok()) {
        fs::remove(side, ec);
        engine::Log::Warning("Error while saving Video File: " + check.error());
        co_return;
    }
    fs::rename(side, path, ec);   // replaces the old file in one step
    if (ec) {
        fs::remove(side, ec);
        engine::Log::Warning("Error while saving Video File: " + ec.message());
        co_return;
    }
    engine::Log::Info("Video Downloaded to: " + path);
    // Set last, once the checked clip has its final name; until then a clip left by an earlier run
    // is not shown for the new promotion.
    downloaded = true;
}

// ---- display ----

void CrossPromotion::ShowThumbnail() {
    CrossPromotion* self = Instance.Get();
    // A call made before the download is done is dropped, not queued, so the caller has to ask
    // again. After a click the thumbnail stays away while that flag is set.
    if (!self || isThumbnailClicked || !self->promotion || !self->downloaded) return;
    self->GetThumbnailAnShow();
}

void CrossPromotion::GetThumbnailAnShow() {
    if (!downloaded) return;
    std::error_code ec;
    const std::filesystem::path file(static_cast<const std::string&>(playbackDir));
    // Only a regular file directly inside the persistent folder is played. The folder test
    // compares the paths as spelled and resolves no links.
    if (file.parent_path() == std::filesystem::path(engine::Paths::persistentFolder()) &&
        std::filesystem::is_regular_file(file, ec)) {
        StopRoutine(playing_);   // a menu started again while the last showing was preparing
        playing_ = StartRoutine(PlayVideo(playbackDir));
    }
    if (thumbnailGameName && promotion) thumbnailGameName->text = promotion->name;
}

engine::Routine CrossPromotion::PlayVideo(std::string path) {
    if (!thumbnail || !thumbnailCanvasObj) co_return;
    engine::GameObject& pictureObject = thumbnail->gameObject();
    // The player is reused between showings, so the picture object does not gather a new one each
    // time.
    engine::VideoPlayer* player = pictureObject.GetComponent<engine::VideoPlayer>();
    if (!player) {
        player = &pictureObject.AddComponent<engine::VideoPlayer>();
    }
    videoPlayer = player;
    player->playOnAwake = false;
    player->url = path;
    player->isLooping = true;
    player->SetEnabled(true);
    // A player advances only while it is enabled and its object is active, so both come before the
    // wait below. After CloseThumbnail the frame and picture are still off, so nothing
    // half-prepared shows.
    thumbnailCanvasObj->SetActive(true);
    player->Prepare();
    // Turns false if the player is destroyed during the wait, where the plain pointer would
    // dangle. The player's own prepare timeout ends the wait for a clip that yields no picture.
    engine::Ref<engine::VideoPlayer> watched = player;
    while (watched && !watched->isPrepared() && !watched->failed()) co_await engine::NextFrame();
    if (!watched || watched->failed()) {
        engine::Log::Warning("CrossPromotion: the video cannot be played: " + (watched ? watched->error() : std::string("gone")));
        co_return;
    }
    engine::Log::Info("Done Preparing Video");
    // Tested again because frames have passed since the check at the top.
    if (!thumbnail || !thumbnailBG) co_return;
    thumbnail->texture = watched->texture;
    watched->Play();
    thumbnail->SetEnabled(true);
    thumbnailBG->SetActive(true);
    // The impression is reported for the first successful showing only; reopening the menu does
    // not count again. The flag is set without waiting for the service's answer.
    if (!isThumbnailShown && promotion) {
        StartRoutine(crossPromotionService.UpdateImpression(appId, promotion->id, accessKey));
        isThumbnailShown = true;
    }
}

void CrossPromotion::CloseThumbnail() {
    CrossPromotion* self = Instance.Get();
    if (!self) return;
    // A showing still preparing would otherwise bring the thumbnail back over the next page.
    self->StopRoutine(self->playing_);
    if (self->thumbnailBG) self->thumbnailBG->SetActive(false);
    if (self->thumbnail) self->thumbnail->SetEnabled(false);
    if (self->thumbnailCanvasObj) self->thumbnailCanvasObj->SetActive(false);
}

void CrossPromotion::OpenThumbnailLink() {
    // Set before anything can return early, so even a click without a usable link keeps
    // ShowThumbnail from bringing the thumbnail back.
    isThumbnailClicked = true;
    CloseThumbnail();
    if (!promotion) return;
    // Runs on its own, so the store page does not wait for the report; the click is counted even
    // if the link is refused below.
    StartRoutine(crossPromotionService.UpdateClick(appId, promotion->id, accessKey));
    // The list reader keeps only well-formed links; checked again here, where the link leaves the game.
    if (!CrossPromotionList::IsStoreLink(promotion->androidUrl)) {
        engine::Log::Warning("CrossPromotion: the promotion's store link is not one to open");
        return;
    }
    engine::SystemBrowser::Open(promotion->androidUrl);
}

// Expects an address without a query, since it adds its own question mark. The two numbers are
// joined as text: 7 and 31 give ?p=731.
std::string CrossPromotion::URLAntiCacheRandomizer(const std::string& url) {
    const int a = engine::Random::Range(0, 50);
    const int b = engine::Random::Range(0, 50);
    return url + "?p=" + std::to_string(a) + std::to_string(b);
}
