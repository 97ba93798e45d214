#pragma once
// The process's table of open files grows by doubling, and once several
// threads share it each growth waits for every other thread to pass a
// quiet point. A program that will hold many files open at once (the
// library build reads ahead hundreds) grows it once at its start, while it
// is still the only thread.

// Makes room for `descriptors` open files (at most the soft limit).
void ReserveDescriptorTable(int descriptors);
