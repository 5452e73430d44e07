// DesktopHost: plays the phone's Java side for the desktop program.
#pragma once

#include <memory>
#include <string>

namespace lge {
class InProcessHost;
}

struct DesktopOptions;

// Plays the phone's Java side for the desktop program: answers the static Java methods the
// game calls, records every request (and writes them as JSON lines with --host-log), and
// reports the device language and country at launch as the phone does.
class DesktopHost {
  public:
    explicit DesktopHost(const DesktopOptions& options);
    ~DesktopHost();

    // Before the game's launch entry runs.
    void reportDeviceAtLaunch();
    lge::InProcessHost& host() { return *host_; }

  private:
    std::shared_ptr<lge::InProcessHost> host_;
    std::string language_;
    std::string country_;
};
