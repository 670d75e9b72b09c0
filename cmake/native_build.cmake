# The native build: the system platform with its terminal display, files, PNG snapshots and zlib;
# the tests, benchmarks and fuzz targets.
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)

file(GLOB NATIVE_SOURCES CONFIGURE_DEPENDS platform/native/*.cpp platform/terminal/*.cpp)
add_library(molvekan_native STATIC ${NATIVE_SOURCES})
target_link_libraries(molvekan_native PUBLIC molvekan_platform PRIVATE ZLIB::ZLIB PNG::PNG)

target_link_libraries(molvekan PRIVATE molvekan_native)
set_target_properties(molvekan PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The web build's folder, for the tests that compare the page and its arithmetic with this build.
set(MOLVEKAN_WEB_BUILD_DIR "${PROJECT_SOURCE_DIR}/build-web" CACHE PATH "Where make web builds the page")

enable_testing()
add_subdirectory(tests)

if(MOLVEKAN_FUZZ)
  add_subdirectory(fuzz)
endif()

find_package(benchmark QUIET)
if(benchmark_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/bench/CMakeLists.txt)
  add_subdirectory(bench)
endif()
