#pragma once

// What the C library does with memory the app has freed.
namespace quarno::FreedMemory {

// Caps the number of malloc arenas, so that short-lived worker threads (a disk-map walk
// runs on many) share a few heaps instead of leaving one partly used heap each. Call it
// early in main, before any thread starts.
void limitArenas(int arenas);

// Blocks of at least `bytes` get pages of their own, given back when freed. Fixing the
// threshold stops the C library from raising it after each large free, which otherwise puts
// the next large blocks (a scan's tables, a window's pictures) inside the heaps, where what
// lives beside them keeps their pages after they are freed. Call it early in main.
void keepLargeBlocksApart(int bytes);

// Hands the free pages of every heap back to the system; after a large free (a closed
// disk map, a dropped scan) the resident size falls again instead of staying at its peak.
void returnToSystem();

} // namespace quarno::FreedMemory
