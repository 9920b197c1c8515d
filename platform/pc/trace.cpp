#include "platform/pc/trace.h"

#include <cstdio>

namespace morva {

namespace {
void AppendJsonString(std::string& text, std::string_view value) {
    text += '"';
    for (char c : value) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            text += escaped;
        } else {
            text += c;
        }
    }
    text += '"';
}
} // namespace

TraceLine::TraceLine(std::ostream* out, std::uint64_t frame, std::string_view op) : out_(out) {
    if (!out_) return;
    text_ = "{\"frame\":" + std::to_string(frame) + ",\"op\":";
    AppendJsonString(text_, op);
}

TraceLine::~TraceLine() {
    if (!out_) return;
    text_ += "}\n";
    *out_ << text_;
}

TraceLine& TraceLine::Number(std::string_view name, long long value) {
    if (!out_) return *this;
    text_ += ',';
    AppendJsonString(text_, name);
    text_ += ':' + std::to_string(value);
    return *this;
}

TraceLine& TraceLine::Field(std::string_view name, bool value) {
    if (!out_) return *this;
    text_ += ',';
    AppendJsonString(text_, name);
    text_ += value ? ":true" : ":false";
    return *this;
}

TraceLine& TraceLine::Field(std::string_view name, std::string_view value) {
    if (!out_) return *this;
    text_ += ',';
    AppendJsonString(text_, name);
    text_ += ':';
    AppendJsonString(text_, value);
    return *this;
}

TraceLine& TraceLine::Field(std::string_view name, const int (&values)[3]) {
    if (!out_) return *this;
    text_ += ',';
    AppendJsonString(text_, name);
    text_ += ":[" + std::to_string(values[0]) + ',' + std::to_string(values[1]) + ',' +
             std::to_string(values[2]) + ']';
    return *this;
}

} // namespace morva
