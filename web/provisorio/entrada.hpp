// The command line of sufixada, the same on every platform.
//
// A temporary copy of the interface that is changing on main, for the page
// to build against until it lands; the page's build then takes src/'s.
#pragma once

// Writes the usage line when there is no argument, else converts argv[1]
// and writes the result line; then closes standard output. Returns the exit
// status.
int entrada(int argc, char *argv[]);
