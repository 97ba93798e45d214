#pragma once
// Opens a path below a folder that is open already without following a
// symbolic link on the way, so that a folder a walk listed and that was
// replaced by a link since is not gone through: the walk's paths are
// opened relative to its root, never through whatever the path now names.
//
// `folder` is an open descriptor of the folder (O_PATH is enough) and
// `relative` the path below it (no leading "/", no "." or ".." parts).
// Every folder on the way must be a folder and no link; the last part is
// refused when it is a link, unless `followLast` (a file that is a link
// itself, which a walk follows). A link on the way fails with ELOOP.
// Returns the descriptor, or -1 with errno set.
int OpenBelow(int folder, const char* relative, int flags, bool followLast = false);

// What OpenBelow does where the system cannot resolve a path with no link
// itself (before Linux 5.6, or in a sandbox that refuses the call): every
// folder on the way is opened on its own.
int OpenBelowPartByPart(int folder, const char* relative, int flags, bool followLast = false);
