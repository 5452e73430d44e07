// The more-games download chain, its filters, the picture cache and the display decision.
#include "promo/MoreManager.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <ctime>

#include <json/value.h>

#include "app/ServerSettings.h"
#include "app/WebText.h"
#include "data/GameClock.h"
#include "data/TextUtils.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/ImageHeader.h"

namespace {
// Fetches an index, then the catalogue it points to, then the pictures not yet in the writable
// folder, and sets catalogueReady once all of them are on disk and parse as images. Each request
// carries the generation it was sent under, and its answer is ignored if the instance is gone or
// the generation has moved on. Icons and decorations follow one pattern: image starts as an
// address and becomes a local path when state turns 1, with a ready counter for each group.
// connect_cdn has to come first because it resets this state; isMoreViewOk and getIconlist then
// report the outcome.
constexpr const char* kEmpty = "empty";
constexpr const char* kNone = "none";
constexpr char kListSeparator = '|';
constexpr int kMaxRate = 100;

// Lengths are compared first, so one index is valid for both strings. The casts are needed because
// std::tolower is undefined for negative char values other than EOF.
bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// "empty" or nothing: the catalogue has no value there.
bool isBlank(const std::string& text) {
    return text.empty() || text == kEmpty;
}

// Looks at the first four characters only: "None_x" counts as none just like "none", while a
// shorter text such as "no" does not.
bool isNoneCategory(const std::string& category) {
    return category.size() >= 4 && equalsIgnoringCase(category.substr(0, 4), kNone);
}

// A country list restricts unless it is "all", "empty" or empty.
bool restricts(const std::string& list) {
    return !isBlank(list) && list != "all";
}

// Two letters of each side are compared, in either case: country "jpn" matches the list "KR|JP"
// through "jp". A country or a list code shorter than two letters matches nothing.
bool listHasCountry(const std::string& list, const std::string& country) {
    if (country.size() < 2) return false;
    for (const std::string& code : split(list, kListSeparator)) {
        if (code.size() >= 2 && equalsIgnoringCase(code.substr(0, 2), country.substr(0, 2)))
            return true;
    }
    return false;
}

// Without a slash the whole text is the name. An address ending in a slash gives an empty name.
std::string fileNameOf(const std::string& url) {
    const size_t slash = url.find_last_of('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

// Reads the whole file but judges it by its header alone. A file that cannot be read counts as not
// loading.
bool fileLoadsAsImage(const std::string& path) {
    bool ok = false;
    const std::vector<uint8_t> bytes = lge::FileUtils::getInstance().getDataFromFile(path, &ok);
    lge::ImageHeader header;
    return ok && lge::ImageHeader::parse(bytes, header);
}

// The order must follow the index constants of _MoreEtcImgInfo, because setMoreJson uses one index
// for both the key and the entry. The null slot has to be replaced before the lookup.
constexpr const char* kDecorationKeys[_MoreEtcImgInfo::kCount] = {
    nullptr /* background: by screen type */,
    "GOTIT_IMG_URL",
    "ICONBACK_IMG_URL",
    "MORE_IMG_URL",
    "START_IMG_URL",
    "X_IMG_URL"};
}  // namespace

MoreManager* MoreManager::m_Instance = nullptr;
// Static rather than held by the instance, so counting goes on after closeInstance and an answer
// meant for a closed instance cannot match a new one.
uint64_t MoreManager::s_generation = 1;

MoreManager* MoreManager::getInstance() {
    if (!m_Instance) m_Instance = new MoreManager();
    return m_Instance;
}

void MoreManager::closeInstance() {
    if (m_Instance) {
        ++s_generation;
        m_Instance->release();
        m_Instance = nullptr;
    }
}

// The name is appended to the writable folder's path, so slashes and a leading dot (".." included)
// must be refused. A name with a query, such as "a.png?v=2", fails too, on '?' and '='.
bool MoreManager::isPlainFileName(const std::string& name) {
    if (name.empty() || name.front() == '.') return false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (!std::isalnum(byte) && c != '.' && c != '_' && c != '-') return false;
    }
    return true;
}

void MoreManager::connect_cdn(int platform, int imageType, int screen, const std::string& id,
                              const std::string& country, const std::string&, bool noFirst) {
    // Raised along with the reset, so answers still under way cannot fill the new lists or
    // counters. installedPackages is not cleared: packages reported earlier still count for the
    // next catalogue.
    ++s_generation;
    noFirstShow = noFirst;
    showRate = kDefaultRate;
    catalogueReady = false;
    firstQuery = true;
    iconReadyCount = 0;
    etcReadyCount = 0;
    dropped_ = false;
    icons.clear();
    g_etcInfo = _MoreEtcImgInfo();
    // Unknown values fall back instead of failing: a platform other than iOS becomes Android, a
    // screen other than row becomes column, and a picture type other than PNG becomes webp.
    osType = platform == ZENT_OS_IOS ? ZENT_OS_IOS : ZENT_OS_AOS;
    screenType = screen == ZENT_SCREEN_ROW ? ZENT_SCREEN_ROW : ZENT_SCREEN_COL;
    imageExt = imageType == ZENT_IMGTYPE_PNG ? ".png" : ".webp";
    appId = id;
    countryCode = country;

    const std::string url = ServerSettings::contentUrl(kIndexPath);
    if (url.empty()) {
        lge::log("more: no content server, no catalogue");
        return;
    }
    lge::HttpRequest request;
    request.url = url;
    request.maxResponseBytes = kMaxDocumentBytes;
    const uint64_t generation = s_generation;
    lge::HttpClient::getInstance().send(request, [generation](const lge::HttpResponse& response) {
        if (m_Instance && generation == s_generation) m_Instance->onIndex(response);
    });
}

// Two lookups lead to the catalogue: APPS gives the category for this app id, and CATEGORYS gives
// the address for that category. A failure at either one ends the chain with catalogueReady still
// false.
void MoreManager::onIndex(const lge::HttpResponse& response) {
    if (!response.isOk()) {
        lge::log("more: index not received (status %ld)", response.statusCode);
        return;
    }
    Json::Value index;
    if (!WebText::parseObject(response.body, index)) return;
    const std::string category = WebText::text(index["APPS"], appId.c_str(), kNone);
    if (isNoneCategory(category)) {
        lge::log("more: no category for %s", appId.c_str());
        return;
    }
    const std::string address = WebText::text(index["CATEGORYS"], category.c_str(), kNone);
    if (address == kNone) return;
    connect_cdn_new(address);
}

void MoreManager::connect_cdn_new(const std::string& url) {
    lge::HttpRequest request;
    request.url = url;
    request.maxResponseBytes = kMaxDocumentBytes;
    const uint64_t generation = s_generation;
    lge::HttpClient::getInstance().send(request, [generation](const lge::HttpResponse& response) {
        if (m_Instance && generation == s_generation) m_Instance->onCatalogue(response);
    });
}

void MoreManager::onCatalogue(const lge::HttpResponse& response) {
    if (!response.isOk()) {
        lge::log("more: catalogue not received (status %ld)", response.statusCode);
        return;
    }
    Json::Value catalogue;
    if (!WebText::parseObject(response.body, catalogue)) return;
    setMoreJson(catalogue);
}

// Requests already sent are not recalled. onImage therefore tests dropped_ before it indexes
// icons, which is empty from here on.
void MoreManager::dropCatalogue(const char* why) {
    lge::log("more: catalogue dropped: %s", why);
    dropped_ = true;
    icons.clear();
}

// id and image are written before the decision, so they are meaningful only when the result is
// true. With the allow list "KR|JP", country "kr" is accepted and "us" refused, whatever the deny
// list says. If either list restricts and the country is unknown, the entry is refused; a game is
// also never offered to itself.
bool MoreManager::acceptsEntry(const Json::Value& entry, std::string& id,
                               std::string& image) const {
    const bool ios = osType == ZENT_OS_IOS;
    id = WebText::text(entry, ios ? "iOS_APPID" : "AOS_PACKAGE", kEmpty);
    const std::string allow =
        WebText::text(entry, ios ? "IOS_ALLOW_CONTRY_CODE" : "AOS_ALLOW_CONTRY_CODE", kEmpty);
    const std::string deny =
        WebText::text(entry, ios ? "IOS_DENY_CONTRY_CODE" : "AOS_DENY_CONTRY_CODE", kEmpty);
    image = WebText::text(entry, "IMG_URL", kEmpty);

    if (isBlank(id) || isBlank(image)) return false;
    if ((restricts(allow) || restricts(deny)) && countryCode.empty()) return false;
    if (equalsIgnoringCase(id, appId)) return false;
    // An allow list decides alone; the deny list counts only without one.
    if (restricts(allow)) return listHasCountry(allow, countryCode);
    if (restricts(deny) && listHasCountry(deny, countryCode)) return false;
    return true;
}

void MoreManager::setMoreJson(const Json::Value& catalogue) {
    const std::string denied = WebText::text(catalogue, "DENY_APPID", kEmpty);
    if (!isBlank(denied)) {
        for (const std::string& id : split(denied, kListSeparator)) {
            if (equalsIgnoringCase(id, appId)) {
                lge::log("more: the catalogue shows no promotion in this game");
                return;
            }
        }
    }
    // Clamped before the narrowing to int16_t: 250 becomes 100 and -5 becomes 0.
    const int rate = WebText::integer(catalogue, "RATE", kDefaultRate);
    showRate = static_cast<int16_t>(rate < 0 ? 0 : rate > kMaxRate ? kMaxRate : rate);

    // All the addresses are collected before the first picture request, so a blank one ends the
    // catalogue without downloading anything.
    for (int i = 0; i < _MoreEtcImgInfo::kCount; ++i) {
        const char* key = kDecorationKeys[i];
        if (i == _MoreEtcImgInfo::kBackground)
            key = screenType == ZENT_SCREEN_ROW ? "BG_IMG_URL_ROW" : "BG_IMG_URL_COL";
        const std::string address = WebText::text(catalogue, key, kEmpty);
        if (isBlank(address)) return dropCatalogue("a decoration has no picture");
        g_etcInfo.entries[i].image = address;
    }

    // Without an array here icons stays empty, and maybeFinish can never reach kIconsShown.
    const Json::Value& packages = catalogue["PACKAGE"];
    if (packages.isArray()) {
        for (Json::ArrayIndex i = 0; i < packages.size(); ++i) {
            std::string id;
            std::string image;
            if (!acceptsEntry(packages[i], id, image)) continue;
            // The extension is added here, so "pics/a" becomes "pics/a.webp" or "pics/a.png". The
            // request and the cached file name both use the result, which keeps the two picture
            // types apart on disk.
            image += imageExt;
            const std::string name = fileNameOf(image);
            if (!isPlainFileName(name)) {
                lge::log("more: skipped %s: its picture has no plain file name", id.c_str());
                continue;
            }
            _IconInfo icon;
            icon.appId = id;
            const std::string local = lge::FileUtils::getInstance().getWritablePath() + name;
            if (lge::FileUtils::getInstance().isFileExist(local)) {
                icon.state = 1;
                icon.image = local;
            } else {
                icon.image = image;
            }
            icons.push_back(icon);
        }
    }

    // icons must be complete by now: requests refer to entries by index, and maybeFinish compares
    // the ready count with the list's size. Decorations go first because a bad name among them
    // drops the catalogue, and then no icon is requested.
    for (int i = 0; i < _MoreEtcImgInfo::kCount && !dropped_; ++i) setEtcProc(i);
    if (dropped_) return;
    for (size_t i = 0; i < icons.size(); ++i) {
        if (icons[i].state == 1) {
            ++iconReadyCount;
        } else {
            requestImage(false, i, icons[i].image);
        }
    }
    // Needed when every picture was already cached, since no answer will arrive to trigger the
    // check.
    maybeFinish();
}

void MoreManager::setEtcProc(int index) {
    _MoreEtcImgInfo::Entry& entry = g_etcInfo.entries[index];
    entry.image += imageExt;
    const std::string name = fileNameOf(entry.image);
    if (!isPlainFileName(name)) return dropCatalogue("a decoration has no plain file name");
    const std::string local = lge::FileUtils::getInstance().getWritablePath() + name;
    if (lge::FileUtils::getInstance().isFileExist(local)) {
        entry.image = local;
        entry.state = 1;
        ++etcReadyCount;
    } else {
        requestImage(true, static_cast<size_t>(index), entry.image);
    }
}

// The callback captures an index, not a reference into the lists, so nothing is touched until the
// generation has been found current.
void MoreManager::requestImage(bool decoration, size_t index, const std::string& url) {
    lge::HttpRequest request;
    request.url = url;
    request.maxResponseBytes = kMaxImageBytes;
    const uint64_t generation = s_generation;
    lge::HttpClient::getInstance().send(
        request, [generation, decoration, index](const lge::HttpResponse& response) {
            if (m_Instance && generation == s_generation)
                m_Instance->onImage(decoration, index, response);
        });
}

void MoreManager::onImage(bool decoration, size_t index, const lge::HttpResponse& response) {
    if (dropped_) return;
    if (!response.isOk()) {
        lge::log("more: picture %s not received (status %ld)", response.url.c_str(),
                 response.statusCode);
        return;
    }
    // Matched by index: two entries may well share one address.
    std::string& image = decoration ? g_etcInfo.entries[index].image : icons[index].image;
    int& state = decoration ? g_etcInfo.entries[index].state : icons[index].state;
    // Counting an entry twice could bring the total up to icons.size() while another picture is
    // still missing.
    if (state == 1) return;
    // Tested before writing, because a later run takes a file as ready by its existence alone. An
    // error page stored here would otherwise sit in the cache as a picture.
    lge::ImageHeader header;
    if (!lge::ImageHeader::parse(reinterpret_cast<const uint8_t*>(response.body.data()),
                                 response.body.size(), header)) {
        lge::log("more: %s is not a picture; not kept", response.url.c_str());
        return;
    }
    const std::string local =
        lge::FileUtils::getInstance().getWritablePath() + fileNameOf(response.url);
    // The entry changes only after the write succeeds, so state 1 implies that image holds a local
    // path.
    if (!lge::FileUtils::writeFileAtomically(local, response.body)) return;
    image = local;
    state = 1;
    if (decoration) {
        ++etcReadyCount;
    } else {
        ++iconReadyCount;
    }
    maybeFinish();
}

// With 15 accepted icons, all 15 and the six decorations must be stored. One failed download, or
// fewer than twelve accepted entries, keeps the final check from running.
void MoreManager::maybeFinish() {
    if (etcReadyCount == _MoreEtcImgInfo::kCount && iconReadyCount >= kIconsShown &&
        static_cast<size_t>(iconReadyCount) == icons.size())
        package_install_check();
}

void MoreManager::package_install_check() {
    // Repeated from maybeFinish because this method is public and can be called directly.
    if (etcReadyCount != _MoreEtcImgInfo::kCount || iconReadyCount < kIconsShown ||
        static_cast<size_t>(iconReadyCount) != icons.size())
        return;
    // A picture that does not load is deleted, so the next run fetches it again.
    for (_MoreEtcImgInfo::Entry& entry : g_etcInfo.entries) {
        if (entry.image.empty()) return;
        if (!fileLoadsAsImage(entry.image)) {
            lge::log("more: %s does not load; deleted", entry.image.c_str());
            ::unlink(entry.image.c_str());
            entry.image.clear();
            entry.state = 0;
            return;
        }
    }
    // state changes its meaning in this loop: the stored flag is folded into allStored first, then
    // cleared so that 1 can stand for an installed game below. Swapping the two lines would make
    // allStored false for any non-empty list.
    bool allStored = true;
    for (_IconInfo& icon : icons) {
        allStored = allStored && icon.state == 1;
        icon.state = 0;
        if (icon.image.empty()) return;
        if (!fileLoadsAsImage(icon.image)) {
            lge::log("more: %s does not load; deleted", icon.image.c_str());
            ::unlink(icon.image.c_str());
            icon.image.clear();
            return;
        }
    }
    if (!allStored) return;
    for (const _MoreEtcImgInfo::Entry& entry : g_etcInfo.entries)
        if (entry.state != 1) return;
    // Matches the packages reported up to this moment; setPackagename itself only adds to the list
    // and marks no icon.
    for (const std::string& package : installedPackages) {
        for (_IconInfo& icon : icons)
            if (equalsIgnoringCase(icon.appId, package)) icon.state = 1;
    }
    catalogueReady = true;
    lge::log("more: catalogue ready, %zu games", icons.size());
}

// The first call uses up firstQuery even when the catalogue is not ready, so there is at most one
// draw for each connect_cdn. A rate of 10 passes on 0 to 9 out of 0 to 99; a rate of 0 never
// passes and 100 always does.
bool MoreManager::isMoreViewOk() {
    if (!firstQuery) return catalogueReady;
    firstQuery = false;
    if (noFirstShow || !catalogueReady) return false;
    std::srand(static_cast<unsigned>(GameClock::now()));
    return std::rand() % 100 < showRate;
}

// Draws without repeats: remaining holds the indices still free, and each pick is erased from it.
// With 15 icons the first pick is among 15 and the twelfth among 4. For decorations only the path
// is copied, not state.
void MoreManager::getIconlist(_IconInfo (&iconList)[kIconsShown], _MoreEtcImgInfo& etc) {
    if (!catalogueReady) return;
    for (int i = 0; i < _MoreEtcImgInfo::kCount; ++i)
        etc.entries[i].image = g_etcInfo.entries[i].image;
    std::srand(static_cast<unsigned>(GameClock::now()));
    std::vector<size_t> remaining(icons.size());
    for (size_t i = 0; i < remaining.size(); ++i) remaining[i] = i;
    for (int slot = 0; slot < kIconsShown && !remaining.empty(); ++slot) {
        const size_t pick = static_cast<size_t>(std::rand()) % remaining.size();
        iconList[slot] = icons[remaining[pick]];
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(pick));
    }
}

void MoreManager::setPackagename(const std::string& name) {
    installedPackages.push_back(name);
}
