// Linked into every program of a ThreadSanitizer build (VELMORA_TSAN): it
// reads the suppressions for the libraries the sanitizer cannot see into
// wherever it is started from, the build's baker and the tests included.
// TSAN_OPTIONS still adds to these or overrides them.
extern "C" const char* __tsan_default_options() {
    return "suppressions=" VELMORA_TSAN_SUPPRESSIONS " second_deadlock_stack=1";
}
