# Helpers shared by every folder's CMakeLists.txt.

# Adds each listed sub-folder. A listed folder without a CMakeLists.txt is an error, so a
# misspelt or moved folder cannot silently drop its code from the build.
function(iconrush_add_folders)
  foreach(dir IN LISTS ARGN)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      message(FATAL_ERROR "${CMAKE_CURRENT_LIST_FILE}: listed folder '${dir}' has no CMakeLists.txt")
    endif()
    add_subdirectory(${dir})
  endforeach()
endfunction()

# Every .cpp under the current folder (recursively) except those of sub-folders that have a
# CMakeLists.txt of their own: those declare their own target.
function(iconrush_folder_sources out)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE nested_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(nested IN LISTS nested_lists)
    get_filename_component(nested_dir ${nested} DIRECTORY)
    set(kept "")
    foreach(source IN LISTS sources)
      string(FIND "${source}" "${nested_dir}/" at)
      if(NOT at EQUAL 0)
        list(APPEND kept ${source})
      endif()
    endforeach()
    set(sources ${kept})
  endforeach()
  # A file Name_web.cpp stands in for Name.cpp in the web version (the browser's way of doing
  # what the desktop does with a library), and is left out of the desktop build.
  foreach(source IN LISTS sources)
    if(source MATCHES "^(.*)_web\\.cpp$")
      if(EMSCRIPTEN)
        list(REMOVE_ITEM sources "${CMAKE_MATCH_1}.cpp")
      else()
        list(REMOVE_ITEM sources "${source}")
      endif()
    endif()
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Dependencies named in DEPS must be targets by the end of the configure (a name that is not
# one would silently become a "-l<name>" link flag).
function(iconrush_record_deps target)
  foreach(dep IN LISTS ARGN)
    if(NOT dep MATCHES "::")
      set_property(GLOBAL APPEND PROPERTY ICONRUSH_DEPS "${target}>${dep}")
    endif()
  endforeach()
endfunction()

function(iconrush_check_deps)
  get_property(pairs GLOBAL PROPERTY ICONRUSH_DEPS)
  foreach(pair IN LISTS pairs)
    string(REPLACE ">" ";" parts "${pair}")
    list(GET parts 0 target)
    list(GET parts 1 dep)
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "${target} depends on '${dep}', which is no target of this project")
    endif()
  endforeach()
endfunction()

# iconrush_library(<target> DEPS <targets...> [PRIVATE <targets...>])
# A static library from every .cpp under the current folder (recursively), except the
# sub-folders that have a CMakeLists.txt of their own: those declare their own target.
# Include paths are rooted at the project root: #include "engine/core/GameObject.h".
# PRIVATE: libraries only the sources use (an adapter's outside library), so their include
# paths and definitions stay out of everything that links the target.
function(iconrush_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE" ${ARGN})
  iconrush_folder_sources(sources)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE})
  iconrush_record_deps(${target} ${ARG_DEPS} ${ARG_PRIVATE})
endfunction()

# iconrush_library_part(<target>)
# Adds the current folder's sources (as iconrush_library finds them) to a library declared
# elsewhere: a folder that is a part of that library rather than one of its own.
function(iconrush_library_part target)
  iconrush_folder_sources(sources)
  target_sources(${target} PRIVATE ${sources})
endfunction()

# iconrush_unity_exclude(<target> files...)
# With unity builds on, a target's sources are compiled in batches, one translation unit per
# batch, so names local to a file (anonymous namespaces, statics) meet their namesakes from the
# other files of the batch. A file whose local names clash is compiled on its own. Paths are
# relative to the current folder.
function(iconrush_unity_exclude target)
  list(TRANSFORM ARGN PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# iconrush_test(<target> DEPS <targets...> [SOURCES files...] [OWN_MAIN])
# One GoogleTest executable; defaults to every .cpp in the current folder. OWN_MAIN: the
# sources define main() themselves (otherwise gtest_main is linked).
# CTest runs one process per test suite (see iconrush_suite_tests), so building never executes
# the tests. Each test carries the label of its layer (engine, platform, game, app, tools),
# from its folder under tests/, so `ctest -L engine` runs one layer.
function(iconrush_test target)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "DEPS;SOURCES" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} iconrush_testsupport GTest::gtest GTest::gmock)
  target_precompile_headers(${target} REUSE_FROM iconrush_testsupport)
  iconrush_test_code(${target})
  iconrush_record_deps(${target} ${ARG_DEPS})
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${target} PRIVATE GTest::gtest_main)
  endif()
  iconrush_test_statics(${target} ${ARG_DEPS})
  iconrush_suite_tests(${target} ${ARG_SOURCES})
endfunction()

