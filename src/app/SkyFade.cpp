// The scene change that fades through the sky colour.
#include "app/SkyFade.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/Transition.h"

void fadeThroughSky(lge::Scene* next, float seconds) {
    lge::Director::getInstance()->replaceScene(
        lge::TransitionFade::create(seconds, next, kSkyColor));
}
