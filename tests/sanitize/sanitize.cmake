# The sanitizer build: every target with AddressSanitizer and UndefinedBehaviorSanitizer, any report fatal,
# and libFuzzer's coverage so the fuzz targets of tests/fuzz/ build in the same tree. `make check` builds
# it in a folder of its own beside the ordinary build and runs its tests there.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "REPLAY_SANITIZE needs clang: -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
endif()

add_compile_options(-fsanitize=address,undefined -fsanitize=fuzzer-no-link -fno-sanitize-recover=all
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
# AddressSanitizer sees no gap between the members of one object: an index one past a std::array inside a
# struct (the viewer table's ID 11) reads the next member unseen. The library's own bounds checks catch it.
add_compile_definitions(_GLIBCXX_ASSERTIONS)

# The run-time options are built into every program, so that ctest, a program a
# test starts and a fuzz run by hand all run with them.
add_library(replay_sanitizer_options OBJECT ${CMAKE_CURRENT_LIST_DIR}/sanitizer_options.cpp)
link_libraries("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:replay_sanitizer_options>")

# Not run here: the browser tests run the whole program in a browser (the loopback tests cover it under the
# sanitizers), the benchmarks' smoke runs time nothing worth sanitizing, and the style, site-file and
# picture checks do not depend on how the code is compiled.
file(WRITE ${CMAKE_BINARY_DIR}/CTestCustom.cmake
     "set(CTEST_CUSTOM_TESTS_IGNORE browser_e2e house_style site_generated_files window_pictures\n"
     "    window_pictures_2x frames_bench_smoke scan_bench_smoke video_bench_smoke)\n")

# A sanitized module leaves the sanitizers' functions to the program that loads it, so the control module
# cannot be linked with every symbol defined; the later option wins over its --no-undefined.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL target_link_options replaypane PRIVATE -Wl,-z,undefs)

# regpane loads the control module, and Qt with it, and unloads both: what Qt keeps for the life of the
# process is then pointed to from nowhere and counts as a leak. Linked to Qt, regpane keeps Qt loaded as
# every other program of the tree does.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL target_link_libraries regpane PRIVATE Qt6::Core)
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL target_link_options regpane PRIVATE -Wl,--no-as-needed)
