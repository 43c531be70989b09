#pragma once
// The one error of the record codec: what was expected, and where in the stream.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace vornix::records {

class RecordError : public std::runtime_error {
public:
    // offset is the byte position in the stream, or npos when the error is not about a position
    // (a record of the wrong class, a graph the writer cannot write).
    static constexpr size_t npos = static_cast<size_t>(-1);
    RecordError(size_t offset, const std::string& what)
        : std::runtime_error(offset == npos ? what
                                            : "at offset " + std::to_string(offset) + ": " + what),
          offset_(offset) {}
    explicit RecordError(const std::string& what) : RecordError(npos, what) {}
    size_t Offset() const { return offset_; }

private:
    size_t offset_;
};

}  // namespace vornix::records
