#pragma once

namespace quarno::Linux {

// Lowers the calling thread's CPU and I/O priority for background work; best effort.
void lowerCurrentThreadPriority();

} // namespace quarno::Linux
