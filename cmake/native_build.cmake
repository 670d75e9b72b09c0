# The native build: the system platform with its terminal and window displays, files, PNG
# snapshots and zlib; the tests, benchmarks and fuzz targets.
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
# The window display needs SDL2; a build without it runs in the terminal and headless only.
find_package(SDL2 QUIET)
# Ranges and bearings on the ellipsoid: GeographicLib (Debian's libgeographiclib-dev).
find_package(PkgConfig REQUIRED)
pkg_check_modules(GEOGRAPHICLIB REQUIRED IMPORTED_TARGET geographiclib)
# Marks files read back for `molvekan relay`: libxml2 (Debian's libxml2-dev), in a module (below).
pkg_check_modules(LIBXML2 REQUIRED IMPORTED_TARGET libxml-2.0)

# The geodesic inverse that the course declares (course/geodesic.h). The
# program takes GeographicLib's geodesic code in from its static archive where there is one, so
# that no run maps the library: its few pages are read only when marks are measured.
find_library(GEOGRAPHICLIB_ARCHIVE NAMES libGeographicLib.a HINTS ${GEOGRAPHICLIB_LIBRARY_DIRS})
add_library(molvekan_geodesic STATIC platform/native/geodesic_wgs84.cpp)
target_include_directories(molvekan_geodesic PUBLIC ${PROJECT_SOURCE_DIR})
if(GEOGRAPHICLIB_ARCHIVE)
  target_include_directories(molvekan_geodesic PRIVATE ${GEOGRAPHICLIB_INCLUDE_DIRS})
  target_link_libraries(molvekan_geodesic PRIVATE ${GEOGRAPHICLIB_ARCHIVE})
else()
  target_link_libraries(molvekan_geodesic PRIVATE PkgConfig::GEOGRAPHICLIB)
endif()
target_link_libraries(molvekan_course PUBLIC molvekan_geodesic)

# The program and its modules carry the parts of the C++ library they use (libstdc++, linked
# statically): a start that maps and binds no C++ library takes a third less time and a megabyte
# less memory. The unwinder stays the one shared libgcc_s of the system, which the program and
# every module use alike: with a copy of its own on either side, an exception thrown in a module
# (the window's loss) would not reach the process entry. Not under the sanitizers and fuzzers,
# which bring their own runtimes.
option(MOLVEKAN_STATIC_CXX_RUNTIME "Link libstdc++ statically into the program and its modules" ON)
set(MOLVEKAN_RUNTIME_LINK_OPTIONS)
if(MOLVEKAN_STATIC_CXX_RUNTIME AND NOT MOLVEKAN_SANITIZE AND NOT MOLVEKAN_FUZZ)
  set(MOLVEKAN_RUNTIME_LINK_OPTIONS -static-libstdc++)
endif()
target_link_options(molvekan PRIVATE ${MOLVEKAN_RUNTIME_LINK_OPTIONS})

# The program loads libm at the first call of one of its functions (math_library_on_first_use.cpp),
# not at its start: linked with only the libraries it calls into, it then needs no libm. Not under
# the sanitizers and fuzzers, whose runtimes take some of libm's functions over.
option(MOLVEKAN_LIBM_ON_FIRST_USE "Load libm into the program at the first call of one of its functions" ON)
set(MOLVEKAN_LIBM_LOADED_LATE OFF)
if(MOLVEKAN_LIBM_ON_FIRST_USE AND NOT MOLVEKAN_SANITIZE AND NOT MOLVEKAN_FUZZ)
  set(MOLVEKAN_LIBM_LOADED_LATE ON)
  target_sources(molvekan PRIVATE platform/native/math_library_on_first_use.cpp)
  target_link_libraries(molvekan PRIVATE ${CMAKE_DL_LIBS})
  target_link_options(molvekan PRIVATE -Wl,--as-needed)
endif()

# A module of the program (platform/native/program_module.h): the entry source over the static
# library that does the work, built beside the program, with the entry its only exported symbol.
function(molvekan_program_module target file_name entry_source library)
  add_library(${target} MODULE ${entry_source})
  target_link_libraries(${target} PRIVATE ${library})
  target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL ${MOLVEKAN_RUNTIME_LINK_OPTIONS})
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${file_name}
                        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} CXX_VISIBILITY_PRESET hidden
                        VISIBILITY_INLINES_HIDDEN ON)
  add_dependencies(molvekan ${target})
endfunction()

