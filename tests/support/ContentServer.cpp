// The content server of the download tests: documents, pictures and faults on demand.
#include "tests/support/ContentServer.h"

#include <chrono>
#include <sstream>
#include <thread>

#include <zlib.h>

#include "engine/core/MainThreadQueue.h"
#include "engine/platform/HttpClient.h"
#include "tests/support/SceneHarness.h"

namespace lgtest {

// Serves documents and pictures out of a map from path to body and fault, and counts the requests
// of each path. Tests fill the map directly or through putMoreGames, which builds a whole
// catalogue with its pictures; the handler given to the local server here looks each request up in
// answer(). One mutex guards map and counts, so content may change while requests arrive. The
// handler holds this object's address, and the server is the last member, so it is destroyed
// before the data it reads. The pump functions run game frames until a condition holds.
ContentServer::ContentServer() {
    server_ = std::make_unique<LocalHttpServer>(
        [this](const LocalHttpServer::Request& request) { return answer(request); });
}

std::string ContentServer::base() const {
    return "http://127.0.0.1:" + std::to_string(server_->port());
}

// Only the body is replaced: a fault set earlier on the path stays in force.
void ContentServer::put(const std::string& path, const std::string& body) {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_[path].body = body;
}

// Drops the fault along with the body, so the path gets a plain 404 again; its request count
// stays.
void ContentServer::remove(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.erase(path);
}

// A path with no document gets an entry with an empty body here, so under None or Slow it no
// longer answers 404.
void ContentServer::setFault(const std::string& path, Fault fault, int delayMs) {
    std::lock_guard<std::mutex> lock(mutex_);
    Entry& entry = entries_[path];
    entry.fault = fault;
    entry.delayMs = delayMs;
}

int ContentServer::hits(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
}

LocalHttpServer::Reply ContentServer::answer(const LocalHttpServer::Request& request) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Counted before the lookup, so requests that end in 404 show up in hits() too.
    ++hits_[request.path];
    LocalHttpServer::Reply reply;
    const auto it = entries_.find(request.path);
    if (it == entries_.end()) {
        reply.status = 404;
        reply.body = "not here";
        return reply;
    }
    const Entry& entry = it->second;
    reply.body = entry.body;
    switch (entry.fault) {
        case Fault::NotFound:
            reply.status = 404;
            reply.body = "not here";
            break;
        case Fault::ServerError:
            reply.status = 500;
            reply.body = "broken";
            break;
        case Fault::Slow:
            // The wait goes into the reply instead of being slept here, where the lock would hold
            // up put() and hits().
            reply.delayMs = entry.delayMs;
            break;
        case Fault::Junk:
            reply.body = "\x89junk{{[\x01\x02 not what you asked for";
            break;
        case Fault::None:
            break;
    }
    return reply;
}

namespace {
void putBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// One PNG chunk: length, type, data, checksum. The length counts the data alone, while the CRC
// covers type and data, so IEND has length 0 but still a CRC over its four letters.
void putChunk(std::string& out, const char* type, const std::string& data) {
    putBigEndian(out, static_cast<uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    putBigEndian(out, static_cast<uint32_t>(
                          crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size())));
}
}  // namespace

// Builds the file in memory: header, then every row as one filter byte plus three bytes a pixel,
// deflated into a single IDAT. The default 37 by 23 picture has rows of 1 + 3 * 37 = 112 bytes,
// 2576 in all before packing.
std::string ContentServer::picture(int width, int height, uint32_t rgb) {
    std::string header;
    putBigEndian(header, static_cast<uint32_t>(width));
    putBigEndian(header, static_cast<uint32_t>(height));
    // The explicit length keeps the zero bytes, at the first of which a plain C string would end.
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
    std::string rows;
    // Each cast keeps the low byte, so 0x4a90d9 gives 4a, 90, d9.
    const std::string pixel = {static_cast<char>(rgb >> 16), static_cast<char>(rgb >> 8),
                               static_cast<char>(rgb)};
    for (int y = 0; y < height; ++y) {
        rows += '\0';  // no filter
        for (int x = 0; x < width; ++x) rows += pixel;
    }
    // An upper bound for the buffer; compress() overwrites it with the size really used, and the
    // resize below cuts off the unused tail.
    uLongf packedSize = compressBound(rows.size());
    std::string packed(packedSize, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
             reinterpret_cast<const Bytef*>(rows.data()), rows.size());
    packed.resize(packedSize);
    std::string png = "\x89PNG\r\n\x1a\n";
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", "");
    return png;
}

