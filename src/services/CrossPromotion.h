#pragma once
// CrossPromotion: the menu's looping video of another of the maker's games, with that game's name
// under it; a tap reports the click and opens the game's store page.
//
// Lifecycle (the object is kept across scene loads, so its promotion lasts the run):
//   wake        Initialize: the thumbnail's objects found, the thumbnail hidden, a download left
//               unfinished by an earlier run removed
//   Init        (the advert service's start-up) fetch the list → choose one → download its video →
//               save it as "quorvaleVideo.mp4" in the persistent folder; each failing step logs one
//               line and ends the chain; nothing is retried
//   menu start  ShowThumbnail: the saved video plays in a loop and the name shows; the launch's
//               first showing reports one impression
//   menu hides  CloseThumbnail
//   tap         OpenThumbnailLink: click report, store page, no thumbnail for the rest of the launch
//
// Bad answers are dropped with a log line: a list that is not a list, or one without a good
// promotion, chooses nothing (and is not stored); a bad promotion in a list is skipped with a line
// of its own (CrossPromotionList says what is kept); a video answer with an HTTP error status, one
// that is too large or too slow, or a file that is not a promotion clip (VideoPlayer says what
// plays) is not saved, and the file saved before stays as it was (a download goes to a side file,
// is checked a step a frame and replaces the old one only once it plays).
//
// Children it expects (by name, one level at a time):
//   ThumbnailCanvas / ThumbnailCrossPromo / ThumbnailBG / Text    the frame and the name label
//   ThumbnailCanvas / ThumbnailCrossPromo / ThumbnailRawImage     the video (a VideoPlayer is
//                                                                 added there when none is)

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/SettingsKeys.h"
#include "platform/core/PerRun.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Routine.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"
#include "services/CrossPromotionHttpService.h"
#include "services/CrossPromotionViewModel.h"

class CrossPromotion : public engine::Behaviour {
public:
    // ---- run-long state ----
    /// The initialised cross-promotion object; empty when there is none.
    static inline engine::PerRun<engine::Ref<CrossPromotion>> Instance;
    /// Set by a tap: the thumbnail does not come back in this launch.
    static inline engine::PerRun<bool> isThumbnailClicked{false};
    /// Set once the launch's impression has been reported.
    static inline engine::PerRun<bool> isThumbnailShown{false};
    /// Full path of the saved video file (set when a download starts).
    static inline engine::PerRun<std::string> playbackDir;

    // ---- settings-store keys and files ----
    static constexpr engine::IntKey THUMBNAIL_INDEX_KEY = SettingsKeys::THUMBNAIL_INDEX_KEY;                         ///< index chosen last
    static constexpr engine::StringKey CROSS_PROMOTION_KEY_JSON_ARRAY = SettingsKeys::CROSS_PROMOTION_KEY_JSON_ARRAY;  ///< last list answer
    static constexpr const char* VIDEO_FILE_NAME = "quorvaleVideo.mp4";   ///< in the persistent folder
    static constexpr const char* urlScheme = "quorvale.a19";              ///< this game's url scheme (not used on Android)
    /// The maker's url schemes "quorvale.a01" … "quorvale.a65" (not used on Android).
    static const std::vector<std::string>& appSchemes();

    // ---- settings (build settings, read from config when the object wakes) ----
    std::string appId;                        ///< this game's identifier in the service
    std::string accessKey;                    ///< the service's key: never logged
    float requestTimeoutSeconds = 30;         ///< list and report requests, real seconds
    size_t maxListBytes = 256 * 1024;         ///< a longer list answer is a failed request
    float videoTimeoutSeconds = 120;          ///< the video download, real seconds
    size_t maxVideoBytes = 16 * 1024 * 1024;  ///< a larger video is a failed download

