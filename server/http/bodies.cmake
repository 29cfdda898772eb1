# Response bodies: files as they are on disk and stills re-encoded at a viewer's quality.
add_library(replay_http_bodies STATIC
  ${CMAKE_CURRENT_LIST_DIR}/read_file_bytes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/load_frame_bytes.cpp)
target_include_directories(replay_http_bodies PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(replay_http_bodies PUBLIC replay_imaging)
