#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace platform::automation {

enum class VariantType { Empty, Int16, Int32, Bool, Text };

/// The value type of automation calls: empty, a 16- or 32-bit signed integer, a boolean, or text.
/// Text is bytes, one per character, as everywhere in this system. A boolean is held the automation way,
/// as the 16-bit values 0 (false) and -1 (true).
class Variant {
public:
    Variant() = default;  // Empty.

    static Variant FromInt16(std::int16_t value) { return Variant(std::in_place_type<std::int16_t>, value); }
    static Variant FromInt32(std::int32_t value) { return Variant(std::in_place_type<std::int32_t>, value); }
    static Variant FromBool(bool value) {
        return Variant(std::in_place_type<BoolWord>, BoolWord{static_cast<std::int16_t>(value ? -1 : 0)});
    }
    static Variant FromText(std::string value) { return Variant(std::in_place_type<std::string>, std::move(value)); }

    // The alternatives are declared in the order of VariantType.
    VariantType Type() const { return static_cast<VariantType>(value_.index()); }
    bool IsEmpty() const { return Type() == VariantType::Empty; }

    /// Typed reads. Each gives the held value when the type matches and 0, false or the empty text otherwise;
    /// use ChangeType() to convert. Inline: every argument and result of a call by dispatch id is read so.
    std::int16_t Int16() const {
        const auto* value = std::get_if<std::int16_t>(&value_);
        return value ? *value : 0;
    }
    std::int32_t Int32() const {
        const auto* value = std::get_if<std::int32_t>(&value_);
        return value ? *value : 0;
    }
    bool Boolean() const { return StoredBoolWord() != 0; }
    const std::string& Text() const;

    /// The stored boolean word: 0 or -1.
    std::int16_t StoredBoolWord() const {
        const auto* value = std::get_if<BoolWord>(&value_);
        return value ? value->word : 0;
    }

    friend bool operator==(const Variant&, const Variant&) = default;

private:
    struct BoolWord {
        std::int16_t word = 0;
        friend bool operator==(BoolWord, BoolWord) = default;
    };
    template <typename T>
    Variant(std::in_place_type_t<T> type, T value) : value_(type, std::move(value)) {}

    std::variant<std::monostate, std::int16_t, std::int32_t, BoolWord, std::string> value_;
};

/// Automation-style conversion of a value to a declared type; no value when the conversion is impossible.
/// - Empty converts to 0, false and the empty text.
/// - A 32-bit value converts to 16 bits by narrowing (the low 16 bits are kept), as callers that pass a wider
///   integer than a member declares expect.
/// - Booleans convert to the integers 0 and -1 and to the texts "0" and "-1"; any non-zero integer is true.
/// - Text converts to an integer when it is a decimal number (leading and trailing blanks allowed) within
///   32 bits, narrowed as above for 16 bits; to a boolean from "True" / "False" (any case) or a number.
/// - Anything converts to Empty.
std::optional<Variant> ChangeType(const Variant& value, VariantType type);

/// The type's name for messages and type descriptions: "empty", "short", "long", "bool", "text".
const char* TypeName(VariantType type);

}  // namespace platform::automation
