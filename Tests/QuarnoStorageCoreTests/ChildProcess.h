#pragma once

#include <functional>
#include <string>

namespace quarno::testing {

// Runs `body` in a forked child and returns what it returned, or "child failed" when
// it died. For tests that must drop root or enter a mount namespace of their own.
std::string inChild(const std::function<std::string()>& body);

// Drops to the unprivileged user "nobody" when running as root; false when that fails.
bool dropPrivileges();

} // namespace quarno::testing
