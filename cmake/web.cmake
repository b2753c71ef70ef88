# The browser build's own targets. The game's command line and its tests run under Node with the
# real file system (the replay test, the unit tests); the site's module runs in the page.
foreach(target bunnyworks bunnyworks_tests charconv_values)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sTOTAL_STACK=1048576)
endforeach()

# The frontend's parts without SDL: the letterbox, the picture geometry, the synthesiser, a
# scene's first picture learnt ahead, and the ads and gate screens, drawn through the
# ScreenPainter that the page's records implement.
add_library(frontend_shared STATIC
  src/frontend/ads_screen.cpp src/frontend/first_picture.cpp src/frontend/gate_screen.cpp
  src/frontend/item_layout.cpp src/frontend/letterbox.cpp src/frontend/picture_geometry.cpp
  src/frontend/sprite_files.cpp src/frontend/synth.cpp)
target_link_libraries(frontend_shared PUBLIC platform)
# Like the desktop frontend, it reads the engine's draw list (an internal header).
target_include_directories(frontend_shared PUBLIC ${BW_PLATFORM_INTERNAL})

# The site: the module with the page's functions, the data file of the assets as the game reads
# them (at /assets: scenes, manifests, and the pictures, whose presence decides a sprite's file),
# and beside them the page, the pictures for the browser to draw, and the font.
set(BW_SITE ${CMAKE_BINARY_DIR}/site)
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS src/web/*.cpp)
add_executable(bunnyworks_web ${WEB_SOURCES})
target_link_libraries(bunnyworks_web PRIVATE app frontend_shared)
file(GLOB_RECURSE BW_GAME_DATA CONFIGURE_DEPENDS assets/*)
set_target_properties(bunnyworks_web PROPERTIES OUTPUT_NAME bunnyworks SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${BW_SITE} LINK_DEPENDS "${BW_GAME_DATA}")
set(BW_WEB_EXPORTS _bw_start _bw_frame _bw_pointer _bw_resize _bw_replay_events _bw_replay_count _bw_draw_records _bw_draw_count _bw_draw_text
  _bw_draw_text_size _bw_sprite_count _bw_sprite_name _bw_sprite_file _bw_look_ahead
  _bw_ahead_records _bw_ahead_count _bw_ahead_text_count _bw_ahead_text _bw_ahead_text_pixels
  _bw_ahead_mask_layers _bw_sound_events
  _bw_sound_event_count _bw_sound_count _bw_sound_name _bw_sound_file _bw_sound_pcm
  _bw_sound_pcm_length _bw_store_dump _bw_scene_dump _bw_scene_name _bw_request_scene
  _bw_game_time _bw_platform_time
  _bw_frame_number _bw_store_detach _bw_store_attach)
string(REPLACE ";" "," BW_WEB_EXPORTS "${BW_WEB_EXPORTS}")
target_link_options(bunnyworks_web PRIVATE
  -sMODULARIZE=1 -sEXPORT_NAME=createBunnyworks -sENVIRONMENT=web,node -lidbfs.js
  "-sEXPORTED_FUNCTIONS=${BW_WEB_EXPORTS}"
  "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,stringToUTF8,lengthBytesUTF8,FS,IDBFS"
  -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")

# Everything else of the site is copied as it is.
add_custom_target(web_site ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DSITE=${BW_SITE}
          -DNODE=${CMAKE_CROSSCOMPILING_EMULATOR}
          -P ${CMAKE_SOURCE_DIR}/cmake/web_site.cmake
  DEPENDS bunnyworks_web
  COMMENT "Writing the site's page, pictures and font into ${BW_SITE}")

# The page entry's own tests (src/web), under Node.
file(GLOB WEB_TEST_SOURCES CONFIGURE_DEPENDS tests/web/unit/*.cpp)
add_executable(bunnyworks_web_tests ${WEB_TEST_SOURCES} src/web/draw_ops.cpp
  src/web/page_options.cpp src/web/page_replay.cpp src/web/pictures_ahead.cpp)
target_link_libraries(bunnyworks_web_tests PRIVATE app frontend_shared GTest::gtest_main)
target_compile_definitions(bunnyworks_web_tests PRIVATE BW_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
target_link_options(bunnyworks_web_tests PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1)
add_test(NAME web_entry_tests
  COMMAND node --no-experimental-fetch $<TARGET_FILE:bunnyworks_web_tests>)

# The browser build replays bot seeds as the native build does (tests/web/node): the native
# binary comes from the native build beside this one.
set(BW_NATIVE_BINARY ${CMAKE_SOURCE_DIR}/build/default/bunnyworks CACHE FILEPATH
  "The native build's game, whose replays the browser build must match")
add_test(NAME replay_matches_native
  COMMAND node --no-experimental-fetch ${CMAKE_SOURCE_DIR}/tests/web/node/replay_matches_native.mjs
          ${BW_NATIVE_BINARY} $<TARGET_FILE:bunnyworks> ${BW_SITE} ${CMAKE_BINARY_DIR}/replay 3)
set_tests_properties(replay_matches_native PROPERTIES TIMEOUT 300)
add_test(NAME touch_tap_as_banner_arrives
  COMMAND node --no-experimental-fetch
          ${CMAKE_SOURCE_DIR}/tests/web/node/touch_tap_as_banner_arrives.mjs ${BW_SITE})

# The compatibility <charconv> writes and reads numbers as the native library does.
get_filename_component(BW_NATIVE_DIR ${BW_NATIVE_BINARY} DIRECTORY)
add_test(NAME charconv_matches_native
  COMMAND sh -c "cmp \"$1\" \"$2\" && echo 'the same numbers as the native build'" charconv
          ${CMAKE_BINARY_DIR}/charconv-native.txt ${CMAKE_BINARY_DIR}/charconv-web.txt)
add_test(NAME charconv_native_values
  COMMAND sh -c "\"$1\" > \"$2\"" charconv ${BW_NATIVE_DIR}/charconv_values
          ${CMAKE_BINARY_DIR}/charconv-native.txt)
add_test(NAME charconv_web_values
  COMMAND sh -c "node --no-experimental-fetch \"$1\" > \"$2\"" charconv
          $<TARGET_FILE:charconv_values> ${CMAKE_BINARY_DIR}/charconv-web.txt)
set_tests_properties(charconv_native_values charconv_web_values PROPERTIES FIXTURES_SETUP charconv)
set_tests_properties(charconv_matches_native PROPERTIES FIXTURES_REQUIRED charconv)

# The unit tests under Node, but those that cannot run in the browser build (cmake/
# web_node_excluded.cmake says which and why).
include(cmake/web_node_excluded.cmake)
string(REPLACE ";" ":" BW_NODE_EXCLUDED "${BW_NODE_EXCLUDED_TESTS}")
add_test(NAME unit_tests_under_node
  COMMAND node --no-experimental-fetch $<TARGET_FILE:bunnyworks_tests>
          "--gtest_filter=-${BW_NODE_EXCLUDED}")
set_tests_properties(unit_tests_under_node PROPERTIES TIMEOUT 600)
