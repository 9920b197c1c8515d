#include "tests/support/test_machine.h"

#include <stdexcept>
#include <string>

#include "platform/pc/key_codes.h"

namespace morva::testing {

Keystroke Key(std::string_view name) {
    auto key = KeystrokeForName(name);
    if (!key) throw std::invalid_argument("no key named " + std::string(name));
    return *key;
}

std::string TraceEntry::Field(std::string_view name) const {
    const std::string key = "\"" + std::string(name) + "\":";
    const std::size_t at = json.find(key);
    if (at == std::string::npos) return {};
    std::size_t start = at + key.size();
    std::size_t end = start;
    if (json[start] == '"') {
        end = json.find('"', start + 1);
        return json.substr(start + 1, end - start - 1);
    }
    if (json[start] == '[') return json.substr(start, json.find(']', start) - start + 1);
    while (end < json.size() && json[end] != ',' && json[end] != '}')
        ++end;
    return json.substr(start, end - start);
}

std::vector<TraceEntry> ParseTrace(const std::string& text) {
    std::vector<TraceEntry> entries;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        TraceEntry entry;
        entry.json = text.substr(begin, end - begin);
        entry.op = entry.Field("op");
        entries.push_back(std::move(entry));
        begin = end + 1;
    }
    return entries;
}

std::vector<std::string> TraceOps(const std::vector<TraceEntry>& entries) {
    std::vector<std::string> ops;
    for (const auto& e : entries)
        ops.push_back(e.op);
    return ops;
}

} // namespace morva::testing
