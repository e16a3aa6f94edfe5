#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quarno::testing {

// Runs `body` in a forked child and returns what it returned, or "child failed" when
// it died. For tests that must drop root or enter a mount namespace of their own.
std::string inChild(const std::function<std::string()>& body);

// Drops to the unprivileged user "nobody" when running as root; false when that fails.
bool dropPrivileges();

} // namespace quarno::testing

namespace quarno::testing {

// Runs a program (found on PATH) with `arguments`, its output sent to `output` and its
// error stream to /dev/null; the exit status, or −1 when it could not be started.
int runProgram(const std::vector<std::string>& arguments, const std::string& output);

// True when `program` is on PATH.
bool hasProgram(const std::string& program);

} // namespace quarno::testing
