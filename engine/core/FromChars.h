#pragma once
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace engine {

// std::from_chars for every arithmetic type. The web toolchain's standard library (libc++ 13)
// parses only whole numbers; there floating-point text goes through strtod on a copy, which
// reads the same "C" locale forms (no leading '+', no blanks: the caller checks the rest).
template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    return std::from_chars(first, last, value);
#else
    if constexpr (std::is_integral_v<T>) {
        return std::from_chars(first, last, value);
    } else {
        const std::string text(first, last);
        if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])))
            return {first, std::errc::invalid_argument};
        char* end = nullptr;
        errno = 0;
        const long double parsed = std::strtold(text.c_str(), &end);
        const auto used = end - text.c_str();
        if (used == 0) return {first, std::errc::invalid_argument};
        if (errno == ERANGE) return {first + used, std::errc::result_out_of_range};
        value = static_cast<T>(parsed);
        return {first + used, std::errc()};
    }
#endif
}

}  // namespace engine
