# Every outside library, found once here. scripts/deps installs them on Debian 12.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(glm REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
# Desktop notification bubbles (the local reminders).
pkg_check_modules(LIBNOTIFY REQUIRED IMPORTED_TARGET libnotify)
find_package(OpenGL REQUIRED)
# cpp-httplib: the real local servers of the HTTP tests and the developer server in tools/.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
# FFmpeg's libraries decode the cross-promotion videos (engine/media).
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libavutil)
include(GoogleTest)

# Recast/Detour ship no CMake package on Debian 12: plain headers and libraries.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation recast REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
add_library(iconrush_recast INTERFACE)
target_include_directories(iconrush_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(iconrush_recast INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})

add_library(iconrush_bullet INTERFACE)
target_link_libraries(iconrush_bullet INTERFACE PkgConfig::BULLET)

# Dear ImGui: Debian ships the sources' objects as libimgui with headers under /usr/include/imgui.
find_path(IMGUI_INCLUDE_DIR imgui.h PATH_SUFFIXES imgui REQUIRED)
find_library(IMGUI_LIB imgui REQUIRED)
# stb (libstb-dev): pictures, Ogg Vorbis, and the font rasteriser Debian's ImGui is built against.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
add_library(iconrush_imgui INTERFACE)
target_include_directories(iconrush_imgui SYSTEM INTERFACE ${IMGUI_INCLUDE_DIR})
target_link_libraries(iconrush_imgui INTERFACE ${IMGUI_LIB} PkgConfig::STB PkgConfig::SDL2 OpenGL::GL ${CMAKE_DL_LIBS})

# The sound synthesiser's encoder and loudness meter (content tools only).
if(ICONRUSH_TOOLS)
  pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
  pkg_check_modules(EBUR128 REQUIRED IMPORTED_TARGET libebur128)
endif()

# SDL for the test programs that call it themselves: its headers and libraries without its
# compile flags (-D_REENTRANT, which glibc ignores), so they keep the shared precompiled header.
add_library(iconrush_test_sdl INTERFACE)
target_include_directories(iconrush_test_sdl SYSTEM INTERFACE ${SDL2_INCLUDE_DIRS})
target_link_libraries(iconrush_test_sdl INTERFACE ${SDL2_LINK_LIBRARIES})
