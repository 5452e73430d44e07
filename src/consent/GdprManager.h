// GdprManager: decides from the device country whether GDPR consent is asked.
#pragma once

#include "engine/core/Ref.h"

// Decides from the device country whether GDPR consent must be asked at start-up.
//
// Until the consent dialog is built this answers as it does for a device outside the EU list:
// consent is never asked.
class GdprManager : public lge::Ref {
  public:
    static GdprManager* getInstance();
    static void purgeGdprManager();

    bool checkGdprOn();
    // The consent scene must come first (the dialog or the IP check is pending).
    bool mustShowConsentScene() const { return showPopup || ipCheckPending; }

    bool isEu = false;
    bool countryUnknown = true;
    bool consentActive = false;
    bool showPopup = false;
    bool ipCheckPending = false;
    bool ipCheckTimedOut = false;
    float ipCheckElapsed = 0;

  private:
    GdprManager() = default;
    static GdprManager* instance_;
};
