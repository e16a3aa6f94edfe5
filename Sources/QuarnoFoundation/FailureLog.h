#pragma once

#include <string_view>

// Failures that the program survives but a developer should hear of: each kind is written
// to standard error the first time only, so a fault that repeats every cycle cannot flood
// the log.
namespace quarno::FailureLog {

// Writes "quarno: <kind>: <detail>" unless `kind` was reported before. Thread-safe.
void reportOnce(std::string_view kind, std::string_view detail);

// The text of the exception being handled, for use inside a catch block.
std::string_view currentExceptionText();

} // namespace quarno::FailureLog
