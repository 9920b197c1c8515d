#pragma once
// A std::ostream over a C stream, for the trace: whatever the C stream's writes
// refuse (a full disk, a closed pipe) sets the ostream's badbit and keeps the reason.
#include <cerrno>
#include <cstdio>
#include <ostream>
#include <streambuf>

namespace morva {

class StdioBuffer final : public std::streambuf {
  public:
    explicit StdioBuffer(std::FILE* file) : file_(file) {}
    // The errno of the first write that failed, 0 while none has.
    int Failure() const { return failure_; }

  protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char byte = traits_type::to_char_type(c);
        return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
    }
    std::streamsize xsputn(const char* bytes, std::streamsize count) override {
        if (failure_ != 0 || file_ == nullptr) return 0;
        errno = 0;
        const std::size_t written = std::fwrite(bytes, 1, static_cast<std::size_t>(count), file_);
        if (written != static_cast<std::size_t>(count)) failure_ = errno != 0 ? errno : EIO;
        return static_cast<std::streamsize>(written);
    }
    int sync() override {
        if (failure_ == 0 && file_ != nullptr && std::fflush(file_) != 0)
            failure_ = errno != 0 ? errno : EIO;
        return failure_ == 0 ? 0 : -1;
    }

  private:
    std::FILE* file_;
    int failure_ = 0;
};

} // namespace morva
