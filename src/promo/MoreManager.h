// MoreManager: the more-games catalogue, downloaded, filtered and cached for the screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace Json {
class Value;
}
namespace lge {
struct HttpResponse;
}

enum ZENT_OS { ZENT_OS_AOS = 0, ZENT_OS_IOS = 1 };
enum ZENT_SCREEN { ZENT_SCREEN_ROW = 0, ZENT_SCREEN_COL = 1 };
enum ZENT_IMGTYPE { ZENT_IMGTYPE_WEBP = 0, ZENT_IMGTYPE_PNG = 1 };

// One promoted game: state 1 while its picture is stored (after the final check: installed on
// this device), the picture (its address, then the local path) and its app id.
struct _IconInfo {
    int state = 0;
    std::string image;
    std::string appId;
};

// The six decoration pictures of the screen, each with the same state and picture fields.
struct _MoreEtcImgInfo {
    static constexpr int kBackground = 0;
    static constexpr int kInstalledBadge = 1;
    static constexpr int kIconFrame = 2;
    static constexpr int kMoreButton = 3;
    static constexpr int kStartButton = 4;
    static constexpr int kCloseButton = 5;
    static constexpr int kCount = 6;
    struct Entry {
        int state = 0;
        std::string image;
    };
    std::array<Entry, kCount> entries;
};

// Downloads the index and this game's catalogue from the content server, keeps the entries
// meant for this platform, country and game, caches their pictures and the six decorations in
// the writable folder, and says when the more-games screen can be shown. Everything runs on
// the main thread; answers of an earlier `connect_cdn` are dropped.
class MoreManager : public lge::Ref {
  public:
    static constexpr int kIconsShown = 12;
    static constexpr int kDefaultRate = 10;
    static constexpr const char* kIndexPath = "/moregame/main.json";
    // The index and a catalogue are a few kilobytes, a picture a few hundred.
    static constexpr size_t kMaxDocumentBytes = 256 * 1024;
    static constexpr size_t kMaxImageBytes = 2 * 1024 * 1024;

    static MoreManager* getInstance();
    static void closeInstance();

    // Resets and starts the download chain. `platform` is 0 for Android, `imageType` 0 for
    // webp and 1 for png; `ignored` is accepted for the Java side's sake and not used.
    void connect_cdn(int platform, int imageType, int screen, const std::string& appId,
                     const std::string& country, const std::string& ignored, bool noFirstShow);
    // Whether to show the screen now: the first question after `connect_cdn` is a draw at
    // the catalogue's rate (never with noFirstShow), later ones just ask if it is ready.
    bool isMoreViewOk();
    // Twelve of the icons in a random order and the six decoration paths; nothing unless the
    // catalogue is ready.
    void getIconlist(_IconInfo (&iconList)[kIconsShown], _MoreEtcImgInfo& etc);
    // A package the Java side reports as installed on the device.
    void setPackagename(const std::string& name);

    // Handles a catalogue document (exposed for tests and the index step).
    void setMoreJson(const Json::Value& catalogue);
    // The last step: every stored picture must load; marks installed games; sets ready.
    void package_install_check();

    // A file name we are willing to create: letters, digits, '.', '_', '-', not starting
    // with '.'.
    static bool isPlainFileName(const std::string& name);

    ZENT_OS osType = ZENT_OS_AOS;
    ZENT_SCREEN screenType = ZENT_SCREEN_ROW;
    std::string imageExt = ".webp";
    std::string appId;
    std::string countryCode;
    int16_t showRate = kDefaultRate;
    bool catalogueReady = false;
    bool firstQuery = true;
    bool noFirstShow = false;
    int16_t iconReadyCount = 0;
    int16_t etcReadyCount = 0;
    std::vector<_IconInfo> icons;
    std::vector<std::string> installedPackages;
    _MoreEtcImgInfo g_etcInfo;

  private:
    MoreManager() = default;
    void connect_cdn_new(const std::string& url);
    void onIndex(const lge::HttpResponse& response);
    void onCatalogue(const lge::HttpResponse& response);
    void setEtcProc(int index);
    void requestImage(bool decoration, size_t index, const std::string& url);
    void onImage(bool decoration, size_t index, const lge::HttpResponse& response);
    void maybeFinish();
    bool acceptsEntry(const Json::Value& entry, std::string& id, std::string& image) const;
    void dropCatalogue(const char* why);

    static MoreManager* m_Instance;
    // Bumped by every connect_cdn and close: an answer carries the value it was sent under.
    static uint64_t s_generation;
    bool dropped_ = false;
};
