// The desktop's stand-in for the phone's Java side.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "HostBehaviour.h"

namespace lge {
class InProcessHost;
}

struct DesktopOptions;

// Plays the phone's Java side for the desktop program and the scenario tests: records every
// request (as JSON lines with --host-log) and answers the way a phone does, through the
// game's Java entry points, always on the main thread and some frames later, never inside the
// request itself. The cloud save is kept in "cloud_save.json" in the save folder.
//
// Answers: the app name and version; store prices at launch; a rewarded advertisement is
// watched ('y') and then closed ('x'); a full-screen one pauses ('A' 0) and resumes ('A' 1)
// the game; a purchase is confirmed ('z'); a reward request grants coins ('w'); sign-in and
// sign-out report the state ('p'); a cloud load (43) is answered with the stored text and then
// 'F', a cloud save (42) is stored; banner and middle advertisements report impressions. At
// launch the cloud copy (if any) is delivered and a sync requested ('E'); going to the
// background asks for an upload ('s'). HostBehaviour switches each of these. The agreement's
// and the GDPR manager's questions get the device language, country and package name, and
// the more-games download is started at launch as the phone's Java side does.
class DesktopHost {
  public:
    static constexpr const char* kCloudSaveFile = "cloud_save.json";
    static constexpr const char* kAppName = "LexiGrove";
    static constexpr const char* kAppVersion = "1.0.0";
    // The app's package name, also its id in the more-games catalogue.
    static constexpr const char* kPackageName = "com.zentaro.tavn";
    // The store's prices of the six coin packs, as the price list entry point expects them.
    static constexpr const char* kStorePrices = "$0.99|$2.99|$4.99|$9.99|$19.99|$49.99|";

    explicit DesktopHost(const DesktopOptions& options);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Before the game's launch entry runs: the device language now, and the launch answers
    // (prices, a first advertisement ready, the cloud copy and a sync request) in the first
    // frames.
    void reportDeviceAtLaunch();
    // The app leaves the screen: the Java side asks for the save to upload ('s'), at once.
    void goToBackground();

    lge::InProcessHost& host() { return *host_; }
    HostBehaviour& behaviour() { return state_->behaviour; }
    std::string cloudSavePath() const;

  private:
    struct State {
        HostBehaviour behaviour;
        std::string saveDir;
        bool bannerShown = false;
    };

    void answerRequest(const std::shared_ptr<State>& state, int id, const std::string& text, int a);
    // Runs `answer` on the main thread `frames` frames from now, unless the host is gone.
    void after(int frames, std::function<void()> answer);

    std::shared_ptr<lge::InProcessHost> host_;
    std::shared_ptr<State> state_;
    std::string language_;
    std::string country_;
};
