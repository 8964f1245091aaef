// The kinds of failure that the storage layer names in its log lines.
#pragma once

#include <string_view>

namespace halvorn::storage {

enum class ErrorKind {
    FormatError = 0,        // a text that is not a number of the asked kind
    OverflowError = 1,      // a number outside the asked range
    NullValueError = 2,     // a JSON null where a value was needed
    InvalidCastError = 3,   // a value of the wrong kind for the conversion
    JsonParseError = 4,     // a text that is not JSON
    JsonEncodingError = 5,  // a value that cannot be written as JSON
    IOError = 6,            // a file or folder could not be read or written
};

constexpr std::string_view errorKindName(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::FormatError: return "FormatError";
        case ErrorKind::OverflowError: return "OverflowError";
        case ErrorKind::NullValueError: return "NullValueError";
        case ErrorKind::InvalidCastError: return "InvalidCastError";
        case ErrorKind::JsonParseError: return "JsonParseError";
        case ErrorKind::JsonEncodingError: return "JsonEncodingError";
        case ErrorKind::IOError: return "IOError";
    }
    return "UnknownError";
}

}  // namespace halvorn::storage
