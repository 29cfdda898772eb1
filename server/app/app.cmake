# The web playback application: its logic as a library (tested on its own), the windows, and the program.
add_library(replayhost_app STATIC
  base64.cpp
  command_line.cpp
  config_file.cpp
  config_storage.cpp
  configuration.cpp
  credentials.cpp
  day_number.cpp
  feed_list.cpp
  page_filling.cpp
  playback_page.cpp
  password.cpp
  request_paths.cpp
  responses.cpp
  server_state.cpp
  startup.cpp
  status_page.cpp
  strip_nulls.cpp
  template_replace.cpp
  viewer_check.cpp
  viewer_control.cpp
  viewer_creation.cpp
  viewers.cpp)
target_include_directories(replayhost_app PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(replayhost_app PUBLIC platform_settings platform_files platform_locale platform_automation replay_http
  replay_numeric_value)

# The request router and the playback controls: they join the application to the endpoints, the files it
# serves and the control module.
add_library(replayhost_router STATIC
  playback_controls.cpp
  router.cpp)
target_include_directories(replayhost_router PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(replayhost_router PUBLIC replayhost_app replayhost_endpoints replay_http_bodies)

add_library(replayhost_window STATIC
  mainfrm.cpp
  message_sinks.cpp
  shell_open.cpp
  splash.cpp
  status_pictures.cpp)
target_include_directories(replayhost_window PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(replayhost_window PUBLIC replayhost_router platform_clock platform_messages platform_shell Qt6::Widgets)

add_executable(replayhost main.cpp)
target_link_libraries(replayhost PRIVATE replayhost_window platform_termination)
