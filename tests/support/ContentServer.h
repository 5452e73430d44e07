// ContentServer: the maker's content server played on 127.0.0.1 for the download tests.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/LocalHttpServer.h"

namespace lgtest {

// Serves documents and pictures from memory under their paths on 127.0.0.1, and answers a
// path badly when told: 404, 500, slowly, or with junk instead of the document. Unknown paths
// get 404. Counts the requests of each path.
class ContentServer {
  public:
    enum class Fault { None, NotFound, ServerError, Slow, Junk };
    static constexpr int kIconSide = 160;

    // One promoted game of a catalogue.
    struct Game {
        std::string id;
        std::string allow = "all";
        std::string deny = "empty";
        std::string image;  // icon address without extension; empty: "/moregame/icon/<id>"
    };

    ContentServer();

    bool started() const { return server_->started(); }
    // "http://127.0.0.1:PORT", what the game is given as its content server.
    std::string base() const;
    std::string url(const std::string& path) const { return base() + path; }

    void put(const std::string& path, const std::string& body);
    void remove(const std::string& path);
    // How `path` is answered from now on; `delayMs` is the wait of Fault::Slow.
    void setFault(const std::string& path, Fault fault, int delayMs = 1500);
    int hits(const std::string& path) const;
    int totalHits() const { return server_->requestCount(); }

    // A complete PNG file of one colour.
    static std::string picture(int width = 37, int height = 23, uint32_t rgb = 0x4a90d9);

    // The more-games index naming `category` for `appId`, the catalogue under
    // "/moregame/<category>.json" with `games` and `extra` members (JSON text to splice in,
    // e.g. "\"RATE\":0,"), the six decorations and every icon, all as ".webp" pictures.
    void putMoreGames(const std::string& appId, const std::string& category,
                      const std::vector<Game>& games, const std::string& extra = "");
    // `count` games "com.maker.game1" … with no country limits.
    static std::vector<Game> games(int count);
    // The icon path of a game as served (with extension).
    static std::string iconPath(const Game& game);

  private:
    struct Entry {
        std::string body;
        Fault fault = Fault::None;
        int delayMs = 0;
    };
    LocalHttpServer::Reply answer(const LocalHttpServer::Request& request);

    mutable std::mutex mutex_;
    std::map<std::string, Entry> entries_;
    std::map<std::string, int> hits_;
    std::unique_ptr<LocalHttpServer> server_;
};

class SceneHarness;

// Runs frames of `harness` in real time (the network is real) until `condition` holds or
// `seconds` of wall-clock time pass; returns whether it held.
bool pumpUntil(SceneHarness& harness, const std::function<bool()>& condition, double seconds = 10);
// Runs frames until no HTTP request is outstanding and every answer has been handled.
bool pumpUntilQuiet(SceneHarness& harness, double seconds = 10);

}  // namespace lgtest
