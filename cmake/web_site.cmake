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
# The desktop's font, cut down to the letters the game can show (Latin, its punctuation and the
# euro sign: 28 KB instead of 380 KB gzipped), with its licence beside it.
set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
if(NOT EXISTS ${font})
  message(FATAL_ERROR "${font} is missing: install fonts-dejavu-core (scripts/setup does)")
endif()
file(MAKE_DIRECTORY ${SITE}/fonts)
execute_process(COMMAND /usr/bin/python3 -m fontTools.subset ${font}
  --unicodes=U+0020-007E,U+00A0-00FF,U+2010-2027,U+20AC --layout-features=*
  --output-file=${SITE}/fonts/DejaVuSans.ttf
  RESULT_VARIABLE cut ERROR_VARIABLE cut_error)
if(NOT cut EQUAL 0)
  message(FATAL_ERROR "cannot cut the font down: ${cut_error} (scripts/setup installs "
                      "python3-fonttools)")
endif()
configure_file(/usr/share/doc/fonts-dejavu-core/copyright ${SITE}/fonts/DejaVu-LICENSE.txt
  COPYONLY)

# Last, the page's own tool lists every file of the site with its hash (site-files.json) and
# stamps the service worker with the site's version.
execute_process(COMMAND ${NODE} ${SOURCE_DIR}/src/web/page/tools/site-list.mjs ${SITE}
  RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "listing the site's files failed")
endif()
