# Writes the site's static files beside the module: the page (src/web/page), the sprite pictures
# and sound files at the paths the module names (assets/...), the desktop's font, and the list
# of the site's files for the service worker.
#   cmake -DSOURCE_DIR=... -DSITE=... -DNODE=... -P web_site.cmake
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

# Last, the page's own tool lists every file of the site with its hash (site-files.json) and
# stamps the service worker with the site's version.
execute_process(COMMAND ${NODE} ${SOURCE_DIR}/src/web/page/tools/site-list.mjs ${SITE}
  RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "listing the site's files failed")
endif()