# The platform's native folders, one library each, in their layers: posix (the helpers the
# displays share), the terminal and the window displays above it, and native on top, which puts
# the platform together from them with the standard streams, the files, PNG and zlib.
file(GLOB POSIX_SOURCES CONFIGURE_DEPENDS platform/posix/*.cpp)
add_library(molvekan_posix STATIC ${POSIX_SOURCES})
target_link_libraries(molvekan_posix PUBLIC molvekan_platform)

file(GLOB TERMINAL_SOURCES CONFIGURE_DEPENDS platform/terminal/*.cpp)
add_library(molvekan_terminal STATIC ${TERMINAL_SOURCES})
# What the terminal can show is read from terminfo through ncurses' terminfo library.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TINFO REQUIRED IMPORTED_TARGET tinfo)
target_link_libraries(molvekan_terminal PUBLIC molvekan_platform molvekan_posix PRIVATE PkgConfig::TINFO)

# The window display: all of SDL stays inside the window module, molvekan-window.so, which the
# program loads only when a window is to open (platform/native/window_module.h), so that the
# program starts and runs in the terminal and headless without SDL2. The module is the entry
# (window_opening.cpp) over the static molvekan_window, which the window's unit tests link too;
# only the entry is exported. Without SDL2 there is no module, and the program says so when asked
# for a window.
set_target_properties(molvekan_platform molvekan_posix molvekan_course PROPERTIES POSITION_INDEPENDENT_CODE ON)
if(SDL2_FOUND)
  file(GLOB WINDOW_SOURCES CONFIGURE_DEPENDS platform/window/*.cpp)
  list(REMOVE_ITEM WINDOW_SOURCES ${PROJECT_SOURCE_DIR}/platform/window/window_opening.cpp)
  add_library(molvekan_window STATIC ${WINDOW_SOURCES})
  set_target_properties(molvekan_window PROPERTIES POSITION_INDEPENDENT_CODE ON)
  # Xlib's headers too: the window guards its connection to the X server (x_connection.h) through
  # the Xlib that SDL loads, so that nothing but SDL2 is needed to load the module.
  find_package(X11 REQUIRED)
  target_link_libraries(molvekan_window PUBLIC molvekan_platform molvekan_posix SDL2::SDL2 PRIVATE ${CMAKE_DL_LIBS})
  target_include_directories(molvekan_window PRIVATE ${X11_INCLUDE_DIR})
  molvekan_program_module(molvekan_window_module molvekan-window platform/window/window_opening.cpp molvekan_window)
else()
  message(STATUS "SDL2 not found: building without the window display")
endif()

# The marks file reader: libxml2 stays inside its module, molvekan-marks-reader.so, which only
# `molvekan relay` loads (platform/native/marks_reader_module.h), so that no other run loads
# libxml2 and the ICU libraries under it. The module is the entry (marks_reader_entry.cpp) over the
# static molvekan_marks_reading, which the reader's unit tests link; only the entry is exported.
add_library(molvekan_marks_reading STATIC platform/native/marks_file_reading.cpp)
set_target_properties(molvekan_marks_reading molvekan_geodesic PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_link_libraries(molvekan_marks_reading PUBLIC molvekan_platform molvekan_course PRIVATE PkgConfig::LIBXML2)
molvekan_program_module(molvekan_marks_reader_module molvekan-marks-reader platform/native/marks_reader_entry.cpp
                        molvekan_marks_reading)

# The snapshots' PNG writer: libpng stays inside its module, molvekan-png-writer.so, which the
# program loads only when snapshots are asked for (platform/native/png_writer_module.h). The module
# is the entry (png_writer_entry.cpp) over the static molvekan_snapshot_png, which the tests and
# benchmarks link.
add_library(molvekan_snapshot_png STATIC platform/native/snapshot_png.cpp)
set_target_properties(molvekan_snapshot_png PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_link_libraries(molvekan_snapshot_png PUBLIC molvekan_platform PRIVATE PNG::PNG)
molvekan_program_module(molvekan_png_writer_module molvekan-png-writer platform/native/png_writer_entry.cpp
                        molvekan_snapshot_png)

file(GLOB NATIVE_SOURCES CONFIGURE_DEPENDS platform/native/*.cpp)
list(REMOVE_ITEM NATIVE_SOURCES ${PROJECT_SOURCE_DIR}/platform/native/geodesic_wgs84.cpp
     ${PROJECT_SOURCE_DIR}/platform/native/marks_file_reading.cpp
     ${PROJECT_SOURCE_DIR}/platform/native/marks_reader_entry.cpp
     ${PROJECT_SOURCE_DIR}/platform/native/snapshot_png.cpp ${PROJECT_SOURCE_DIR}/platform/native/png_writer_entry.cpp
     ${PROJECT_SOURCE_DIR}/platform/native/math_library_on_first_use.cpp)
add_library(molvekan_native STATIC ${NATIVE_SOURCES})
target_link_libraries(molvekan_native PUBLIC molvekan_platform molvekan_course molvekan_posix molvekan_terminal
                      PRIVATE ZLIB::ZLIB ${CMAKE_DL_LIBS})

# The relay and check commands (`molvekan relay`, `molvekan check`) are the native program's alone.
target_sources(molvekan PRIVATE app/native_wiring.cpp app/marks_file_entries.cpp app/relay_command.cpp
                                app/check_command.cpp)
target_link_libraries(molvekan PRIVATE molvekan_native)
set_target_properties(molvekan PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The web build's folder, for the tests that compare the page and its arithmetic with this build.
set(MOLVEKAN_WEB_BUILD_DIR "${PROJECT_SOURCE_DIR}/build-web" CACHE PATH "Where make web builds the page")

if(MOLVEKAN_TESTS)
  enable_testing()
  add_subdirectory(tests)
endif()

if(MOLVEKAN_FUZZ)
  add_subdirectory(fuzz)
endif()

find_package(benchmark QUIET)
if(MOLVEKAN_TESTS AND benchmark_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/bench/CMakeLists.txt)
  add_subdirectory(bench)
endif()

include(cmake/install_rules.cmake)
include(cmake/package.cmake)
