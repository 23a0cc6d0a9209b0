#pragma once
// A bus error (SIGBUS) says one line on standard error before the process ends as it would have:
// the address, what is mapped there (a file cut short under its mapping is the usual cause), the
// thread that touched it and the code it was running. Nothing else of the fault is changed; a
// handler already there (a sanitizer's) is kept.

// Once, early in main.
void installFaultReport();
