// GameFixture: the game's scenes on the fixture content with a recording Java side, the set-up
// the menu and the play tests share.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "data/AppMgr.h"
#include "data/StageSolver.h"
#include "engine/platform/InProcessHost.h"
#include "engine/platform/Jni.h"
#include "engine/scene/Scene.h"
#include "tests/support/SceneHarness.h"

namespace lgtest {

// A harness on the fixture content, a Java side that answers every call with its default and
// records it, the random generator seeded, English as puzzle and screen language with its word
// database loaded, the tutorial done and the terms agreed to.
class GameFixture : public ::testing::Test {
  protected:
    static constexpr unsigned kSeed = 7;

    void SetUp() override {
        host = std::make_shared<lge::InProcessHost>();
        host->setPermissive(true);
        lge::Jni::setBackend(host);
        AppMgr* app = AppMgr::sharedAppMgr();
        AppMgr::srand(kSeed);
        app->languageIndex = StageSolver::kEnglishLanguageId;
        app->uiLanguage = StageSolver::kEnglishLanguageId;
        app->tutorial = true;
        app->agree_kr = true;
        app->getStageSolver()->loadLanguageDb(StageSolver::kEnglishLanguageId);
    }

    // The running scene's layer of type T (none during a transition's first frame).
    template <typename T>
    T* layerOf() const {
        lge::Scene* running = harness.scene();
        if (!running) return nullptr;
        for (lge::Node* child : running->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }

    // How many requests with the event id `id` (their first argument) went to the Java side.
    size_t callsWithId(int id) const {
        size_t n = 0;
        for (const lge::JniCall& call : host->calls())
            if (!call.args.empty() && call.args[0].asInt(-1) == id) ++n;
        return n;
    }

    // Made first and gone last: it resets the engine and the game's singletons both ways.
    SceneHarness harness;
    std::shared_ptr<lge::InProcessHost> host;
};

}  // namespace lgtest
