#pragma once

// What the C library does with memory the app has freed.
namespace quarno::FreedMemory {

// Caps the number of malloc arenas, so that short-lived worker threads (a disk-map walk
// runs on many) share a few heaps instead of leaving one partly used heap each. Call it
// early in main, before any thread starts.
void limitArenas(int arenas);

// Hands the free pages of every heap back to the system; after a large free (a closed
// disk map, a dropped scan) the resident size falls again instead of staying at its peak.
void returnToSystem();

} // namespace quarno::FreedMemory
