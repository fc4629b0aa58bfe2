// The command line of sufixada, the same on every platform: each one only
// hands over its words, in the bytes the user typed.
#pragma once

// Writes the usage line when there is no argument, or else the trace of the
// first argument and its result line. Returns the exit status.
int entrada(int argc, char *argv[]);