    // ---- per-object state ----
    CrossPromotionHttpService crossPromotionService;          ///< the client, hosted by this behaviour
    std::optional<CrossPromotionViewModel> promotion;         ///< chosen by the last successful fetch
    bool downloaded = false;                                  ///< its video has been saved by this object
    engine::Ref<engine::GameObject> thumbnailCanvasObj;       ///< "ThumbnailCanvas": the whole thumbnail
    engine::Ref<engine::GameObject> thumbnailBG;              ///< the frame, holding the name label
    engine::Ref<engine::ui::RawImage> thumbnail;              ///< shows the video's pictures
    engine::Ref<engine::ui::Text> thumbnailGameName;          ///< the promoted game's name
    engine::Ref<engine::VideoPlayer> videoPlayer;             ///< on the raw image's object, from the first playback

    // ---- start-up ----
    /// When no living Instance exists: sets up the client, finds the thumbnail's objects, becomes
    /// Instance and hides the thumbnail. Otherwise nothing. Called as the object wakes.
    void Initialize();
    /// Starts the fetch on Instance, once per object (later calls are ignored). Called once per run
    /// by the advert service's start-up; a call made before the object has woken is kept and
    /// carried out as it wakes.
    static void Init();
    /// The fetch: list → choice → download (routine).
    engine::Routine Get();

    // ---- choice ----
    /// The next promotion to show from `list`, read from the answer `jsonString`: the same answer
    /// as last time moves on from the index chosen last, a changed one starts at 0 (and is
    /// stored); the first Android entry not installed from there on, cycling; the start entry when
    /// none qualifies. Stores the chosen index. Empty (and nothing stored) for an empty list.
    static std::optional<CrossPromotionViewModel> GetNextPromotion(const std::string& jsonString,
                                                                   const std::vector<CrossPromotionViewModel>& list);
    /// The promoted game `buildId` is installed on this device (`urlScheme` is not used).
    static bool IsAlreadyInstalled(const std::string& buildId, const std::string& urlScheme);

    // ---- video file ----
    /// Downloads `videoUrl` and saves it as `saveFileName` in the persistent folder (routine).
    engine::Routine DownloadThumbnailVideo(std::string videoUrl, std::string saveFileName);
    /// GETs `videoUrl`; calls `result`(true, body) for an answer with a status below 400. A failure
    /// logs "Error while downloading Video: …" and does not call `result` (routine).
    engine::Routine DownloadData(std::string videoUrl, std::function<void(bool, const std::string&)> result);
    /// Writes `bytes` to `path` by way of a side file ("….part") that replaces it only once a
    /// VideoPlayer::Check, run a step a frame, finds it plays (routine). `downloaded` set on
    /// success; a log line otherwise, the file at `path` untouched and the side file removed.
    engine::Routine SaveVideoFile(std::string path, std::string bytes);
    /// Removes the side file of a download that an earlier run left unfinished. Called by Initialize.
    static void RemoveLeftoverDownload();

    // ---- display ----
    /// Shows the thumbnail when Instance exists, it was not tapped in this launch and a chosen
    /// promotion's video has been saved. The menu page calls it when it starts.
    static void ShowThumbnail();
    /// Plays the saved file when it is there; sets the name label in any case.
    void GetThumbnailAnShow();
    /// Prepares and plays `path` looping into the raw image; reports the launch's first impression
    /// once the video shows (routine). A file that does not prepare leaves the thumbnail hidden.
    engine::Routine PlayVideo(std::string path);
    /// Hides the frame, the raw image and the canvas (the player keeps its place). Called by
    /// Initialize, by a tap and when the menu page starts hiding.
    static void CloseThumbnail();
    /// The thumbnail's tap: click report, thumbnail hidden for the launch, store page opened when
    /// the promotion's link is a store link (CrossPromotionList::IsStoreLink).
    void OpenThumbnailLink();
    /// `url` + "?p=" + two random integers 0…49 written one after the other ("?p=731").
    static std::string URLAntiCacheRandomizer(const std::string& url);

protected:
    void Awake() override;

private:
    static inline engine::PerRun<bool> isInitPending_{false};
    bool isFetchStarted_ = false;
    engine::RoutineHandle playing_;   // the PlayVideo routine of the current showing
};
