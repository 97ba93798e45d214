#pragma once
// Waiting in tests for something the event loop brings about.
#include <functional>

namespace testsupport {

// Runs the event loop until `done` holds or `timeoutMs` have passed;
// whether `done` held.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs);

} // namespace testsupport
