// Writes the analytics event documents with RapidJSON, so escaping follows the library.
#include "bridge/AnalyticsDocument.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

// Turns an event number and its texts into a compact JSON string. build and nameOnly look the
// number up in this table through eventName and return an empty string when it is outside; heron
// skips the table and writes any number as given. Each call has its own buffer and writer, so
// nothing carries over between calls. The names must stay in the order of fbeventType, whose
// values are the indexes.
constexpr const char* kEventNames[fbeventType_Count] = {
    "StageEnter",
    "StageResult",
    "StageItemUse",
    "MiniItemUse",
    "Banner_Impression",
    "Interstitial_Impression",
    "Middle_Impression",
    "Rewarded_Complete",
    "custom_ad_impression",
    "custom_ad_click",
    "paid_ad_impression",
    "Stage1",
    "Stage10",
    "Stage25",
    "Stage50",
    "Stage75",
    "Stage100",
};
// Indexed by the value of HintItem, so both must keep the same order.
constexpr const char* kItemNames[] = {"Hint_Gold", "Hint_AD", "Hint_Continue"};
// Must match the number of names above: itemOf accepts digits below this count, and build uses the
// result as an index unchecked.
constexpr int kItemCount = 3;

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void writeString(Writer& writer, const std::string& text) {
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

// The fallback is static so that the returned reference stays valid after the call.
const std::string& textAt(const std::vector<std::string>& texts, size_t k) {
    static const std::string empty;
    return k < texts.size() ? texts[k] : empty;
}

// The item number of a first text "0", "1" or "2"; -1 otherwise.
int itemOf(const std::string& text) {
    if (text.size() != 1 || text[0] < '0' || text[0] >= '0' + kItemCount) return -1;
    return text[0] - '0';
}

}  // namespace

const char* AnalyticsDocument::eventName(int type) {
    return type >= 0 && type < fbeventType_Count ? kEventNames[type] : nullptr;
}

std::string AnalyticsDocument::build(int type, const std::vector<std::string>& texts) {
    const char* name = eventName(type);
    if (!name) return {};
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writer.Key("eventName");
    writer.String(name);
    if (type == fbeventType_StageEnter || type == fbeventType_StageResult) {
        writer.Key(type == fbeventType_StageEnter ? "StageNo" : "StageSuccess");
        writeString(writer, textAt(texts, 0));
    } else if (type == fbeventType_StageItemUse) {
        // For texts "1" and "3" the item is 1 and the member added is "Hint_AD":"3". A first text
        // of "7" or "01" gives -1, and the document holds the event name alone.
        const int item = itemOf(textAt(texts, 0));
        if (item >= 0) {
            writer.Key(kItemNames[item]);
            writeString(writer, textAt(texts, 1));
        }
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string AnalyticsDocument::nameOnly(int type) {
    const char* name = eventName(type);
    if (!name) return {};
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writer.Key("eventName");
    writer.String(name);
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

// An unknown type is not refused: type 99 without texts gives {"eventType":99,"param":[]}.
std::string AnalyticsDocument::heron(int type, const std::vector<std::string>& texts) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writer.Key("eventType");
    writer.Int(type);
    writer.Key("param");
    writer.StartArray();
    for (const std::string& text : texts) writeString(writer, text);
    writer.EndArray();
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

// The inverse of itemOf: Continue becomes "2", which build maps back to "Hint_Continue".
std::string AnalyticsDocument::itemText(HintItem item) {
    return std::to_string(static_cast<int>(item));
}
