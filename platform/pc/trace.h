#pragma once
// One JSON object a line for every adapter, keyboard, DOS and kit operation.
#include <concepts>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace morva {

// The program state shown with each ReadKey line.
struct TraceProbe {
    int cursor[3] = {0, 0, 0}; // line, column, topRow
    int reader[3] = {0, 0, 0}; // TopLine, LastTopLine, RingTop
};

class TraceLine {
  public:
    TraceLine(std::ostream* out, std::uint64_t frame, std::string_view op);
    TraceLine(const TraceLine&) = delete;
    TraceLine& operator=(const TraceLine&) = delete;
    ~TraceLine();

    template <std::integral T>
    requires(!std::same_as<T, bool>) TraceLine& Field(std::string_view name, T value) {
        return Number(name, static_cast<long long>(value));
    }
    TraceLine& Field(std::string_view name, bool value);
    TraceLine& Field(std::string_view name, std::string_view value);
    TraceLine& Field(std::string_view name, const int (&values)[3]);

  private:
    TraceLine& Number(std::string_view name, long long value);

    std::ostream* out_;
    std::string text_;
};

class Trace {
  public:
    void SetOutput(std::ostream* out) { out_ = out; }
    TraceLine Line(std::uint64_t frame, std::string_view op) { return {out_, frame, op}; }

  private:
    std::ostream* out_ = nullptr;
};

} // namespace morva
