// Linked into every program of a ThreadSanitizer build (VELMORA_TSAN): it
// reads the suppressions for the libraries the sanitizer cannot see into
// wherever it is started from, the build's baker and the tests included.
// TSAN_OPTIONS still adds to these or overrides them.
extern "C" const char* __tsan_default_options() {
    // Whatever other library a start loads (a desktop's theme, X extensions)
    // is left out alike: its locks pair with those of the libraries above.
    return "suppressions=" VELMORA_TSAN_SUPPRESSIONS
           " ignore_noninstrumented_modules=1 second_deadlock_stack=1";
}
