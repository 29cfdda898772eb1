/*
 * Converts variants between their declared types. Private helpers read any value as an integer or
 * a boolean, trimming and parsing text, and ChangeType builds the target variant from their
 * answers. The file also holds the non-inline text reader and the type names used in messages.
 */
#include "platform/automation/variant.h"

#include <strings.h>
#include <charconv>

namespace platform::automation {

const std::string& Variant::Text() const {
    // A function-local static lets a non-text variant still return a reference that outlives the
    // call.
    static const std::string kEmpty;
    const auto* value = std::get_if<std::string>(&value_);
    return value ? *value : kEmpty;
}

namespace {

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Accepts an optional '+', which from_chars would reject, and requires the whole trimmed text to
// be consumed. " 42 " gives 42, while "", "4x" and "99999999999" (outside 32 bits) give nothing.
std::optional<std::int32_t> ParseDecimal(std::string_view text) {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The integer a value stands for, when it stands for one.
std::optional<std::int32_t> IntegerOf(const Variant& value) {
    switch (value.Type()) {
        case VariantType::Empty: return 0;
        case VariantType::Int16: return value.Int16();
        case VariantType::Int32: return value.Int32();
        case VariantType::Bool: return value.StoredBoolWord();
        case VariantType::Text: return ParseDecimal(value.Text());
    }
    // Reached only for a value outside the enumerators, since every listed case returns.
    return std::nullopt;
}

std::optional<bool> BooleanOf(const Variant& value) {
    if (value.Type() == VariantType::Text) {
        const std::string_view text = TrimBlanks(value.Text());
        // Words are checked before numbers so "True" and "FALSE" convert. Other text falls through
        // to parsing, where "2" is true and "0" is false.
        if (text.size() == 4 && strncasecmp(text.data(), "true", 4) == 0) return true;
        if (text.size() == 5 && strncasecmp(text.data(), "false", 5) == 0) return false;
    }
    const auto integer = IntegerOf(value);
    if (!integer) return std::nullopt;
    return *integer != 0;
}

}  // namespace

std::optional<Variant> ChangeType(const Variant& value, VariantType type) {
    if (value.Type() == type) return value;
    switch (type) {
        case VariantType::Empty: return Variant();
        case VariantType::Int16:
            // Narrowing keeps the low 16 bits: 70000 becomes 4464, and a stored boolean -1 stays
            // -1.
            if (const auto integer = IntegerOf(value)) return Variant::FromInt16(static_cast<std::int16_t>(*integer));
            return std::nullopt;
        case VariantType::Int32:
            if (const auto integer = IntegerOf(value)) return Variant::FromInt32(*integer);
            return std::nullopt;
        case VariantType::Bool:
            if (const auto boolean = BooleanOf(value)) return Variant::FromBool(*boolean);
            return std::nullopt;
        case VariantType::Text:
            if (value.IsEmpty()) return Variant::FromText("");
            // The same-type return has already handled text, so the source here is an integer or a
            // boolean, and true prints as "-1".
            return Variant::FromText(std::to_string(*IntegerOf(value)));
    }
    return std::nullopt;
}

const char* TypeName(VariantType type) {
    switch (type) {
        case VariantType::Empty: return "empty";
        case VariantType::Int16: return "short";
        case VariantType::Int32: return "long";
        case VariantType::Bool: return "bool";
        case VariantType::Text: return "text";
    }
    return "?";
}

}  // namespace platform::automation
