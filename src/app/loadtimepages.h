#pragma once

// Loading the player's library and its couple of hundred dependencies reads through their symbol and
// relocation tables and runs their set-up code once, and those pages then stay in the program's resident
// memory for as long as it runs, used never again. This drops every loaded library's read-only pages
// (code and constant data, which the file holds unchanged) from the program's memory, and the heap's free
// pages with them; the pages that are still used come back at their next use, from the system's file
// cache, and the rest stay out.
void releaseLoadTimePages();
