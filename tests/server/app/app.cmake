# Tests of the web playback application's logic. The window and whole-program tests are in shell/.
add_executable(app_logic_tests
  command_line_test.cpp
  config_file_test.cpp
  config_storage_test.cpp
  credentials_test.cpp
  day_number_test.cpp
  feed_list_test.cpp
  frombase64_test.cpp
  page_filling_test.cpp
  password_test.cpp
  playback_page_test.cpp
  request_paths_test.cpp
  responses_test.cpp
  status_page_test.cpp
  viewers_test.cpp)
target_link_libraries(app_logic_tests PRIVATE replayhost_app GTest::gtest_main)
gtest_discover_tests(app_logic_tests NO_PRETTY_VALUES)
