#pragma once

#include <string>
#include <string_view>

namespace app {

/// The stored form of a password: each byte becomes two letters from "F" to "U", its high four bits plus
/// 70, then its low four bits plus 70. "abc" becomes "LGLHLI"; the empty password stays empty.
std::string ScramblePassword(std::string_view password);

/// Reverses `ScramblePassword` pair by pair. The loop runs at least once and fills a missing first letter
/// with "F" and a missing second one with "G": the empty text gives the one character with code 1, and an
/// odd length gives a last character whose low four bits are 1. Letters outside "F".."U" (a hand-edited
/// settings file) keep only the low eight bits of their value instead of failing.
std::string UnscramblePassword(std::string_view stored);

}  // namespace app
