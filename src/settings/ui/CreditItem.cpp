/*
 * Turns the credits JSON into a list of entries and a list of error texts. Load reads the content
 * file and hands its text to Parse; a failed read comes back as a list with no items and the
 * read's error. Parse skips a bad entry and carries on, so items and errors can both be filled.
 */
#include "settings/ui/CreditItem.h"

#include <nlohmann/json.hpp>

#include "base/EnumNames.h"
#include "shell/ContentFile.h"

namespace arvolt {

CreditItem::List CreditItem::Parse(std::string_view json, std::string_view fileName) {
    List list;
    const std::string file(fileName);
    // The last argument turns parse exceptions off: malformed text gives a discarded value, which
    // the next check reports.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("credits") || !root["credits"].is_array()) {
        list.errors.push_back(file + ": expected an object with the array \"credits\"");
        return list;
    }
    const nlohmann::json& entries = root["credits"];
    for (size_t i = 0; i < entries.size(); ++i) {
        const nlohmann::json& e = entries[i];
        // The index is the zero-based place in the file and counts skipped entries, so it can
        // differ from the index in items.
        const std::string where = file + ": credits[" + std::to_string(i) + "]";
        if (!e.is_object()) {
            list.errors.push_back(where + ": expected an object");
            continue;
        }
        CreditItem item;
        item.icon = e.value("icon", "");
        item.subject = e.value("subject", "");
        item.link = e.value("link", "");
        const std::string typeName = e.value("type", "");
        const auto type = EnumNames::Parse<CreditType>(TYPE_NAMES, typeName);
        if (!type) {
            list.errors.push_back(where + ".type: unknown type \"" + typeName + "\"");
            continue;
        }
        item.type = *type;
        list.items.push_back(std::move(item));
    }
    return list;
}

CreditItem::List CreditItem::Load() {
    const ContentFile file = ContentFile::Read(FILE_NAME);
    if (!file.text) {
        List list;
        list.errors.push_back(file.error);
        return list;
    }
    return Parse(*file.text);
}

}  // namespace arvolt
