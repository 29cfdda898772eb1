// Defaults for the sanitizers' run-time options, linked into every program of the sanitizer build.
// ASAN_OPTIONS, UBSAN_OPTIONS and LSAN_OPTIONS given in the environment still override them.

extern "C" {

const char* __asan_default_options() {
    return "halt_on_error=1:detect_leaks=1:strict_string_checks=1:check_initialization_order=1"
           ":detect_stack_use_after_return=1";
}

const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}

}  // extern "C"