std::vector<ContentServer::Game> ContentServer::games(int count) {
    std::vector<Game> list;
    for (int i = 1; i <= count; ++i) {
        Game game;
        game.id = "com.maker.game" + std::to_string(i);
        list.push_back(game);
    }
    return list;
}

std::string ContentServer::iconPath(const Game& game) {
    return (game.image.empty() ? "/moregame/icon/" + game.id : game.image) + ".webp";
}

void ContentServer::putMoreGames(const std::string& appId, const std::string& category,
                                 const std::vector<Game>& games, const std::string& extra) {
    const std::string catalogue = "/moregame/" + category + ".json";
    put("/moregame/main.json", "{\"APPS\":{\"" + appId + "\":\"" + category +
                                   "\"},\"CATEGORYS\":{\"" + category + "\":\"" + url(catalogue) +
                                   "\"}}");
    // `extra` is spliced in as it stands, so unless empty it must end with a comma: another member
    // always follows.
    std::string json = "{" + extra;
    // Sizes of a real catalogue, so the screen lays out as it would.
    const struct {
        const char* key;
        const char* name;
        int width;
        int height;
        uint32_t rgb;
    } decorations[] = {{"BG_IMG_URL_ROW", "bg_row", 1280, 720, 0xdff3f7},
                       {"BG_IMG_URL_COL", "bg_col", 720, 1280, 0xdff3f7},
                       {"GOTIT_IMG_URL", "gotit", 120, 40, 0x3fa34d},
                       {"ICONBACK_IMG_URL", "frame", 200, 200, 0xffffff},
                       {"MORE_IMG_URL", "more", 220, 90, 0x2c8c99},
                       {"START_IMG_URL", "start", 220, 90, 0x5cb85c},
                       {"X_IMG_URL", "close", 80, 80, 0xe8615a}};
    for (const auto& decoration : decorations) {
        // The catalogue carries the address without extension, while the picture is stored under
        // the same path plus ".webp". Its bytes are PNG all the same.
        const std::string path = std::string("/moregame/deco/") + decoration.name;
        json += std::string("\"") + decoration.key + "\":\"" + url(path) + "\",";
        put(path + ".webp", picture(decoration.width, decoration.height, decoration.rgb));
    }
    json += "\"PACKAGE\":[";
    for (size_t i = 0; i < games.size(); ++i) {
        const Game& game = games[i];
        const std::string icon = iconPath(game);
        // Cuts the five characters of ".webp" that iconPath() added, to match the decorations'
        // addresses.
        const std::string address = url(icon.substr(0, icon.size() - 5));
        json += std::string(i ? "," : "") + "{\"AOS_PACKAGE\":\"" + game.id +
                "\",\"AOS_ALLOW_CONTRY_CODE\":\"" + game.allow + "\",\"AOS_DENY_CONTRY_CODE\":\"" +
                game.deny + "\",\"IMG_URL\":\"" + address + "\"}";
        // The colour shifts with the index to tell icons apart: the first is 0x4a90d9, the second
        // 0x5599de.
        put(icon, picture(kIconSide, kIconSide, 0x4a90d9 + static_cast<uint32_t>(i) * 0x0b0905));
    }
    json += "]}";
    put(catalogue, json);
}

// The condition is tested before the clock, so one that already holds returns true without running
// a frame, even with `seconds` at 0.
bool pumpUntil(SceneHarness& harness, const std::function<bool()>& condition, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // One frame per frame time: game time keeps pace with the network, as on a phone.
        harness.frame();
        std::this_thread::sleep_for(std::chrono::duration<double>(SceneHarness::kFrame));
    }
    return true;
}

// Even an idle game runs one frame, since the condition itself runs it before looking at both
// counts again. False means something was still outstanding at the deadline.
bool pumpUntilQuiet(SceneHarness& harness, double seconds) {
    lge::HttpClient& client = lge::HttpClient::getInstance();
    lge::MainThreadQueue& queue = lge::MainThreadQueue::getInstance();
    // An answer is queued before it stops counting as pending; the frame after hands it over,
    // and its handler may send the next request, which a local server can answer before the
    // frame is over: quiet is nothing pending and nothing queued.
    return pumpUntil(
        harness,
        [&] {
            if (client.pendingCount() != 0 || queue.pending() != 0) return false;
            harness.frame();
            return client.pendingCount() == 0 && queue.pending() == 0;
        },
        seconds);
}

}  // namespace lgtest
