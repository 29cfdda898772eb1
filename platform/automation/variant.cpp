#include "platform/automation/variant.h"

#include <strings.h>
#include <charconv>

namespace platform::automation {

const std::string& Variant::text() const {
    static const std::string kEmpty;
    const auto* value = std::get_if<std::string>(&value_);
    return value ? *value : kEmpty;
}

namespace {

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::optional<std::int32_t> parseDecimal(std::string_view text) {
    text = trimBlanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The integer a value stands for, when it stands for one.
std::optional<std::int32_t> integerOf(const Variant& value) {
    switch (value.type()) {
        case VariantType::Empty: return 0;
        case VariantType::Int16: return value.int16();
        case VariantType::Int32: return value.int32();
        case VariantType::Bool: return value.boolWord();
        case VariantType::Text: return parseDecimal(value.text());
    }
    return std::nullopt;
}

std::optional<bool> booleanOf(const Variant& value) {
    if (value.type() == VariantType::Text) {
        const std::string_view text = trimBlanks(value.text());
        if (text.size() == 4 && strncasecmp(text.data(), "true", 4) == 0) return true;
        if (text.size() == 5 && strncasecmp(text.data(), "false", 5) == 0) return false;
    }
    const auto integer = integerOf(value);
    if (!integer) return std::nullopt;
    return *integer != 0;
}

}  // namespace

std::optional<Variant> changeType(const Variant& value, VariantType type) {
    if (value.type() == type) return value;
    switch (type) {
        case VariantType::Empty: return Variant();
        case VariantType::Int16:
            if (const auto integer = integerOf(value)) return Variant::fromInt16(static_cast<std::int16_t>(*integer));
            return std::nullopt;
        case VariantType::Int32:
            if (const auto integer = integerOf(value)) return Variant::fromInt32(*integer);
            return std::nullopt;
        case VariantType::Bool:
            if (const auto boolean = booleanOf(value)) return Variant::fromBool(*boolean);
            return std::nullopt;
        case VariantType::Text:
            if (value.isEmpty()) return Variant::fromText("");
            return Variant::fromText(std::to_string(*integerOf(value)));
    }
    return std::nullopt;
}

const char* typeName(VariantType type) {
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
