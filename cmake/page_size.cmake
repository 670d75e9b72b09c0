# Prints the size of the page as written (PAGE), and a warning when it is more than MOST bytes.
# Usage: cmake -DPAGE=build-web/molvekan.html -DMOST=400000 -P page_size.cmake
file(SIZE "${PAGE}" bytes)
if(bytes GREATER MOST)
  message("warning: molvekan: the page ${PAGE} is ${bytes} bytes, more than ${MOST}")
else()
  message("molvekan: the page ${PAGE} is ${bytes} bytes (at most ${MOST})")
endif()
