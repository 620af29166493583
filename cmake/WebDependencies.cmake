# The web version's libraries (emscripten): built by scripts/weblibs from Debian's source
# packages into a cache folder outside the clone, and named here by the same targets the desktop
# build finds on the system, so every folder's CMakeLists.txt stays as it is. What the browser
# does itself has no library: HTTP is the browser's fetch (engine/net), OpenGL is WebGL 2, and
# the desktop-only libraries (curl, FFmpeg, libnotify) have none.
if(NOT ICONRUSH_WEB_PREFIX)
  message(FATAL_ERROR "ICONRUSH_WEB_PREFIX: the folder scripts/weblibs built the libraries into")
endif()
set(web ${ICONRUSH_WEB_PREFIX})

function(iconrush_web_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  list(TRANSFORM ARG_LIBS PREPEND ${web}/lib/lib)
  list(TRANSFORM ARG_LIBS APPEND .a)
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARG_LIBS};${ARG_OPTIONS}"
                                           INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}")
endfunction()

find_package(Threads REQUIRED)
iconrush_web_library(glm::glm INCLUDES ${web}/include)
iconrush_web_library(nlohmann_json::nlohmann_json INCLUDES ${web}/include)
iconrush_web_library(SQLite::SQLite3 LIBS sqlite3 INCLUDES ${web}/include)
iconrush_web_library(OpenSSL::Crypto LIBS crypto INCLUDES ${web}/include)
iconrush_web_library(PkgConfig::SDL2 LIBS SDL2 INCLUDES ${web}/include/SDL2 ${web}/include)
iconrush_web_library(PkgConfig::SDL2_MIXER LIBS SDL2_mixer INCLUDES ${web}/include/SDL2)
iconrush_web_library(PkgConfig::STB LIBS stb INCLUDES ${web}/include/stb)
iconrush_web_library(TinyGLTF::TinyGLTF LIBS tinygltf INCLUDES ${web}/include)
iconrush_web_library(meshoptimizer::meshoptimizer LIBS meshoptimizer INCLUDES ${web}/include)
iconrush_web_library(OpenGL::GL OPTIONS -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2)
add_library(iconrush_bullet INTERFACE)
target_include_directories(iconrush_bullet SYSTEM INTERFACE ${web}/include/bullet)
target_link_libraries(iconrush_bullet INTERFACE ${web}/lib/libBulletDynamics.a ${web}/lib/libBulletCollision.a
                      ${web}/lib/libLinearMath.a)
add_library(iconrush_recast INTERFACE)
target_include_directories(iconrush_recast SYSTEM INTERFACE ${web}/include/recastnavigation)
target_link_libraries(iconrush_recast INTERFACE ${web}/lib/libDetourCrowd.a ${web}/lib/libDetour.a
                      ${web}/lib/libRecast.a)
add_library(iconrush_imgui INTERFACE)
target_include_directories(iconrush_imgui SYSTEM INTERFACE ${web}/include/imgui)
target_link_libraries(iconrush_imgui INTERFACE ${web}/lib/libimgui.a PkgConfig::SDL2 OpenGL::GL)
# As the desktop build's find_path/find_library calls name them.
set(IMGUI_INCLUDE_DIR ${web}/include/imgui CACHE PATH "" FORCE)
set(IMGUI_LIB ${web}/lib/libimgui.a CACHE FILEPATH "" FORCE)
set(ICONRUSH_STB_LIB ${web}/lib/libstb.a CACHE FILEPATH "" FORCE)
# The desktop-only libraries: their users have a *_web.cpp stand-in that needs none of them.
foreach(desktop_only CURL::libcurl PkgConfig::FFMPEG PkgConfig::LIBNOTIFY)
  add_library(${desktop_only} INTERFACE IMPORTED GLOBAL)
endforeach()
set(STB_INCLUDE_DIRS ${web}/include/stb)
