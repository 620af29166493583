#pragma once
#include <cstdint>

#include "framework/EnumTraits.h"

// What a promoted app's creative is; its name goes into the store link's tracking suffix.
enum class CreativeType : std::int32_t { Image = 0, Gif = 1, Video = 2 };

template <>
struct EnumTraits<CreativeType> {
    static constexpr std::string_view typeName = "CreativeType";
    static constexpr std::array<EnumMember<CreativeType>, 3> members{{
        {CreativeType::Image, "Image"},
        {CreativeType::Gif, "Gif"},
        {CreativeType::Video, "Video"},
    }};
};
