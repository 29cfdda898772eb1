# The timeline picture and the numeric reading of query fields: small libraries of their own so
# the endpoints and their tests link only what they use.
add_library(replay_timeline_gif STATIC ${CMAKE_CURRENT_LIST_DIR}/timeline_gif.cpp)
target_include_directories(replay_timeline_gif PUBLIC ${CMAKE_SOURCE_DIR})

add_library(replay_numeric_value STATIC ${CMAKE_CURRENT_LIST_DIR}/numeric_value.cpp)
target_include_directories(replay_numeric_value PUBLIC ${CMAKE_SOURCE_DIR})
