#pragma once

// Makes every large block (a long report's text, its paragraph and run tables) come from the
// system on its own and go back to it whole when freed. glibc's allocator otherwise raises
// that bound each time such a block is freed and serves the next ones from its heap, where a
// table grown by copying leaves its old copies' pages resident: for a long report, megabytes
// for as long as it is built. Call once, first thing.
void KeepLargeBlocksMapped();
