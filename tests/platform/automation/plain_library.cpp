// A shared library that is not a component module: it has none of the module entry points.
extern "C" __attribute__((visibility("default"))) int PlainLibraryAnswer() {
    return 42;
}
