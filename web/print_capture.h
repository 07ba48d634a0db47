#pragma once
// The module's own print of a structure, for a text view: the prints write to
// standard output, so standard output is pointed at a file while one runs.

namespace print_capture {

// Runs `print` on `structure` with standard output caught; what it wrote, as
// a string from malloc (the caller frees it), or null when it could not be had.
char* capture(void (*print)(const void* structure), const void* structure);

}  // namespace print_capture