# Every library the targets link, directly or through others (project targets only).
function(iconrush_link_closure out)
  set(seen "")
  set(queue ${ARGN})
  while(queue)
    list(POP_FRONT queue lib)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
    if(NOT TARGET ${lib} OR lib MATCHES "::" OR lib IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${lib})
    get_target_property(type ${lib} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${lib} LINK_LIBRARIES)
    endif()
    get_target_property(interface ${lib} INTERFACE_LINK_LIBRARIES)
    foreach(next IN LISTS links interface)
      if(next AND NOT next MATCHES "-NOTFOUND$")
        list(APPEND queue ${next})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The test program puts every process-wide static of the libraries it links back to its
# start-up state before each test: support/statics/ holds one file a library that has such
# statics (named after the library in CamelCase), and the listener that runs them.
function(iconrush_test_statics target)
  set(dir ${PROJECT_SOURCE_DIR}/tests/support/statics)
  iconrush_link_closure(linked iconrush_testsupport ${ARGN})
  set(sources ${dir}/StaticsResetListener.cpp)
  foreach(pair IN ITEMS "engine_core:EngineCoreStatics" "engine_render:EngineRenderStatics"
                        "engine_audio:EngineAudioStatics" "framework:FrameworkStatics" "data:DataStatics"
                        "services:ServicesStatics")
    string(REPLACE ":" ";" parts "${pair}")
    list(GET parts 0 lib)
    list(GET parts 1 file)
    if(lib IN_LIST linked)
      list(APPEND sources ${dir}/${file}.cpp)
    endif()
  endforeach()
  target_sources(${target} PRIVATE ${sources})
  set_source_files_properties(${sources} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# One CTest test per GoogleTest suite found in the sources, each running its suite's tests in
# one process: a suite shares its loaded content (the game's catalogues, templates, scenes)
# instead of loading it again for every test, which is most of the suite's time under the
# sanitizers. A last test per program runs whatever the source scan did not name, so a test
# declared some other way still runs.
function(iconrush_suite_tests target)
  set(suites "")
  foreach(source IN LISTS ARGN)
    file(STRINGS ${source} lines REGEX "^[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\([ \t]*[A-Za-z_0-9]+")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*[A-Z_]+\\([ \t]*([A-Za-z_0-9]+).*" "\\1" suite "${line}")
      list(APPEND suites ${suite})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES suites)
  list(SORT suites)
  iconrush_test_label(label)
  # LP_NUM_THREADS=0: Mesa's software renderer draws on the calling thread. Its pool of
  # rasterizer threads, many per test on a small machine, only slows the suite, and the leak
  # checker's stop-the-world at exit can trip over threads that never end.
  # intercept_tls_get_addr=0: GCC's runtime (up to 13) takes a dynamically loaded library's
  # thread-local block that happens to start 16 bytes into a page for an old glibc layout and
  # reads a bogus range from before it; the leak checker then crashes at exit now and then
  # (Mesa's driver has such blocks). Our own thread-locals are in the static block it still scans.
  set(environment "ICONRUSH_TEST=1;SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy;LP_NUM_THREADS=0;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp:intercept_tls_get_addr=0")
  set(named "")
  foreach(suite IN LISTS suites)
    # Plain, parameterised (Prefix/Suite.Name/0), typed (Suite/0.Name) and typed-parameterised.
    set(patterns "${suite}.*:*/${suite}.*:${suite}/*:*/${suite}/*")
    string(APPEND named "${patterns}:")
    add_test(NAME ${suite} COMMAND ${target} --gtest_filter=${patterns})
    set_tests_properties(${suite} PROPERTIES LABELS ${label} ENVIRONMENT "${environment}")
  endforeach()
  add_test(NAME ${target}.others COMMAND ${target} --gtest_filter=-${named})
  set_tests_properties(${target}.others PROPERTIES LABELS ${label} ENVIRONMENT "${environment}")
endfunction()

# Test code compiles far longer than it runs, so it is built for compile speed while the code
# under test keeps the build's optimisation and checks: -O0 in every build (about a quarter less
# compile time than -O1; timed figures come from bench/, not from tests). In the sanitizer build
# the tests' own code keeps AddressSanitizer but not the undefined-behaviour checks, which nearly
# double its compile time; the game's code keeps both (above the engine without the null and
# alignment checks: see the top CMakeLists.txt).
function(iconrush_test_code target)
  target_compile_options(${target} PRIVATE -O0)
  if(ICONRUSH_SANITIZE)
    target_compile_options(${target} PRIVATE -fno-sanitize=undefined)
  endif()
endfunction()

# The layer of the tests in the current folder: engine/, platform/, app/ and tools/ are layers
# of their own; every other folder holds game code.
function(iconrush_test_label out)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" top "${rel}")
  if(top MATCHES "^(engine|platform|app|tools)$")
    set(${out} ${top} PARENT_SCOPE)
  else()
    set(${out} game PARENT_SCOPE)
  endif()
endfunction()
