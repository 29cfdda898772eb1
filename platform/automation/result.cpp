/*
 * Turns the result codes of result.h into text for people: a private table of English names keyed
 * by code, and a public function that pairs that name with the code's hex form.
 */
#include "platform/automation/result.h"

#include <cstdio>

namespace platform::automation {

namespace {

const char* ResultName(HResult result) {
    switch (result) {
        case kOk: return "success";
        case kFalse: return "success (false)";
        case kFail: return "unspecified failure";
        case kNotImplemented: return "not implemented";
        case kInvalidArgument: return "invalid argument";
        case kNoAggregation: return "class does not support aggregation";
        case kClassNotAvailable: return "class not served by this module";
        case kClassNotRegistered: return "class not registered";
        case kModuleNotFound: return "module could not be loaded";
        case kErrorInModule: return "module lacks a required entry point";
        case kTypeLibraryNotRegistered: return "type library not registered";
        case kMemberNotFound: return "member not found";
        case kTypeMismatch: return "type mismatch";
        case kBadParamCount: return "wrong number of arguments";
        case kSelfRegTypeLibrary: return "type library could not be registered";
        case kSelfRegClass: return "class could not be registered";
        default: return "unknown result";
    }
}

}  // namespace

// The code is printed through an unsigned cast so a failure shows its bit pattern: kFail gives
// "unspecified failure (0x80004005)" and kFalse gives "success (false) (0x00000001)". Codes
// missing from the table read "unknown result". Ten hex characters plus the terminator fit the
// 16-byte buffer.
std::string DescribeResult(HResult result) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(result));
    return std::string(ResultName(result)) + " (" + code + ")";
}

}  // namespace platform::automation
