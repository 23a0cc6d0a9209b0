#pragma once
// A bus error (SIGBUS) says one line on standard error before the process ends as it would have:
// the address, what is mapped there (a file cut short under its mapping is the usual cause), the
// thread that touched it and the code it was running. Nothing else of the fault is changed; a
// handler already there (a sanitizer's) is kept. Threads that block every signal (Mesa's own) end
// the process at once on a fault, without this line: a core dump shows those.

// Once, early in main.
void installFaultReport();
