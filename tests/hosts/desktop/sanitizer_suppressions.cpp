// SDL opens a D-Bus connection with its video (input methods, screen saver)
// and SDL 2.26 has no way to make libdbus free its own bookkeeping at exit;
// that memory is libdbus's, not a leak of ours. Only LeakSanitizer reads this.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
