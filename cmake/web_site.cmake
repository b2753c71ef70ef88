# Writes the site's static files beside the module: the page (src/web/page), the sprite pictures
# and sound files at the paths the module names (assets/...), the desktop's font, and
# site-files.json, the list of every file of the site (for the service worker to keep).
#   cmake -DSOURCE_DIR=... -DSITE=... -P web_site.cmake
cmake_minimum_required(VERSION 3.25)

file(COPY ${SOURCE_DIR}/src/web/page/ DESTINATION ${SITE} PATTERN tools EXCLUDE)
file(GLOB pictures ${SOURCE_DIR}/assets/sprites/*.svg ${SOURCE_DIR}/assets/sprites/*.png)
file(COPY ${pictures} DESTINATION ${SITE}/assets/sprites)
file(GLOB sounds ${SOURCE_DIR}/assets/sounds/*)
list(FILTER sounds EXCLUDE REGEX "\\.json$")
if(sounds)
  file(COPY ${sounds} DESTINATION ${SITE}/assets/sounds)
endif()
set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
if(NOT EXISTS ${font})
  message(FATAL_ERROR "${font} is missing: install fonts-dejavu-core (scripts/setup does)")
endif()
file(COPY ${font} DESTINATION ${SITE}/fonts)

file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files site-files.json)
list(SORT files)
set(json "[\n")
set(first TRUE)
foreach(f IN LISTS files)
  if(NOT first)
    string(APPEND json ",\n")
  endif()
  string(APPEND json "  \"${f}\"")
  set(first FALSE)
endforeach()
string(APPEND json "\n]\n")
file(WRITE ${SITE}/site-files.json "${json}")
