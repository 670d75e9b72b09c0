# The web build (Emscripten): the program as one self-contained page, build-web/molvekan.html, with
# the program, its console font, the geodesic library and the page's script inside it. The console's key wait awaits the
# browser's key event through Asyncify. Also the arithmetic probe (tests/cross_build) that the
# native tests run under Node to compare this build's numbers with their own.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(MOLVEKAN_FONT_SOURCE "/usr/share/consolefonts/default8x16.psf.gz"
    CACHE FILEPATH "The console font compiled into the page (Debian's console-data)")
set(EMBEDDED_FONT ${CMAKE_BINARY_DIR}/embedded_font.cpp)
add_custom_command(
  OUTPUT ${EMBEDDED_FONT}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/embed_font.py ${MOLVEKAN_FONT_SOURCE} ${EMBEDDED_FONT}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/embed_font.py ${MOLVEKAN_FONT_SOURCE}
  COMMENT "Embedding the console font ${MOLVEKAN_FONT_SOURCE}")

# The geodesic inverse that the course declares (course/geodesic.h), through the library's
# JavaScript version that the page embeds.
include(${PROJECT_SOURCE_DIR}/tools/web_packages/geodesic_library.cmake)
add_library(molvekan_geodesic STATIC platform/web/geodesic_page.cpp)
target_include_directories(molvekan_geodesic PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(molvekan_course PUBLIC molvekan_geodesic)

file(GLOB WEB_SOURCES CONFIGURE_DEPENDS platform/web/*.cpp)
list(REMOVE_ITEM WEB_SOURCES ${PROJECT_SOURCE_DIR}/platform/web/browser_keys.cpp
     ${PROJECT_SOURCE_DIR}/platform/web/geodesic_page.cpp)
add_library(molvekan_web STATIC ${WEB_SOURCES} ${EMBEDDED_FONT})
target_link_libraries(molvekan_web PUBLIC molvekan_platform molvekan_course molvekan_browser_keys)

set(WEB_SHELL ${PROJECT_SOURCE_DIR}/platform/web/shell.html)
# The page's scripts, each a --pre-js of its own: what the browser keeps, the canvas, the keyboard
# field, the keypad, the start from the geolocation, the card and the results below the picture
# first, which the page's own script (page.js) puts together.
set(WEB_SCRIPTS "")
foreach(script page_storage page_picture page_field page_keypad page_gps page_card page_results page)
  list(APPEND WEB_SCRIPTS ${PROJECT_SOURCE_DIR}/platform/web/${script}.js)
endforeach()
# The page's own wiring, its outputs (the card below the picture and the downloads), its relay
# (the "Kurs ändern" field) in place of the native relay command, and its start from the
# geolocation ("Start aus GPS").
set(PAGE_SOURCES app/page_wiring.cpp app/page_outputs.cpp app/page_relay.cpp app/page_check.cpp app/page_gps_start.cpp)
set(PAGE_LINK_OPTIONS
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  # The smaller of Emscripten's allocators: the program allocates little.
  -sMALLOC=emmalloc
  -sSINGLE_FILE -sENVIRONMENT=web -sFILESYSTEM=0 -sINVOKE_RUN=0
  # Debian's emscripten 3.1.6 cannot call its HTML minifier; the page is small without it.
  -sMINIFY_HTML=0
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_molvekan_key_from_browser,_molvekan_picture_width,_molvekan_relay,_molvekan_gps_start"
  "-sEXPORTED_RUNTIME_METHODS=ccall,stringToUTF8"
  # SHELL: keeps the --pre-js apart (options that repeat are otherwise given once).
  --shell-file ${WEB_SHELL} "SHELL:--pre-js ${GEODESIC_SCRIPT}")
foreach(script ${WEB_SCRIPTS})
  list(APPEND PAGE_LINK_OPTIONS "SHELL:--pre-js ${script}")
endforeach()

# Links `target` as the page: the program with the page's wiring, options, shell and scripts, into
# `folder`; `ARGN` are the options of this link alone.
function(link_as_page target folder)
  target_sources(${target} PRIVATE ${PAGE_SOURCES})
  target_link_libraries(${target} PRIVATE molvekan_calculator molvekan_web)
  set_target_properties(${target} PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${folder}
                        LINK_DEPENDS "${WEB_SHELL};${WEB_SCRIPTS};${GEODESIC_SCRIPT}"
                        RULE_LAUNCH_LINK "${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/quiet_link.py")
  target_link_options(${target} PRIVATE ${PAGE_LINK_OPTIONS} ${ARGN})
endfunction()

# Asyncify (the key wait) leaves the functions that never wait for a key as they are, which keeps
# the page small. tools/asyncify_remove_list.py finds them in two more links of the same program:
# the page with no function instrumented (an only-list that names none), and the program with
# exception catching off and no post-link optimisation, whose function table holds just the
# functions whose address the program takes.
set(ASYNCIFY_DIR ${CMAKE_BINARY_DIR}/asyncify)
set(NO_FUNCTION_LIST ${ASYNCIFY_DIR}/no_function.txt)
file(CONFIGURE OUTPUT ${NO_FUNCTION_LIST} CONTENT "molvekan_no_function\n")
add_executable(molvekan_uninstrumented app/main.cpp)
link_as_page(molvekan_uninstrumented ${ASYNCIFY_DIR} "-sASYNCIFY_ONLY=@${NO_FUNCTION_LIST}" --profiling-funcs)
add_executable(molvekan_address_taken app/main.cpp)
link_as_page(molvekan_address_taken ${ASYNCIFY_DIR} "-sASYNCIFY_ONLY=@${NO_FUNCTION_LIST}" --profiling-funcs
             -sDISABLE_EXCEPTION_CATCHING=1 -O1)
find_program(WASM_DIS wasm-dis REQUIRED)
set(ASYNCIFY_REMOVE_LIST ${ASYNCIFY_DIR}/remove.txt)
add_custom_command(
  OUTPUT ${ASYNCIFY_REMOVE_LIST}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/asyncify_remove_list.py ${WASM_DIS} ${ASYNCIFY_REMOVE_LIST}
          $<TARGET_FILE:molvekan_uninstrumented> $<TARGET_FILE:molvekan_address_taken>
  DEPENDS molvekan_uninstrumented molvekan_address_taken ${PROJECT_SOURCE_DIR}/tools/asyncify_remove_list.py
          ${PROJECT_SOURCE_DIR}/tools/wasm_module.py
  COMMENT "Listing the functions that never wait for a key")
add_custom_target(molvekan_asyncify_list DEPENDS ${ASYNCIFY_REMOVE_LIST})
add_dependencies(molvekan molvekan_asyncify_list)
link_as_page(molvekan ${CMAKE_BINARY_DIR} "-sASYNCIFY_REMOVE=@${ASYNCIFY_REMOVE_LIST}")
set_property(TARGET molvekan APPEND PROPERTY LINK_DEPENDS ${ASYNCIFY_REMOVE_LIST} ${PROJECT_SOURCE_DIR}/tools/minify_page.cjs)
# The page's script with short names inside its functions, its HTML and style without comments and
# indentation (tools/minify_page.cjs, with Debian's node-terser).
add_custom_command(TARGET molvekan POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${NODE_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/minify_page.cjs
          $<TARGET_FILE:molvekan>
  VERBATIM)
# Each build says how large the page is; above what a phone on a slow line should have to load, as
# a warning (make test's builds show their warnings; a test holds the page to it).
set(PAGE_MOST_BYTES 400000)
add_custom_command(TARGET molvekan POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DPAGE=$<TARGET_FILE:molvekan> -DMOST=${PAGE_MOST_BYTES} -P ${PROJECT_SOURCE_DIR}/cmake/page_size.cmake
  VERBATIM)

add_subdirectory(tests/cross_build)

# The site, build-web/site/: the page with a web app manifest, the icons and a service worker, for
# any static web server; installed from there to a phone's home screen, it works with no network.
set(SITE_DIR ${CMAKE_BINARY_DIR}/site)
file(GLOB SITE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/web/site/* ${PROJECT_SOURCE_DIR}/data/icons/*)
add_custom_command(
  OUTPUT ${SITE_DIR}/index.html ${SITE_DIR}/service-worker.js
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/make_site.py $<TARGET_FILE:molvekan>
          ${PROJECT_SOURCE_DIR}/platform/web/site ${PROJECT_SOURCE_DIR}/data/icons ${SITE_DIR}
  DEPENDS molvekan ${PROJECT_SOURCE_DIR}/tools/make_site.py ${SITE_SOURCES}
  COMMENT "Writing the site ${SITE_DIR}")
add_custom_target(molvekan_site ALL DEPENDS ${SITE_DIR}/index.html)
