// The desktop program: hosts the game the way the phone does and runs its frame loop.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "Autoplay.h"
#include "DesktopHost.h"
#include "DesktopLog.h"
#include "DesktopOptions.h"
#ifdef LG_HAVE_SDL
#include "SdlWindowHost.h"
#endif
#include "app/AppDelegate.h"
#include "app/ServerSettings.h"
#include "app/UThread.h"
#include "data/AppMgr.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/SaveWriter.h"
#include "engine/runtime/Director.h"

namespace {

constexpr double kFrameStep = 1.0 / 60.0;

std::string defaultSaveDir() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome) return std::string(dataHome) + "/lexigrove";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/lexigrove";
}

std::string absolutePath(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

bool isDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// An installed program's content stands beside it, in ../share/lexigrove (so an unpacked
// package runs from wherever it is); a program in the build tree uses the repository's.
std::string defaultDataDir() {
    char self[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length > 0) {
        std::string path(self, static_cast<size_t>(length));
        const size_t slash = path.rfind('/');
        if (slash != std::string::npos) {
            const std::string installed = path.substr(0, slash) + "/../share/lexigrove";
            if (isDirectory(installed)) return absolutePath(installed);
        }
    }
    return LG_DEFAULT_DATA_DIR;
}

int runHeadless(const DesktopOptions& options) {
    if (options.autoplayStages > 0) return runAutoplay(options);
    lge::Director* director = lge::Director::getInstance();
    const double limit = options.seconds.value_or(-1.0);
    double elapsed = 0;
    while (!director->isEnded() && (limit < 0 || elapsed + 1e-9 < limit)) {
        // Frames run as fast as they can, except while a loader thread works: its work takes
        // real time, as on the phone, so game time must not run ahead of it.
        // The same holds for the network: the catalogue arrives in real time.
        if (UThread::runningCount() > 0 || lge::HttpClient::getInstance().pendingCount() > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(kFrameStep));
        director->mainLoop(kFrameStep);
        elapsed += kFrameStep;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const char* lang = std::getenv("LANG");
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    ParseResult parsed =
        parseDesktopOptions(arguments, lang ? lang : "", defaultDataDir(), defaultSaveDir());
    if (parsed.showHelp) {
        std::fputs(desktopUsage().c_str(), stdout);
        return 0;
    }
    if (!parsed.ok) {
        std::fprintf(stderr, "lexigrove: %s\n", parsed.error.c_str());
        return 2;
    }
    const DesktopOptions& options = parsed.options;
    if (!isDirectory(options.dataDir)) {
        std::fprintf(stderr, "lexigrove: content folder '%s' not found\n", options.dataDir.c_str());
        return 2;
    }
    if (!lge::FileUtils::createDirectories(options.saveDir)) {
        std::fprintf(stderr, "lexigrove: cannot create the save folder '%s'\n",
                     options.saveDir.c_str());
        return 2;
    }
    // Without this check a read-only folder would play on and keep none of the progress.
    if (!lge::FileUtils::canWriteIn(options.saveDir)) {
        std::fprintf(stderr, "lexigrove: cannot write in the save folder '%s'\n",
                     options.saveDir.c_str());
        return 2;
    }
    // From here on the diagnostic lines go to the log file in the save folder.
    DesktopLog logFile(options.saveDir, options.verbose);

    // Absolute roots: names below them must not depend on the working folder.
    lge::FileUtils::getInstance().setDataRoot(absolutePath(options.dataDir));
    lge::log("lexigrove: content in %s, saves in %s", absolutePath(options.dataDir).c_str(),
             absolutePath(options.saveDir).c_str());
    lge::FileUtils::getInstance().setWritablePath(absolutePath(options.saveDir));

    if (!options.contentServer.empty()) ServerSettings::setContentServer(options.contentServer);
    if (!options.policySite.empty()) ServerSettings::setPolicySite(options.policySite);
    if (!options.gdprServer.empty()) ServerSettings::setGdprServer(options.gdprServer);

    DesktopHost host(options);
    host.reportDeviceAtLaunch();
    // After the app-wide state exists: making it seeds the generator from the clock.
    if (options.seed) AppMgr::srand(*options.seed);

    AppDelegate app;
#ifdef LG_HAVE_SDL
    // A window unless --headless; off-screen drawing for screenshots; else the null renderer.
    SdlWindowHost display(options, app);
    const bool windowed = display.open() == SdlWindowHost::Mode::Window;
    app.applicationDidFinishLaunching();
    int status = 0;
    if (!windowed) {
        status = runHeadless(options);
    } else if (options.autoplayStages > 0) {
        // The bot plays the same 1/60 s frames as headless, shown at their real pace.
        status = runAutoplay(options, [&display] { return display.afterBotFrame(); });
    } else {
        status = display.runWindow();
    }
    display.finish();
#else
    if (!options.headless) DesktopLog::notice("lexigrove: built without SDL, running headless");
    app.applicationDidFinishLaunching();
    const int status = runHeadless(options);
#endif
    // Leaving the screen, the phone's Java side takes the save up to the cloud.
    host.goToBackground();
    lge::Director::getInstance()->reset();
    lge::SaveWriter::getInstance().flush();  // the last saves are on disk before we exit
    return status;
}
