#pragma once

#include <cstdint>
#include <string>

namespace platform::automation {

/// Outcome of every call across a component boundary. Zero and positive values succeed; negative values are
/// failures. The numbers are the conventional ones of in-process component servers, so that hosts written
/// against those conventions read the same codes.
using HResult = std::int32_t;

inline constexpr HResult kOk = 0;
inline constexpr HResult kFalse = 1;  // Success with a "no" answer, e.g. a module that cannot unload yet.

inline constexpr HResult kFail = static_cast<HResult>(0x80004005u);
inline constexpr HResult kNotImplemented = static_cast<HResult>(0x80004001u);  // e.g. a verb the object lacks
inline constexpr HResult kInvalidArgument = static_cast<HResult>(0x80070057u);
inline constexpr HResult kNoAggregation = static_cast<HResult>(0x80040110u);
inline constexpr HResult kClassNotAvailable = static_cast<HResult>(0x80040111u);   // module does not serve it
inline constexpr HResult kClassNotRegistered = static_cast<HResult>(0x80040154u);  // unknown ProgID or class
inline constexpr HResult kModuleNotFound = static_cast<HResult>(0x800401F8u);      // the file cannot be loaded
inline constexpr HResult kErrorInModule = static_cast<HResult>(0x800401F9u);       // an entry point is missing
inline constexpr HResult kTypeLibraryNotRegistered = static_cast<HResult>(0x8002801Du);

inline constexpr HResult kMemberNotFound = static_cast<HResult>(0x80020003u);
inline constexpr HResult kTypeMismatch = static_cast<HResult>(0x80020005u);
inline constexpr HResult kBadParamCount = static_cast<HResult>(0x8002000Eu);

inline constexpr HResult kSelfRegTypeLibrary = static_cast<HResult>(0x80040200u);
inline constexpr HResult kSelfRegClass = static_cast<HResult>(0x80040201u);

inline constexpr bool Succeeded(HResult result) {
    return result >= 0;
}
inline constexpr bool Failed(HResult result) {
    return result < 0;
}

/// A short English description of a code, with its number in hex, for messages to people.
std::string DescribeResult(HResult result);

}  // namespace platform::automation
