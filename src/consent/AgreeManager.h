// AgreeManager: decides at launch whether the agreement screen is needed.
#pragma once

#include "engine/core/Ref.h"

// Decides at launch whether the terms-and-privacy agreement screen is needed.
//
// Until the agreement screen is built this answers as it does on a device whose language is
// not Korean: never needed.
class AgreeManager : public lge::Ref {
  public:
    static AgreeManager* getInstance();
    static void closeInstance();

    bool is_AgreeSceneView();

  private:
    AgreeManager() = default;
    static AgreeManager* m_Instance;
};
