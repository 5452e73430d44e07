// MoreManager: the cross-promotion catalogue.
#pragma once

#include "engine/core/Ref.h"

// The cross-promotion catalogue. Until the catalogue download is built there is never a
// catalogue on disk, so the screen is never shown.
class MoreManager : public lge::Ref {
  public:
    static MoreManager* getInstance();
    static void purgeMoreManager();

    bool isMoreViewOk();

    bool firstQuery = true;

  private:
    MoreManager() = default;
    static MoreManager* instance_;
};
