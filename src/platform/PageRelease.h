#pragma once

// Gives the whole pages of [begin, end) back to the system while they stay mapped: a text read
// once, front to back, needs no memory behind the reading. Those bytes read as zeros
// afterwards. Returns where the pages given back end (begin when none fits), the place the
// next call can start from.
char* ReleaseWholePages(char* begin, char* end);
