// A plain scene that shows its name, for screens that are not built yet.
#pragma once

#include <string>

#include "engine/scene/Scene.h"

// A plain scene that shows its name, for screens that are not built yet. Its layer is named
// `name` so tests and logs can tell which screen the game is on.
lge::Scene* makePlaceholderScene(const std::string& name, const std::string& caption);
