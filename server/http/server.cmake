# The server object and the request parsing helpers. Response bodies join this library from their own
# fragment (bodies.cmake).
add_library(replay_http STATIC
  ${CMAKE_CURRENT_LIST_DIR}/header_block.cpp
  ${CMAKE_CURRENT_LIST_DIR}/http_server.cpp
  ${CMAKE_CURRENT_LIST_DIR}/internal_error_response.cpp
  ${CMAKE_CURRENT_LIST_DIR}/request_parsing.cpp
)
target_include_directories(replay_http PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(replay_http PUBLIC replay_events replay_net)
