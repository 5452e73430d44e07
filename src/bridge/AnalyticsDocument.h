// The analytics events the game reports and the compact JSON documents that carry them.
#pragma once

#include <string>
#include <vector>

// Every event the game can report; the value indexes the name table and is what the callers
// pass, so an event id is written nowhere else.
enum fbeventType : int {
    fbeventType_StageEnter = 0,
    fbeventType_StageResult = 1,
    fbeventType_StageItemUse = 2,
    fbeventType_MiniItemUse = 3,
    fbeventType_BannerImpression = 4,
    fbeventType_InterstitialImpression = 5,
    fbeventType_MiddleImpression = 6,
    fbeventType_RewardedComplete = 7,
    fbeventType_CustomAdImpression = 8,
    fbeventType_CustomAdClick = 9,
    fbeventType_PaidAdImpression = 10,
    fbeventType_Stage1 = 11,
    fbeventType_Stage10 = 12,
    fbeventType_Stage25 = 13,
    fbeventType_Stage50 = 14,
    fbeventType_Stage75 = 15,
    fbeventType_Stage100 = 16,
    fbeventType_Count = 17,
};

// What a "StageItemUse" event names as its item (its first text, as a decimal number).
enum class HintItem : int { Gold = 0, Ad = 1, Continue = 2 };

// The generic event form's own enumeration; the game sends none of its values yet.
enum fbeventType_ProjectHeron : int {};

// Builds the documents; pure functions, no sending.
class AnalyticsDocument {
  public:
    // Name of an event, or nullptr for a value outside the table.
    static const char* eventName(int type);
    // {"eventName":…} plus the one parameter of events 0 to 2 taken from `texts` ("StageNo" or
    // "StageSuccess" = first text; for item use the member named by the first text's item
    // holds the second text). Written compactly, strings escaped as JSON requires. Empty for
    // an unknown type. Missing texts read as empty; an unknown item adds no member.
    static std::string build(int type, const std::vector<std::string>& texts);
    // {"eventName":…} alone, for the events that carry no parameter.
    static std::string nameOnly(int type);
    // {"eventType":type,"param":[texts…]}, the generic form.
    static std::string heron(int type, const std::vector<std::string>& texts);
    // The decimal text of a hint item, as the item-use event expects it.
    static std::string itemText(HintItem item);
};
